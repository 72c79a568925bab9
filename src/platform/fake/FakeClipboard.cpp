#include "platform/fake/FakeClipboard.h"

namespace vaultrix::platform {

void FakeClipboard::setOutsideText(const QString& text) {
    m_hasText = true;
    m_text = text;
    m_kind = ClipboardText::Plain;
    m_own = false;
}

void FakeClipboard::setPicture() {
    m_hasText = false;
    m_text.clear();
    m_kind = ClipboardText::Plain;
    m_own = false;
}

void FakeClipboard::setText(const QString& text, ClipboardText kind) {
    m_log.add((kind == ClipboardText::Secret ? QStringLiteral("clipboard.setSecret ")
                                             : QStringLiteral("clipboard.setText ")) +
              text);
    m_hasText = true;
    m_text = text;
    m_kind = kind;
    m_own = true;
}

void FakeClipboard::clear() {
    m_log.add(QStringLiteral("clipboard.clear"));
    m_hasText = true;
    m_text.clear();
    m_kind = ClipboardText::Plain;
    m_own = true;
    if (m_selection.own) m_selection.text.clear();
}

}  // namespace vaultrix::platform
