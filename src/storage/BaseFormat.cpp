/*
 * Builds and checks the base file header. It holds "VX", the version digits, a 5-wide settings
 * length at offset 5 and a 10-wide records length at offset 10. baseLayout checks a header against
 * the file's real length, and splitBase applies that to a whole image in memory. baseHeader and
 * buildBase do the reverse. Writing and reading match: lengthField pads the digits on the right
 * with spaces, and readLength trims those spaces and rejects anything that is not a digit.
 */
#include "storage/BaseFormat.h"

namespace vaultrix::storage {
namespace {

// A length field: decimal digits padded with spaces (we write them
// left-aligned). Anything else (a sign, inner spaces, letters) makes the file
// unreadable.
std::optional<qint64> readLength(const QByteArray& field) {
    // trimmed() removes spaces on both sides. "12   " gives 12, but "1 2" keeps its inner space
    // and is rejected.
    const QByteArray digits = field.trimmed();
    if (digits.isEmpty()) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    return digits.toLongLong();
}

QByteArray lengthField(qint64 value, int width) {
    return QByteArray::number(value).leftJustified(width, ' ');
}

// Width 5 gives 99999 and width 10 gives 9999999999, the largest values the fields can hold.
qint64 maxForWidth(int width) {
    qint64 max = 1;
    for (int i = 0; i < width; ++i) max *= 10;
    return max - 1;
}

}  // namespace

QByteArray versionMark() {
    return QByteArray(kMagic) + QByteArray::number(kVersionMajor) +
           QByteArray::number(kVersionMinor) + QByteArray::number(kVersionRevision);
}

QString versionText() {
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

FileKind detectFileKind(const QByteArray& head) {
    // The old-format signature is checked before "VX", so a head matching it is taken as old.
    if (head.startsWith(kOldFormatSignature)) return FileKind::Old;
    if (head.startsWith(kMagic)) return FileKind::Current;
    return FileKind::Unknown;
}

std::optional<BaseLayout> baseLayout(std::string_view head, qint64 fileSize) {
    if (head.size() < std::size_t(kHeaderSize) || fileSize < kHeaderSize ||
        head.substr(0, 2) != kMagic)
        return std::nullopt;
    const auto s = readLength(QByteArray(head.data() + 5, kSettingsLengthWidth));
    const auto r = readLength(QByteArray(head.data() + 10, kRecordsLengthWidth));
    if (!s || !r) return std::nullopt;
    const qint64 available = fileSize - kHeaderSize;
    // For a 120-byte file, available is 100. With s = 40, any r up to 60 passes and r = 61 fails.
    // Comparing r with available - s only after s has passed keeps that difference from going
    // negative. Bytes after the records block are not checked.
    if (*s > available || *r > available - *s) return std::nullopt;
    // The records block starts right after the settings block.
    return BaseLayout{kHeaderSize, *s, kHeaderSize + *s, *r};
}

std::optional<BaseBlocks> splitBase(const QByteArray& image) {
    const auto layout =
        baseLayout(std::string_view(image.constData(), std::size_t(image.size())), image.size());
    if (!layout) return std::nullopt;
    BaseBlocks blocks;
    blocks.declaredSettingsLength = layout->settingsLength;
    blocks.declaredRecordsLength = layout->recordsLength;
    blocks.settings = image.mid(layout->settingsOffset, layout->settingsLength);
    blocks.records = image.mid(layout->recordsOffset, layout->recordsLength);
    return blocks;
}

std::optional<QByteArray> baseHeader(qint64 settingsLength, qint64 recordsLength) {
    // lengthField would let a longer number overflow its field and shift every later byte. A value
    // too large for its width is therefore refused here.
    if (settingsLength > maxForWidth(kSettingsLengthWidth) ||
        recordsLength > maxForWidth(kRecordsLengthWidth))
        return std::nullopt;
    return versionMark() + lengthField(settingsLength, kSettingsLengthWidth) +
           lengthField(recordsLength, kRecordsLengthWidth);
}

std::optional<QByteArray> buildBase(const QByteArray& settingsBlock,
                                    const QByteArray& recordsBlock) {
    const auto header = baseHeader(settingsBlock.size(), recordsBlock.size());
    if (!header) return std::nullopt;
    return *header + settingsBlock + recordsBlock;
}

}  // namespace vaultrix::storage
