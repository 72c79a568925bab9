#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ProcessHardening.h"
#include "platform/VirtualKeys.h"

namespace {

// In a child process, so that this test program keeps its own limits.
TEST(ProcessHardening, NoCoreDumpAndNoAttach) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const bool hardened = vaultrix::platform::hardenProcess();
        rlimit core{};
        getrlimit(RLIMIT_CORE, &core);
        _exit(hardened && prctl(PR_GET_DUMPABLE) == 0 && core.rlim_cur == 0 && core.rlim_max == 0
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(VirtualKeys, MapsTheStoredKeyCodesToKeysyms) {
    const struct {
        int code;
        unsigned long keysym;
    } cases[] = {{'A', XK_a},       {'Z', XK_z},    {'0', XK_0},      {'9', XK_9},
                 {0x70, XK_F1},     {0x7B, XK_F12}, {0x20, XK_space}, {0x60, XK_KP_0},
                 {0x2E, XK_Delete}, {0, 0},         {0x07, 0},        {0x88, 0},
                 {0xFF, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(vaultrix::platform::keysymOfVirtualKey(c.code), c.keysym) << c.code;
    }
}

}  // namespace
