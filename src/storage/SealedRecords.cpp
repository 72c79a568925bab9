#include "storage/SealedRecords.h"

#include <memory>
#include <string>

#include "crypto/RC4.h"
#include "storage/RecordsText.h"

namespace vaultrix::storage {
namespace {

// Small enough to stay in the processor's cache between encrypting and writing it.
constexpr std::size_t kPieceBytes = std::size_t(256) << 10;

}  // namespace

std::optional<SealedWrite> writeSealedRecords(const QStringList& records,
                                              const crypto::CipherContext& context,
                                              const PieceWriter& write) {
    SealedWrite result;
    const auto handOn = [&](std::string_view piece) {
        if (result.error || piece.empty()) return;
        result.error = write(piece);
        if (!result.error) result.length += qint64(piece.size());
    };
    if (const auto stream = crypto::plainKeyStream(context)) {
        const auto buffer = std::make_unique_for_overwrite<char[]>(kPieceBytes);
        std::size_t filled = 0;
        // A slice gives at most one byte a unit, and slices are far smaller than the buffer.
        forEachJoinedSlice(records, [&](std::u16string_view slice) {
            if (result.error) return;
            if (kPieceBytes - filled < slice.size()) {
                handOn({buffer.get(), filled});
                filled = 0;
            }
            filled += stream->encryptText(slice, buffer.get() + filled);
        });
        handOn({buffer.get(), filled});
        return result;
    }
    std::string bytes = recordsToPlainBytes(records, !crypto::worksOnCp1251(context.algorithm));
    if (!crypto::EncryptPlainInPlace(bytes, context)) return std::nullopt;
    handOn(bytes);
    return result;
}

}  // namespace vaultrix::storage
