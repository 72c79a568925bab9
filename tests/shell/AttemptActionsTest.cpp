/*
 * Calls PerformAttemptAction with each code against a fake session, once with the session
 * available and once with it refusing. It checks the session requests logged and whether the
 * program ends.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/fake/FakePlatform.h"
#include "shell/AttemptActions.h"

using namespace vaultrix;

namespace {

TEST(AttemptActionsTest, EachCodeAsksForItsActionAndSaysWhetherTheProgramEnds) {
    const struct {
        const char* code;
        QStringList requests;
        bool ends;
    } cases[] = {
        {"1", {"session.reboot"}, true},
        {"2", {"session.powerOff"}, true},
        {"3", {"session.lock"}, true},
        {"4", {}, true},
        {"7", {}, false},
        {"0", {}, false},
        {"x", {}, false},
        {"", {}, false},
    };
    // Codes "1" to "4" end the program in both modes, and "4" asks the session for nothing. Every
    // other code asks for nothing and lets the program go on.
    for (const bool available : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.code) + (available ? " available" : " refused"));
            // A fresh folder and fake for each case, so the call log starts empty.
            QTemporaryDir root;
            platform::FakePlatform fake(root.path());
            fake.session().setAvailable(available);

            const bool ends =
                shell::PerformAttemptAction(QString::fromLatin1(c.code), fake.session());

            EXPECT_EQ(fake.log().calls(), c.requests);
            EXPECT_EQ(ends, c.ends) << "a refused request ends the program all the same";
        }
    }
}

}  // namespace
