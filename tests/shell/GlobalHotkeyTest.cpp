#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/fake/FakePlatform.h"
#include "shell/GlobalHotkey.h"

namespace vaultrix::shell {
namespace {

// A second registration replaces the first: the key the system holds for the program and the
// flag the settings window reads both follow the last one, also when it names no hotkey.
TEST(GlobalHotkey, TheKeyHeldAndTheFlagFollowTheLastRegistration) {
    const struct {
        const char* name;
        QString second;
        bool sessionHasHotkeys;
        bool registered;
        QString lastCall;
    } cases[] = {
        {"another key", QStringLiteral("1+71"), true, true, QStringLiteral("hotkey.register 4+71")},
        {"no hotkey in the base", QString(), true, false, QStringLiteral("hotkey.unregister")},
        {"no global hotkeys in the session", QStringLiteral("1+71"), false, false,
         QStringLiteral("hotkey.unregister")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        platform::FakePlatform fake(root.path());
        bool registered = false;
        int presses = 0;
        GlobalHotkey hotkey(fake.hotkeys(), registered, [&presses] { ++presses; });
        ASSERT_TRUE(hotkey.registerHotkey(QStringLiteral("3+70")));
        ASSERT_TRUE(registered);

        fake.hotkeys().setAvailable(c.sessionHasHotkeys);
        EXPECT_EQ(hotkey.registerHotkey(c.second), c.registered);
        EXPECT_EQ(registered, c.registered);
        EXPECT_EQ(fake.hotkeys().registered(), c.registered);
        EXPECT_EQ(fake.log().calls().last(), c.lastCall);
        fake.hotkeys().press();
        EXPECT_EQ(presses, c.registered ? 1 : 0);
    }
}

}  // namespace
}  // namespace vaultrix::shell
