#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "crypto/PrivateArguments.h"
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

// A copy of an argument block stands in for the process's own here, laid out
// the same way (one block, NUL after each argument); the running program is
// checked from outside by the program tests.
TEST(ProcessHardening, PasswordArgumentsLeaveTheArgumentAreaWithoutATrace) {
    static constexpr char kArguments[] = "vaultrix\0-p:Секрет 1\0base.dat\0--x-p:abc\0-t";
    std::string block(kArguments, sizeof kArguments);
    char* argv[] = {block.data(), block.data() + 9, block.data() + 27, block.data() + 36,
                    block.data() + 46};
    int argc = 5;
    ASSERT_STREQ(argv[1], "-p:Секрет 1");
    ASSERT_STREQ(argv[4], "-t");

    PrivateArguments arguments(argc, argv);
    // The area holds the other arguments in their order, then zeros only.
    const std::string kept("vaultrix\0base.dat\0-t\0", 21);
    EXPECT_EQ(block.substr(0, kept.size()), kept);
    EXPECT_EQ(block.find_first_not_of('\0', kept.size()), std::string::npos);

    // The application object gets them all, passwords too, until they are read.
    ASSERT_EQ(arguments.count(), 5);
    EXPECT_STREQ(arguments.values()[1], "-p:Секрет 1");
    EXPECT_STREQ(arguments.values()[3], "--x-p:abc");
    EXPECT_EQ(arguments.values()[5], nullptr);
    arguments.wipePasswords();
    EXPECT_STREQ(arguments.values()[0], "vaultrix");
    EXPECT_STREQ(arguments.values()[1], "-p:");
    EXPECT_STREQ(arguments.values()[2], "base.dat");
    EXPECT_STREQ(arguments.values()[3], "--x-p:");
    EXPECT_STREQ(arguments.values()[4], "-t");
}

}  // namespace
