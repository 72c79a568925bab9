#include "shell/AttemptActions.h"

namespace vaultrix::shell {

bool PerformAttemptAction(const QString& code, platform::SessionActions& session) {
    // The system's refusals change nothing: the program ends all the same, so a machine that
    // may not be restarted is at least left without the open base.
    if (code == QStringLiteral("1")) {
        session.reboot();
    } else if (code == QStringLiteral("2")) {
        session.powerOff();
    } else if (code == QStringLiteral("3")) {
        session.lockSession();
    } else if (code != QStringLiteral("4")) {
        return false;
    }
    return true;
}

}  // namespace vaultrix::shell
