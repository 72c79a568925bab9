#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "storage/EmbeddedFile.h"

class QMimeData;

// What the account editor puts into a field from a file: a link (the file's path, or the target
// of a shortcut) or, in the comment, the whole file as "file: " and its Base64 text.
namespace vaultrix::ui {

using storage::EmbeddedFile;
using storage::embedFile;
using storage::kEmbeddedFileRefused;
using storage::kMaxEmbeddedFileSize;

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

}  // namespace vaultrix::ui
