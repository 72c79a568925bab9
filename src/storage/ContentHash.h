#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace vaultrix::storage {

// The hash that tells whether a base file still holds what this program read or wrote: of all
// of its bytes, everything behind the header's place first and the header's bytes last. A
// writer learns the lengths the header holds only once it has written the blocks, and hashes
// what it writes as it goes, with nothing to read back.
class ContentHash {
public:
    ContentHash();
    ~ContentHash();
    ContentHash(const ContentHash&) = delete;
    ContentHash& operator=(const ContentHash&) = delete;

    // The next bytes in that order.
    void add(std::string_view bytes);
    std::uint64_t value() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace vaultrix::storage
