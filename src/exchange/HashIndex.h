#pragma once

#include <QtGlobal>
#include <cstdint>
#include <vector>

namespace vaultrix::exchange {

// Positions in a list keyed by a 64-bit hash of some part of their items, in
// one flat array of 8-byte slots: the hash's low bits choose the slot, its
// high 32 bits are kept as a tag. A lookup compares tags first and asks the
// caller to confirm only on an equal tag, so a miss almost never reads an
// item; the caller's confirmation is exact, so an equal tag never decides.
// Sized once for the most insertions it will see; it never grows.
class HashIndex {
public:
    explicit HashIndex(qsizetype mostInsertions);

    void insert(std::uint64_t hash, qsizetype index);
    // Leaves a mark, so the entries behind it stay reachable; the mark still
    // counts against mostInsertions.
    void erase(std::uint64_t hash, qsizetype index);

    // The earliest inserted index with this hash for which same(index) holds;
    // -1 when there is none.
    template <class Same>
    qsizetype find(std::uint64_t hash, Same same) const {
        const std::uint32_t tag = tagOf(hash);
        for (std::size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (slot.index == kEmpty) return -1;
            if (slot.tag == tag && slot.index >= 0 && same(qsizetype(slot.index)))
                return slot.index;
        }
    }

    // Starts loading the slot a later call with this hash reads first: a
    // large table lives in main memory, and a loop that knows its coming
    // hashes keeps several loads in flight instead of waiting for each.
    void prefetch(std::uint64_t hash) const { __builtin_prefetch(&m_slots[hash & m_mask]); }

private:
    static constexpr std::int32_t kEmpty = -1;
    static constexpr std::int32_t kErased = -2;

    struct Slot {
        std::uint32_t tag;
        std::int32_t index;
    };

    static std::uint32_t tagOf(std::uint64_t hash) { return std::uint32_t(hash >> 32); }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
};

}  // namespace vaultrix::exchange
