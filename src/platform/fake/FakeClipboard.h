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
    // Whether the program itself holds the clipboard (it put the text there), so no other
    // program can put anything back.
    bool isOwn() const { return m_own; }

    // The primary selection: text selected in one of the program's boxes, or in another program.
    void setOwnSelection(const QString& text) { m_selection = {text, true}; }
    void setOutsideSelection(const QString& text) { m_selection = {text, false}; }
    QString selectionText() const { return m_selection.text; }
    bool isOwnSelection() const { return m_selection.own; }

    bool hasText() const override { return m_hasText; }
    QString text() const override { return m_text; }
    void setText(const QString& text, ClipboardText kind) override;
    void clear() override;

private:
    CallLog& m_log;
    bool m_hasText = false;
    QString m_text;
    ClipboardText m_kind = ClipboardText::Plain;
    bool m_own = false;
    struct {
        QString text;
        bool own = false;
    } m_selection;
};

}  // namespace vaultrix::platform
