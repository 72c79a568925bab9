#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

class QMimeData;

// What the account editor puts into a field from a file: a link (the file's path, or the target
// of a shortcut) or, in the comment, the whole file as "file: " and its Base64 text.
namespace vaultrix::ui {

// The largest file a comment carries: its text form stays below the comment box's limit.
inline constexpr qint64 kMaxEmbeddedFileSize = 46080;
inline constexpr QStringView kEmbeddedFilePrefix = u"file: ";
inline constexpr QStringView kEmbeddedFileRefused =
    u"Максимальный размер добавляемого файла = 45КВ";
inline constexpr QStringView kCannotDoPrefix = u"Невозможно выполнить, ";
inline constexpr QStringView kNoDroppedFile = u"перенесён не файл";
inline constexpr QStringView kNotLocalFile =
    u"перенесённый объект не является файлом этого компьютера";

// A path to put into a field, with the title it brings; `error` (the reason, without the prefix)
// is set instead when there is nothing to put.
struct LinkedFile {
    QString path;
    QString title;  // a shortcut's description; empty for a plain file
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// A plain path as it is; a shortcut replaced by its target and its description.
LinkedFile resolveLink(const QString& path);

// The first local file of a drop, shortcuts resolved. Anything else dropped (no file at all, or
// an address on another machine) is refused: a field never stores what it cannot open here.
LinkedFile firstDroppedFile(const QMimeData& data);

struct EmbeddedFile {
    QString comment;  // "file: " + Base64 of the bytes
    QString title;    // the file's name, proposed when it is saved back
    bool ok = false;  // false: unreadable or larger than kMaxEmbeddedFileSize
};

// Reads at most one byte past the limit, so a huge or endless file costs nothing.
EmbeddedFile embedFile(const QString& path);

}  // namespace vaultrix::ui
