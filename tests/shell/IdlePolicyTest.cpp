/*
 * Tests IdlePolicy on a fake clock with the pointer held still. The clipboard is cleared when the
 * idle time is an exact multiple of the clipboard idle setting. A base with a master password is
 * locked once the lock idle time has passed, and the lock may also clear the clipboard. A process
 * whose lock callback reports that it leaves skips the clipboard rule.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/fake/FakePlatform.h"
#include "shell/IdlePolicy.h"

namespace vaultrix::shell {
namespace {

// One process's idle checks on a scripted clock, with the pointer kept still.
struct IdleFixture {
    // The lock callback counts its calls in `locks` and returns leavesOnLock, which tells the
    // policy whether this process goes away on locking.
    explicit IdleFixture(bool leavesOnLock = false)
        : policy(state, run, fake.systemInfo(), *fake.platform().clipboard, [this, leavesOnLock] {
              ++locks;
              return leavesOnLock;
          }) {}

    // The first check starts the idle time; the second comes `seconds` later.
    void checkAfter(qint64 seconds) {
        policy.check();
        // The outside text is set after the first check, so only the second check can clear it.
        fake.clipboard().setOutsideText(QStringLiteral("pa55"));
        fake.systemInfo().advance(seconds * 1000);
        policy.check();
    }
    bool cleared() { return fake.clipboard().text().isEmpty(); }

    QTemporaryDir root;
    platform::FakePlatform fake{root.path()};
    storage::AppState state;
    ui::RunState run;
    int locks = 0;
    // Declared last because members are initialised in declaration order, so root, fake, state and
    // run must already exist when the policy is built from them.
    IdlePolicy policy;
};

TEST(IdlePolicy, ClearsTheClipboardAtEveryMultipleOfTheIdleSetting) {
    // With a setting of 30, idle times of 30, 60 and 90 seconds clear the clipboard but 31 does
    // not. A setting of 0, an empty one or a non-numeric one never clears.
    const struct {
        const char* slot25;
        qint64 idle;
        bool cleared;
    } cases[] = {
        {"30", 0, false}, {"30", 29, false}, {"30", 30, true}, {"30", 31, false},  {"30", 60, true},
        {"30", 90, true}, {"0", 60, false},  {"", 60, false},  {"abc", 60, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.slot25) + " " + std::to_string(c.idle));
        IdleFixture f;
        f.state.SettingsSlots.setValue(storage::Slot::ClipboardIdleSeconds, c.slot25);
        f.checkAfter(c.idle);
        EXPECT_EQ(f.cleared(), c.cleared);
        EXPECT_EQ(f.locks, 0) << "no password, no lock";
    }
}

TEST(IdlePolicy, LocksABaseWithAPasswordOnceTheLockTimeHasPassed) {
    // Locking needs both a password and a non-zero lock time. 3600 seconds still gives a single
    // lock across the two checks, and slot 28 decides whether the lock also clears the clipboard.
    const struct {
        const char* name;
        QString password;
        const char* slot29;
        const char* slot28;
        qint64 idle;
        bool leaves;
        int locks;
        bool cleared;
    } cases[] = {
        {"before the time", "secret", "60", "1", 59, false, 0, false},
        {"on time, clipboard kept", "secret", "60", "0", 60, false, 1, false},
        {"on time, clipboard cleared", "secret", "60", "1", 60, false, 1, true},
        {"long after, still locking", "secret", "60", "1", 3600, false, 1, true},
        {"no idle lock", "secret", "0", "1", 3600, false, 0, false},
        {"no password", "", "60", "1", 3600, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IdleFixture f(c.leaves);
        storage::replaceMasterPassword(f.state, c.password);
        f.state.SettingsSlots.setValue(storage::Slot::LockIdleSeconds, c.slot29);
        f.state.SettingsSlots.setValue(storage::Slot::ClearClipboardOnLock, c.slot28);
        f.checkAfter(c.idle);
        EXPECT_EQ(f.locks, c.locks);
        EXPECT_EQ(f.cleared(), c.cleared);
    }
}

TEST(IdlePolicy, AProcessThatLeavesOnTheLockSkipsTheClipboardRule) {
    for (const bool leaves : {false, true}) {
        SCOPED_TRACE(leaves);
        IdleFixture f(leaves);
        storage::replaceMasterPassword(f.state, QStringLiteral("secret"));
        f.state.SettingsSlots.setValue(storage::Slot::LockIdleSeconds, "60");
        f.state.SettingsSlots.setValue(storage::Slot::ClipboardIdleSeconds, "30");
        f.checkAfter(60);
        EXPECT_EQ(f.locks, 1);
        // When the process stays after locking, 60 idle seconds is a multiple of 30 and also
        // clears the clipboard. When it leaves, the clipboard keeps its text.
        EXPECT_EQ(f.cleared(), !leaves);
    }
}

}  // namespace
}  // namespace vaultrix::shell
