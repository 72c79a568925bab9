#pragma once

#include "platform/Dialogs.h"
#include "storage/GetSettings.h"

class QWidget;

// What came of a save, shown the same way by every window.
namespace vaultrix::ui {

// Gives the program's main window (the first of `owner`'s owners, when there is one) the
// read-only caption when the save could not write the base.
void showReadOnlyCaption(const storage::SaveResult& saved, QWidget* owner);

// The caption as above, and the words for the result, if any, in a message over `owner`: the
// information icon for news, a warning for a change left unwritten.
void showSaveResult(const storage::SaveResult& saved, platform::Dialogs& dialogs, QWidget* owner);

}  // namespace vaultrix::ui
