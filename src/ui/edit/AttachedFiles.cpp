/*
 * Turns a path or a drop into a LinkedFile. A shortcut is loaded and replaced by its target and
 * description, and a plain file passes through as it is. Any failure fills only the error.
 */
#include "ui/edit/AttachedFiles.h"

#include <QMimeData>
#include <QUrl>

#include "platform/ShellLink.h"

namespace vaultrix::ui {

LinkedFile resolveLink(const QString& path) {
    if (!platform::isShellShortcut(path)) return {path, QString(), QString()};
    platform::ShellLink link;
    if (!link.Load(path)) return {QString(), QString(), link.errorString()};
    return {link.Path(), link.Description(), QString()};
}

LinkedFile firstDroppedFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    // Only the first URL counts; the rest of a multi-file drop is ignored.
    if (urls.isEmpty()) return {QString(), QString(), kNoDroppedFile.toString()};
    const QUrl& first = urls.first();
    if (!first.isLocalFile()) return {QString(), QString(), kNotLocalFile.toString()};
    return resolveLink(first.toLocalFile());
}

}  // namespace vaultrix::ui
