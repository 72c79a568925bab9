#include "exchange/HashIndex.h"

#include <bit>

#include "crypto/LargeBuffer.h"

namespace vaultrix::exchange {

HashIndex::HashIndex(qsizetype mostInsertions) {
    // At most half full, so probes stay short.
    const std::size_t size = std::bit_ceil(std::size_t(mostInsertions) * 2 + 2);
    // A table for a large base is megabytes of fresh memory on every merge: on huge pages, mapped
    // at once, not faulted in 4 KiB at a time.
    crypto::reserveFresh(m_slots, size);
    m_slots.assign(size, Slot{0, kEmpty});
    m_mask = size - 1;
}

void HashIndex::insert(std::uint64_t hash, qsizetype index) {
    std::size_t at = hash & m_mask;
    while (m_slots[at].index != kEmpty) at = (at + 1) & m_mask;
    m_slots[at] = {tagOf(hash), std::int32_t(index)};
}

void HashIndex::erase(std::uint64_t hash, qsizetype index) {
    for (std::size_t at = hash & m_mask; m_slots[at].index != kEmpty; at = (at + 1) & m_mask) {
        if (m_slots[at].tag == tagOf(hash) && m_slots[at].index == index) {
            m_slots[at].index = kErased;
            return;
        }
    }
}

}  // namespace vaultrix::exchange
