#pragma once

#include "platform/Clipboard.h"

namespace vaultrix::platform {

// The MIME type and value by which clipboard managers recognise a password they should not keep.
inline constexpr char kPasswordHintType[] = "x-kde-passwordManagerHint";
inline constexpr char kPasswordHintSecret[] = "secret";

// The application's QClipboard (the X11 CLIPBOARD selection on Linux, and the primary selection
// when clearing).
class QtClipboard final : public Clipboard {
public:
    bool hasText() const override;
    QString text() const override;
    void setText(const QString& text, ClipboardText kind) override;
    void clear() override;
};

}  // namespace vaultrix::platform
