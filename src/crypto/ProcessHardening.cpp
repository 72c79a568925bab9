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

void wipePasswordArguments(int argc, char** argv) {
    static constexpr char kPasswordMark[] = "-p:";
    for (int i = 1; i < argc; ++i) {
        char* mark = std::strstr(argv[i], kPasswordMark);
        if (!mark) continue;
        char* secret = mark + sizeof kPasswordMark - 1;
        // Volatile stores, so the compiler cannot drop them as dead.
        for (volatile char* p = secret; *p != '\0'; ++p) *p = '\0';
    }
}

}  // namespace vaultrix::crypto
