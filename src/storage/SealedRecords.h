#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <string_view>

#include "crypto/Kode.h"

// The records block of a base, made and handed to the file in one go.
namespace vaultrix::storage {

// Takes the next piece of the block: 0, or the errno that stopped the writing.
using PieceWriter = std::function<int(std::string_view piece)>;

struct SealedWrite {
    int error = 0;      // the errno that stopped the writing; 0 when the whole block went out
    qint64 length = 0;  // the bytes handed on
};

// Writes the records block: the records joined by the record separator, in the cipher's own
// form, encrypted under the context's cipher and password. A stream cipher converts and
// encrypts a piece at a time into one small buffer and hands each on as soon as it is done, so
// the disk takes one while the next is made and no copy of the base is ever whole in memory; a
// block cipher's frame begins with the size of the whole, so its block is made whole first.
// Nothing, before anything is written, for the legacy scheme and unknown codes.
std::optional<SealedWrite> writeSealedRecords(const QStringList& records,
                                              const crypto::CipherContext& context,
                                              const PieceWriter& write);

}  // namespace vaultrix::storage
