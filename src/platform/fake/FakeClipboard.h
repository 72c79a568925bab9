#pragma once

#include "platform/Clipboard.h"
#include "platform/fake/CallLog.h"

namespace vaultrix::platform {

// A clipboard of the test's own, which no other program sees or changes.
class FakeClipboard final : public Clipboard {
public:
    explicit FakeClipboard(CallLog& log) : m_log(log) {}

    // What another program put there: text, or (for setPicture) something that is not text.
    void setOutsideText(const QString& text);
    void setPicture();
    // Whether the text now held was marked as a password.
    bool isSecret() const { return m_kind == ClipboardText::Secret; }

    bool hasText() const override { return m_hasText; }
    QString text() const override { return m_text; }
    void setText(const QString& text, ClipboardText kind) override;
    void clear() override;

private:
    CallLog& m_log;
    bool m_hasText = false;
    QString m_text;
    ClipboardText m_kind = ClipboardText::Plain;
};

}  // namespace vaultrix::platform
