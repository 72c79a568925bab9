/*
 * Converts the global hotkey between its stored slot 1 form "mask+code" and the text the capture
 * box shows, and judges whether a capture can be registered. The settings window feeds each key
 * press through hotkeyKeyCode and hotkeyMask into captureKey. On release it asks isModifiersOnly
 * whether the capture is empty, and before saving it asks hotkeyRefusal. The shown text ending in
 * "+ " marks a capture without a real key.
 */
#include "ui/settings/HotkeyCapture.h"

#include <QStringList>

namespace vaultrix::ui {

namespace {

// Codes of the keys that are no characters, as slot 1 stores them.
constexpr int kCodeShift = 16;
constexpr int kCodeControl = 17;
constexpr int kCodeAlt = 18;
constexpr int kCodeF1 = 112;
constexpr int kFunctionKeys = 24;
// Below this the code names no printable character, and the box shows the modifiers only.
constexpr int kFirstShownCode = 33;

}  // namespace

// Only six masks have a text. A mask of 0, or one with all three modifiers (7), gives an empty
// string.
QString modifierText(int mask) {
    switch (mask) {
        case kHotkeyShift:
            return QStringLiteral("Shift + ");
        case kHotkeyCtrl:
            return QStringLiteral("Ctrl + ");
        case kHotkeyCtrl | kHotkeyShift:
            return QStringLiteral("Ctrl + Shift + ");
        case kHotkeyAlt:
            return QStringLiteral("Alt + ");
        case kHotkeyAlt | kHotkeyShift:
            return QStringLiteral("Alt + Shift + ");
        case kHotkeyCtrl | kHotkeyAlt:
            return QStringLiteral("Ctrl + Alt + ");
        default:
            return {};
    }
}

QString hotkeyDisplay(const QString& slotText) {
    if (!slotText.contains(u'+')) return {};
    const QStringList parts = slotText.split(u'+');
    // Example: "6+80" splits into mask 6 and code 80, which gives "Ctrl + Alt + " followed by the
    // character with code 80.
    const int code = parts.value(1).trimmed().toInt();
    return modifierText(parts.value(0).trimmed().toInt()) + QChar(code);
}

HotkeyCapture captureKey(int keyCode, int mask) {
    QString shown = modifierText(mask);
    // Codes below 33, such as Space (32) and the modifier keys, add nothing, so the shown text
    // ends in "+ ".
    if (keyCode >= kFirstShownCode) shown += QChar(keyCode);
    return {shown, QString::number(mask) + u'+' + QString::number(keyCode)};
}

// This relies on captureKey leaving the trailing "+ " when no character was added.
bool isModifiersOnly(const QString& shown) { return shown.endsWith(u"+ "); }

QString hotkeyRefusal(const QString& pending, const QString& shown) {
    if (pending.isEmpty()) return {};
    const QStringList parts = pending.split(u'+');
    const int code = parts.value(1).toInt();
    const bool modifierKey = code == kCodeShift || code == kCodeControl || code == kCodeAlt;
    // The combination passes only when its mask has a text, its code is positive and its key is no
    // modifier. Example: "1+0" (Shift with a key of no code) is refused.
    if (!modifierText(parts.value(0).toInt()).isEmpty() && code > 0 && !modifierKey) return {};
    return QStringLiteral(
               "Сочетание «%1» не годится для сворачивания: нужна клавиша, нажатая вместе с "
               "Ctrl, Alt или Shift (одной или двумя из них). Задайте другое сочетание или "
               "оставьте поле пустым.")
        .arg(shown);
}

int hotkeyMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= kHotkeyShift;
    if (modifiers & Qt::ControlModifier) mask |= kHotkeyCtrl;
    if (modifiers & Qt::AltModifier) mask |= kHotkeyAlt;
    return mask;
}

int hotkeyKeyCode(int qtKey) {
    // Qt's codes for A to Z and 0 to 9 equal their ASCII codes, so they are stored unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // F1 to F24 map to 112 to 135.
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys)
        return kCodeF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Shift:
            return kCodeShift;
        case Qt::Key_Control:
            return kCodeControl;
        case Qt::Key_Alt:
            return kCodeAlt;
        case Qt::Key_Space:
            return ' ';
        default:
            return 0;
    }
}

}  // namespace vaultrix::ui
