#pragma once

#include <QString>
#include <Qt>

namespace vaultrix::ui {

// The modifier mask slot 1 keeps in front of "+": summed, as the keys are captured.
enum HotkeyModifier : int { kHotkeyShift = 1, kHotkeyCtrl = 2, kHotkeyAlt = 4 };

// "Ctrl + Alt + " and the like for a captured mask; a mask of no single meaning shows nothing.
QString modifierText(int mask);

// What the capture box shows for a stored slot 1 text ("6+80" shows "Ctrl + Alt + P"); empty
// when the text holds no "+".
QString hotkeyDisplay(const QString& slotText);

// One key press in the capture box: what the box shows and the slot 1 text it stands for.
struct HotkeyCapture {
    QString shown;
    QString pending;
};
HotkeyCapture captureKey(int keyCode, int mask);

// After the keys are released: a capture of modifier keys only is no combination.
bool isModifiersOnly(const QString& shown);

// Why the slot 1 text `pending` (shown as `shown`) cannot be the hotkey: the system takes only a
// key held with one or two of Ctrl, Alt and Shift, so a key alone would be stored and never
// work. Empty when it can, and for no hotkey at all.
QString hotkeyRefusal(const QString& pending, const QString& shown);

// The mask of the modifiers held, and the key code slot 1 stores for a key of the keyboard: the
// code the letters, digits and function keys carry on every system's keyboard (the letter's
// capital, F1 = 112 ...). Keys without such a code give 0.
int hotkeyMask(Qt::KeyboardModifiers modifiers);
int hotkeyKeyCode(int qtKey);

}  // namespace vaultrix::ui
