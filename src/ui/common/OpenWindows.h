#pragma once

class QWidget;

namespace vaultrix::ui {

// Whether a window of the program other than `window` (and `besides`) is shown, menus and
// tooltips aside: an editor or dialog that keeps the top band, and that no idle lock may pull
// away from under the person.
bool otherWindowShown(const QWidget* window, const QWidget* besides = nullptr);

}  // namespace vaultrix::ui
