#pragma once

#include "storage/SettingsSlots.h"

class QWidget;

namespace vaultrix::ui {

// Makes `window` keep the common look by itself: ApplyWindowLook on every activation and the
// keep-on-top setting (slot 17) on every repaint. For windows that do nothing else then.
void followWindowLook(QWidget* window, const storage::SettingsSlots& settings);

}  // namespace vaultrix::ui
