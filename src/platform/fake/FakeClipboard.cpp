#include "platform/fake/FakeClipboard.h"

namespace vaultrix::platform {

void FakeClipboard::setOutsideText(const QString& text) {
    m_hasText = true;
    m_text = text;
    m_kind = ClipboardText::Plain;
}

void FakeClipboard::setPicture() {
    m_hasText = false;
    m_text.clear();
    m_kind = ClipboardText::Plain;
}

void FakeClipboard::setText(const QString& text, ClipboardText kind) {
    m_log.add((kind == ClipboardText::Secret ? QStringLiteral("clipboard.setSecret ")
                                             : QStringLiteral("clipboard.setText ")) +
              text);
    m_hasText = true;
    m_text = text;
    m_kind = kind;
}

void FakeClipboard::clear() {
    m_log.add(QStringLiteral("clipboard.clear"));
    setPicture();
}

}  // namespace vaultrix::platform
