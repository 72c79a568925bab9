#pragma once

#include <QtGlobal>
#include <cstdint>
#include <vector>

namespace vaultrix::exchange {

// Positions in a list keyed by a 64-bit hash of some part of their items, in
// one flat array of 16-byte slots. A lookup compares hashes first and asks the
// caller to confirm only on an equal hash, so a miss never reads an item.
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
        for (std::size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (slot.index == kEmpty) return -1;
            if (slot.hash == hash && slot.index >= 0 && same(qsizetype(slot.index)))
                return slot.index;
        }
    }

private:
    static constexpr std::int64_t kEmpty = -1;
    static constexpr std::int64_t kErased = -2;

    struct Slot {
        std::uint64_t hash;
        std::int64_t index;
    };

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
};

}  // namespace vaultrix::exchange
