#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// A small file carried whole in an account's comment: "file: " and the Base64 text of its bytes,
// with the file's name as the comment's title.
namespace vaultrix::storage {

// The largest file a comment carries: its text form stays below the comment box's limit.
inline constexpr qint64 kMaxEmbeddedFileSize = 46080;
inline constexpr QStringView kEmbeddedFilePrefix = u"file: ";
inline constexpr QStringView kEmbeddedFileRefused =
    u"Максимальный размер добавляемого файла = 45КВ";

struct EmbeddedFile {
    QString comment;  // "file: " + Base64 of the bytes
    QString title;    // the file's name, proposed when it is saved back
    bool ok = false;  // false: unreadable or larger than kMaxEmbeddedFileSize
};

// Reads at most one byte past the limit, so a huge or endless file costs nothing.
EmbeddedFile embedFile(const QString& path);

// The bytes a comment carries; nothing for a comment that carries no file ("file: " and at least
// five characters of data). Data after a second "file: " is not part of the file.
std::optional<QByteArray> embeddedBytes(QStringView comment);

}  // namespace vaultrix::storage
