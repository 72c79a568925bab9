#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "crypto/Cp1251.h"
#include "crypto/LargeBuffer.h"
#include "storage/TextCodec.h"

namespace vaultrix::storage {

// Makes the records of a decrypted records block (code page 1251 or UTF-16LE
// bytes, split at the record separator) from its bytes handed over a piece at
// a time, each record made while its bytes are still in the cache. A record
// may span pieces; a piece of UTF-16LE bytes holds whole code units. Every
// record that is not empty has at least the twelve field separators our
// writers put into each one; the first one short of them (a block cut short,
// or started in the wrong place) makes the block damaged.
class RecordsMaker {
public:
    // `plainBytes`: the block's size, if known, for the heap to grow to at once.
    RecordsMaker(bool utf16le, std::size_t plainBytes);

    // False once the block is known to be damaged.
    bool take(std::string_view piece);
    // The records, or nothing when the block is damaged.
    std::optional<QStringList> finish();

private:
    bool make(std::string_view record);

    bool m_utf16le;
    bool m_damaged = false;
    bool m_any = false;   // whether any byte came
    std::string m_carry;  // the start of a record the coming pieces end
    QStringList m_records;
    crypto::HeapGrowth m_heap;
};

// The records of a whole decrypted records block, made as RecordsMaker makes them; nothing when
// the block is damaged or UTF-16LE bytes are no whole code units. The pages of `plain` whose
// records are made are handed back to the system as the work goes on, so a large base never needs
// its bytes and all of its records in memory at full size at once: `plain` is read once and its
// content is gone afterwards.
std::optional<QStringList> recordsFromPlainBytes(std::string_view plain, bool utf16le);

// Hands the records, joined by the record separator, to `take` as consecutive
// slices of text: the separators, and the records in slices of some thousand
// units, no surrogate pair cut. The joined text itself is never made.
template <class Take>
void forEachJoinedSlice(const QStringList& records, Take take) {
    static constexpr char16_t kSeparator = u'\x03';
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0) take(std::u16string_view(&kSeparator, 1));
        crypto::forEachSlice(utf16View(records[i]), take);
    }
}

// The records joined by the record separator, as code page 1251 or UTF-16LE
// bytes, built straight from the list (no joined text in between), with room
// behind them for the cipher frame they will be encrypted in, in place.
std::string recordsToPlainBytes(const QStringList& records, bool utf16le);

}  // namespace vaultrix::storage
