#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "crypto/Cp1251.h"
#include "storage/TextCodec.h"

namespace vaultrix::storage {

// The records of a decrypted records block: its plain bytes (code page 1251,
// or UTF-16LE) split at the record separator and turned into text record by
// record. `buffer` holds `plain`; the memory of the part already turned into
// records is handed back to the system as the work goes on, so a large base
// never needs its bytes and all of its records in memory at full size at once.
// The buffer's content is gone afterwards. Nothing when the bytes do not
// split into whole records: every record that is not empty has at least the
// twelve field separators our writers put into each one, and a block cut
// short or started in the wrong place does not.
std::optional<QStringList> recordsFromPlainBytes(std::string& buffer, std::string_view plain,
                                                 bool utf16le);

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
