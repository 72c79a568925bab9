#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "crypto/ProcessHardening.h"

using namespace vaultrix::crypto;

namespace {

// In a child, so the test program itself stays as it was.
TEST(ProcessHardening, TheProcessCanNeitherBeDumpedNorAttached) {
    const pid_t child = ::fork();
    if (child == 0) {
        hardenProcess();
        rlimit core{};
        ::getrlimit(RLIMIT_CORE, &core);
        ::_exit(::prctl(PR_GET_DUMPABLE) == 0 && core.rlim_cur == 0 && core.rlim_max == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ProcessHardening, APasswordArgumentLeavesTheCommandLine) {
    // The test program's own argument memory is what /proc/self/cmdline shows; a copy of it
    // stands in for argv here, laid out the same way (one block, NUL after each argument).
    static constexpr char kArguments[] = "vaultrix\0-p:Секрет 1\0base.dat\0--x-p:abc";
    std::string block(kArguments, sizeof kArguments);
    char* argv[] = {block.data(), block.data() + 9, block.data() + 27, block.data() + 36};
    const int argc = 4;
    ASSERT_STREQ(argv[1], "-p:Секрет 1");

    wipePasswordArguments(argc, argv);

    EXPECT_STREQ(argv[0], "vaultrix");
    EXPECT_STREQ(argv[1], "-p:");
    EXPECT_STREQ(argv[2], "base.dat");
    EXPECT_STREQ(argv[3], "--x-p:");
    EXPECT_EQ(block.find("Секрет"), std::string::npos);
    EXPECT_EQ(block.find("abc"), std::string::npos);
}

}  // namespace
