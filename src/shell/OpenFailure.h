#pragma once

#include "platform/Dialogs.h"
#include "storage/GetSettings.h"

class QWidget;

namespace vaultrix::shell {

// Shows the message of a failed step of opening a base, with the error icon and the step's own
// title or the program's, after the notice of a failure the opening went on from. Returns
// whether the program must end after it. An opening that went well, or stopped at a wrong
// password (which the caller counts or asks again for), shows only such a notice.
bool showOpenFailure(platform::Dialogs& dialogs, const storage::OpenResult& result,
                     QWidget* owner = nullptr);

}  // namespace vaultrix::shell
