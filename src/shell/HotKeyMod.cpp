/*
 * Converts the settings window's hotkey text into system modifier flags and a key code.
 */
#include "shell/HotKeyMod.h"

#include <QStringList>

namespace vaultrix::shell {

QString HotkeyModifiers(const QString& capturedMask) {
    // Indexed by mask minus one: captured mask 3 (Shift+Ctrl) maps to "6" (Ctrl 2 + Shift 4).
    static const QStringList kSystemFlags{QStringLiteral("4"), QStringLiteral("2"),
                                          QStringLiteral("6"), QStringLiteral("1"),
                                          QStringLiteral("5"), QStringLiteral("3")};
    bool number = false;
    const int mask = capturedMask.toInt(&number);
    // The text must be the plain number: "03" reads as 3 but is refused.
    if (!number || mask < 1 || mask > 6 || capturedMask != QString::number(mask)) return {};
    return kSystemFlags.at(mask - 1);
}

std::optional<HotkeyChoice> hotkeyFromSlot(const QString& slot) {
    // Text with no '+' or with several splits into other than two parts and names no hotkey.
    const QStringList parts = slot.split(u'+');
    if (parts.size() != 2) return std::nullopt;
    bool modifiersOk = false;
    bool keyOk = false;
    // An empty result from HotkeyModifiers fails toInt, so a bad mask ends in nullopt.
    const int modifiers = HotkeyModifiers(parts.at(0)).toInt(&modifiersOk);
    const int key = parts.at(1).toInt(&keyOk);
    // A key with no modifier would take that key from every program on the desktop.
    if (!modifiersOk || !keyOk || key <= 0) return std::nullopt;
    return HotkeyChoice{modifiers, key};
}

}  // namespace vaultrix::shell
