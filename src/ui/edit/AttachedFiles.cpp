#include "ui/edit/AttachedFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "crypto/mBase64.h"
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
    if (urls.isEmpty()) return {QString(), QString(), kNoDroppedFile.toString()};
    const QUrl& first = urls.first();
    if (!first.isLocalFile()) return {QString(), QString(), kNotLocalFile.toString()};
    return resolveLink(first.toLocalFile());
}

EmbeddedFile embedFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(kMaxEmbeddedFileSize + 1);
    if (bytes.size() > kMaxEmbeddedFileSize || file.error() != QFileDevice::NoError) return {};
    const std::string text =
        crypto::mBase64::encodeBytes(std::string_view(bytes.constData(), bytes.size()));
    return {
        kEmbeddedFilePrefix.toString() + QString::fromLatin1(text.data(), qsizetype(text.size())),
        QFileInfo(path).fileName(), true};
}

}  // namespace vaultrix::ui
