#pragma once

#include <QStringView>

#include "platform/SyntheticInput.h"

namespace vaultrix::ui {

// Runs the script a field's title may carry after the field was opened: the title's pieces
// between single blanks, in order; in each, "w:<ms>" pauses, "p:<keys>" types keys in the
// notation of sendKeys and "k:<code>" presses the key of a virtual-key code. Other pieces, the
// title word itself among them, are ignored.
void runTitleScript(QStringView title, platform::SyntheticInput& input);

// Whether the title carries one of the commands.
bool hasTitleScript(QStringView title);

}  // namespace vaultrix::ui
