#include "crypto/ProcessHardening.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>

namespace vaultrix::crypto {

void hardenProcess() {
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace vaultrix::crypto
