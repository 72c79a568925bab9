#include "platform/ProcessHardening.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace vaultrix::platform {

bool hardenProcess() {
    const rlimit noCore{0, 0};
    const bool coreOff = setrlimit(RLIMIT_CORE, &noCore) == 0;
    // A process that is not dumpable also refuses ptrace attaches from its own user.
    const bool dumpOff = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return coreOff && dumpOff;
}

}  // namespace vaultrix::platform
