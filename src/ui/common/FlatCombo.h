#pragma once

class QComboBox;

// MakeComboFlat and RemoveComboFlat are declared with the rest of the window look; this is what
// a flat drop-down list shows at the moment.
namespace vaultrix::ui {

enum class ComboLook {
    None,     // not registered: the list draws itself
    Flat,     // at rest, or disabled
    Hot,      // the pointer is over it or it has the keyboard focus
    Pressed,  // the left button went down on it and is still held (its drop list is open)
};

ComboLook comboLook(const QComboBox* list);

}  // namespace vaultrix::ui
