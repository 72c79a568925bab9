#include "platform/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace vaultrix::platform {

bool QtClipboard::hasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

QString QtClipboard::text() const { return QGuiApplication::clipboard()->text(); }

void QtClipboard::setText(const QString& text, ClipboardText kind) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    if (kind == ClipboardText::Secret) {
        data->setData(QString::fromLatin1(kPasswordHintType), kPasswordHintSecret);
    }
    // The clipboard takes ownership.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

namespace {

void holdEmptyText(QClipboard& clipboard, QClipboard::Mode mode) {
    clipboard.clear(mode);
    clipboard.setText(QString(), mode);
}

}  // namespace

void QtClipboard::clear() {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    holdEmptyText(clipboard, QClipboard::Clipboard);
    // A selection another program holds is not ours to take.
    if (clipboard.supportsSelection() && clipboard.ownsSelection()) {
        holdEmptyText(clipboard, QClipboard::Selection);
    }
}

}  // namespace vaultrix::platform
