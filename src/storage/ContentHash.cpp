#include "storage/ContentHash.h"

#include <xxhash.h>

namespace vaultrix::storage {

struct ContentHash::State {
    std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> xxh{XXH3_createState(),
                                                                 &XXH3_freeState};
};

ContentHash::ContentHash() : m_state(std::make_unique<State>()) {
    XXH3_64bits_reset(m_state->xxh.get());
}

ContentHash::~ContentHash() = default;

void ContentHash::add(std::string_view bytes) {
    XXH3_64bits_update(m_state->xxh.get(), bytes.data(), bytes.size());
}

std::uint64_t ContentHash::value() const { return XXH3_64bits_digest(m_state->xxh.get()); }

}  // namespace vaultrix::storage
