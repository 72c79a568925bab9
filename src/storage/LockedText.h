#pragma once

#include <QString>
#include <QStringView>
#include <string_view>
#include <vector>

#include "crypto/SecureMemory.h"

namespace vaultrix::storage {

// A text that must reach neither swap nor a core file: the master password. Its characters lie in
// secret memory and are wiped when they go. A QString, which cannot live there, is made only
// where a widget or another program needs one.
class LockedText {
public:
    LockedText() = default;
    explicit LockedText(QStringView text) { *this = text; }
    // `text` may lie in this very object.
    LockedText& operator=(QStringView text);

    QStringView view() const { return QStringView(m_chars.data(), qsizetype(m_chars.size())); }
    std::u16string_view utf16() const { return {m_chars.data(), m_chars.size()}; }
    bool isEmpty() const { return m_chars.empty(); }
    // A copy on the ordinary heap, for Qt: its holder keeps it briefly and wipes it.
    QString toQString() const { return view().toString(); }

    friend bool operator==(const LockedText& a, const LockedText& b) {
        return a.view() == b.view();
    }
    friend bool operator==(const LockedText& a, QStringView b) { return a.view() == b; }

private:
    std::vector<char16_t, crypto::SecretAllocator<char16_t>> m_chars;
};

}  // namespace vaultrix::storage
