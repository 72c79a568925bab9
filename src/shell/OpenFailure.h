#pragma once

#include "platform/Dialogs.h"
#include "storage/GetSettings.h"

class QWidget;

namespace vaultrix::shell {

// Shows the message of a failed step of opening a base, with the error icon and the step's own
// title or the program's. Returns whether the program must end after it; an opening that went
// well shows nothing and returns false.
bool showOpenFailure(platform::Dialogs& dialogs, const storage::OpenResult& result,
                     QWidget* owner = nullptr);

}  // namespace vaultrix::shell
