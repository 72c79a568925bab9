#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

#include "storage/Version.h"

// The byte layout of a base file: "VX", the writer's version (the program's), the lengths of
// the settings block (5 digits) and the records block (10 digits), then the
// two blocks. These constants are part of the stored format.
namespace vaultrix::storage {

inline constexpr char kMagic[] = "VX";
inline constexpr int kHeaderSize = 20;
inline constexpr int kSettingsLengthWidth = 5;
inline constexpr int kRecordsLengthWidth = 10;
// Encrypts every settings block, so settings read without the master password.
inline constexpr char kSettingsKey[] = "q7RZbW2n4X";
// Slot 6 of every base holds it; a settings block without it is not a base.
inline constexpr char16_t kSettingsMarker[] = u"Do not edit";
// The plaintext of every base's password verifier, and the key of the
// remembered path, the attempt log and the password hand-over. Bases written
// by one build open in another only while this stays the same.
inline constexpr char16_t kProgramKey[] = u"WqXnRtLbZkVmJ";
// The first bytes of an old-format base: the start of an HE3 stream.
inline constexpr char kOldFormatSignature[] = "\xD5\xD3\xC9";

// "VX276"
QByteArray versionMark();
// "2.7.6"
QString versionText();

enum class FileKind { Current, Old, Unknown };
FileKind detectFileKind(const QByteArray& head);

// Where the two blocks of a current-format image lie.
struct BaseLayout {
    qint64 settingsOffset = 0, settingsLength = 0;
    qint64 recordsOffset = 0, recordsLength = 0;

    qint64 recordsEnd() const { return recordsOffset + recordsLength; }
};

// From the first bytes of a file (at least the header) and the file's whole
// length. Empty when the lengths are not numbers, are absurd for their width,
// or point past the end of the file (a truncated file), so nothing half-read
// is ever taken for a whole base.
std::optional<BaseLayout> baseLayout(std::string_view head, qint64 fileSize);

struct BaseBlocks {
    QByteArray settings;
    QByteArray records;
    qint64 declaredSettingsLength = 0;
    qint64 declaredRecordsLength = 0;
};

// Splits a current-format image into its blocks; empty as baseLayout is.
std::optional<BaseBlocks> splitBase(const QByteArray& image);

// The 20-byte header for blocks of these lengths; empty when a length does
// not fit its field (the settings have five digits).
std::optional<QByteArray> baseHeader(qint64 settingsLength, qint64 recordsLength);

// A complete image: the header for these two blocks, then the blocks.
// Empty when the settings block is too long for its five-digit field.
std::optional<QByteArray> buildBase(const QByteArray& settingsBlock,
                                    const QByteArray& recordsBlock);

}  // namespace vaultrix::storage
