#pragma once

#include <QString>

#include "platform/SessionActions.h"

namespace vaultrix::shell {

// Carries out the failed-attempt action of slot 0 once the allowed attempts are used up: "1"
// restarts the computer, "2" powers it off, "3" locks the session, "4" only ends the program.
// Returns whether the program must end now, which it must after any of those four whether or
// not the system did what was asked. A code that is no number, or another number, does nothing
// and the program goes on.
bool PerformAttemptAction(const QString& code, platform::SessionActions& session);

}  // namespace vaultrix::shell
