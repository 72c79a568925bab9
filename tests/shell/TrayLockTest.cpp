/*
 * Tests how the tray shell minimises, restores and locks a real password-protected base. Each test
 * writes the base with chosen settings slots into a temporary folder and starts a trayIcon against
 * a FakePlatform whose tray, clipboard, dialogs, clock, hotkeys and session watch are scripted.
 * Results are read back through the fake: restarts() pulls the startProgramAgain calls out of its
 * log, hasEnded tells whether this process ends, and baseBytes or reopening the base shows what
 * reached the disk. Table-driven tests call TearDown and SetUp and reset m_state for each case, so
 * that no case sees another's process, fake or state. Time passes only through tickAfter.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <map>
#include <memory>
#include <optional>

#include "Bases.h"
#include "ReadOnlyFolder.h"
#include "platform/fake/FakePlatform.h"
#include "shell/trayIcon.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "storage/OpenBase.h"
#include "ui/main/Form1.h"

namespace vaultrix::shell {
namespace {

using Slots = test::SlotValues;
using test::writeBase;

// The password of most bases here; startMain and startInTray hand it to the start as "-p:" plus
// the password.
const QString kPassword = QStringLiteral("secret");

// Minimising, restoring and locking on a real base, with a scripted platform: what the next
// process is started with, whether this one ends, what reaches the disk and the clipboard.
class TrayLock : public ::testing::Test {
protected:
    // Both folders and the fake's user folder lie under the one temporary root, so nothing outside
    // it is touched; the asserts stop a test before a missing folder is used.
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        m_appFolder = m_root.path() + QStringLiteral("/app/");
        m_baseFolder = m_root.path() + QStringLiteral("/bases/");
        ASSERT_TRUE(QDir().mkpath(m_appFolder));
        ASSERT_TRUE(QDir().mkpath(m_baseFolder));
        m_fake = std::make_unique<platform::FakePlatform>(m_root.path() + QStringLiteral("/user"));
    }
    // Only the trayIcon is dropped. That lets a test call TearDown and SetUp between cases, or
    // start a second process in the same fixture.
    void TearDown() override { m_start.reset(); }

    // A base in a folder of its own (so that a test can take the folder away and make saving
    // fail) with the `stored` settings in it.
    QString makeBase(const QString& password, const Slots& stored = {}) {
        // The file name never changes, so each call overwrites the previous base; m_base is what
        // restart() puts in place of "<base>".
        m_base = m_baseFolder + QStringLiteral("base.dat");
        // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions
        // returning void and this one returns the path.
        EXPECT_TRUE(writeBase(
            m_base, {.password = password, .settings = stored, .appFolder = m_appFolder}));
        return m_base;
    }

    bool start(const QStringList& arguments) {
        // Each start replaces any earlier trayIcon; the last argument is an empty callback.
        m_start = std::make_unique<trayIcon>(
            m_state, m_fake->platform(), ProgramIdentity{m_appFolder, QStringLiteral("vaultrix")},
            [] {});
        // Form_Load's result tells whether the start went ahead with these arguments.
        return m_start->Form_Load(arguments);
    }

    // Opens the base straight into the main window.
    void startMain(const QString& password, const Slots& stored = {}) {
        makeBase(password, stored);
        // The asserts stop the test when this start did not reach a main window.
        ASSERT_TRUE(start({QStringLiteral("-p:") + password, m_base}));
        ASSERT_NE(m_start->mainWindow(), nullptr);
    }

    void startInTray(const QString& password, const Slots& stored = {}) {
        makeBase(password, stored);
        // A leading "-t" asks for a start in the tray; the last assert checks that the icon was
        // placed.
        ASSERT_TRUE(start({QStringLiteral("-t"), QStringLiteral("-p:") + password, m_base}));
        ASSERT_TRUE(m_start->iconPresent());
    }

    // The arguments of every new process started, "normal|-t|<base>" and so on; a hand-over
    // channel shows as "-p2:*".
    QStringList restarts() const {
        QStringList found;
        // Each restart is logged as this prefix followed by the new process's arguments joined by
        // '|'.
        const QString prefix = QStringLiteral("shell.startProgramAgain ");
        for (const QString& call : m_fake->log().calls()) {
            if (!call.startsWith(prefix)) continue;
            QStringList parts = call.mid(prefix.size()).split(u'|');
            for (QString& part : parts) {
                // The hand-over channel's name is not fixed from run to run, so it is masked to
                // make expected lists comparable.
                if (part.startsWith(QStringLiteral("-p2:"))) part = QStringLiteral("-p2:*");
            }
            found << parts.join(u'|');
        }
        return found;
    }

    QString restart(const char* arguments) const {
        // Turns a pattern such as "normal|-t|<base>" into the exact string restarts() yields for
        // the current base.
        return QString::fromLatin1(arguments).replace(QStringLiteral("<base>"), m_base);
    }

    QByteArray baseBytes() const {
        QFile file(m_base);
        // A missing or unreadable base reads as empty bytes instead of failing the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QAction* trayEntry(int index) const {
        // Tray menu entries are found by their object name "pMnu(n)"; an index with no entry gives
        // a null pointer.
        return m_fake->tray().menu()->findChild<QAction*>(QStringLiteral("pMnu(%1)").arg(index));
    }

    // One tick of the one-second timer after `seconds` more of the clock.
    void tickAfter(int seconds) {
        // The fake clock counts milliseconds. tickAfter(0) ticks without moving time, which the
        // idle tests use to give the idle count a starting point.
        m_fake->systemInfo().advance(seconds * 1000);
        m_start->tick();
    }

    QTemporaryDir m_root;
    QString m_appFolder;
    QString m_baseFolder;
    QString m_base;
    std::unique_ptr<platform::FakePlatform> m_fake;
    // The trayIcon and the test share this state; tests write into it directly to make changes the
    // shell has to save or drop.
    storage::AppState m_state;
    std::unique_ptr<trayIcon> m_start;
};

// Slot values are stored as text: "1" for on, "0" for off.
const QString kOn = QStringLiteral("1");
const QString kOff = QStringLiteral("0");

TEST_F(TrayLock, MinimisingFollowsTheTraySlots) {
    // Each row holds the three tray slots and the expected restarts (with "<base>" placeholders),
    // whether this process ends, and whether the clipboard ends up empty.
    const struct {
        const char* name;
        QString toTray, lockOnMinimise, clearOnMinimise;
        QStringList restarts;
        bool ends;
        bool cleared;
    } cases[] = {
        {"only minimises", kOff, kOff, kOn, {}, false, true},
        {"to the tray, locked", kOn, kOn, kOff, {"normal|-t|<base>"}, true, false},
        {"to the tray, password handed over",
         kOn,
         kOff,
         kOff,
         {"normal|-t|-p2:*|<base>"},
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown drops the last process and SetUp builds a new fake, so the log, clipboard and
        // hotkeys start empty; the temporary root stays, and makeBase overwrites the base.
        TearDown();
        SetUp();
        // The shared state is reset as well, or one case's loaded base would carry into the next.
        m_state = storage::AppState();
        startMain(kPassword, {{storage::Slot::MinimiseToTray, c.toTray},
                              {storage::Slot::LockOnMinimise, c.lockOnMinimise},
                              {storage::Slot::ClearClipboardOnMinimise, c.clearOnMinimise},
                              {storage::Slot::ClearOnlyOwnClipboard, kOff}});
        // Text from outside the program; whether it is gone afterwards shows whether minimising
        // cleared the clipboard.
        m_fake->clipboard().setOutsideText(QStringLiteral("copied"));

        m_start->mainWindow()->showMinimized();

        QStringList expected;
        for (const QString& r : c.restarts) expected << restart(r.toLatin1().constData());
        EXPECT_EQ(restarts(), expected);
        EXPECT_EQ(m_start->hasEnded(), c.ends);
        EXPECT_EQ(m_fake->clipboard().text().isEmpty(), c.cleared);
        // A case that restarts must leave no hotkey registered; when no restart is expected the
        // check always passes.
        EXPECT_FALSE(m_fake->hotkeys().registered() && !c.restarts.isEmpty());
    }
}

TEST_F(TrayLock, RestoringHandsThePasswordOverOnlyWhenTheTrayDoesNotLock) {
    const struct {
        QString lockOnMinimise;
        const char* restart;
        bool ends;
    } cases[] = {{kOff, "normal|-p2:*|<base>", false}, {kOn, "normal|<base>", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lockOnMinimise.toStdString());
        TearDown();
        SetUp();
        m_state = storage::AppState();
        startInTray(kPassword, {{storage::Slot::LockOnMinimise, c.lockOnMinimise}});
        EXPECT_EQ(m_start->mainWindow(), nullptr) << "a tray start shows no window";

        // A left click on the tray icon restores the window.
        m_fake->tray().click(platform::TrayClick::Left);

        EXPECT_EQ(restarts(), QStringList{restart(c.restart)});
        // In both cases the icon is gone after restoring.
        EXPECT_FALSE(m_fake->tray().shown());
        EXPECT_EQ(m_start->hasEnded(), c.ends);
    }
}

TEST_F(TrayLock, WithoutANotificationAreaTheTrayStartWarnsAndOpensTheWindow) {
    // Set before the start, so Form_Load finds no notification area.
    m_fake->tray().setAvailable(false);
    makeBase(kPassword);
    ASSERT_TRUE(start({QStringLiteral("-t"), QStringLiteral("-p:") + kPassword, m_base}));
    // Exactly one message, a warning; the start still succeeds and falls back to the main window.
    ASSERT_EQ(m_fake->dialogs().messages().size(), 1);
    EXPECT_EQ(m_fake->dialogs().messages()[0].text,
              QStringLiteral("Не получается добавить иконку в System Tray!"));
    EXPECT_EQ(m_fake->dialogs().messages()[0].icon, platform::MessageIcon::Warning);
    EXPECT_NE(m_start->mainWindow(), nullptr);
    EXPECT_FALSE(m_start->iconPresent());
}

TEST_F(TrayLock, TheLockCommandSavesAndStartsALockedProcess) {
    startMain(kPassword, {{storage::Slot::ClearClipboardOnLock, kOn},
                          {storage::Slot::ClearOnlyOwnClipboard, kOff}});
    m_fake->clipboard().setOutsideText(QStringLiteral("copied"));
    // A change that no command marked as pending, as choosing another account is.
    m_state.SettingsSlots.setValue(storage::Slot::PasswordHint, QStringLiteral("unmarked"));

    // The lock command is reached through the main window's widget named "Im(3)", clicked as a
    // user would.
    QTest::mouseClick(m_start->mainWindow()->findChild<QWidget*>(QStringLiteral("Im(3)")),
                      Qt::LeftButton);

    EXPECT_EQ(restarts(), QStringList{restart("normal|-t|<base>")});
    EXPECT_TRUE(m_start->hasEnded());
    EXPECT_TRUE(m_fake->clipboard().text().isEmpty());
    storage::AppState reopened;
    // Reopening the file with the password proves the save happened before the locked process was
    // started.
    ASSERT_TRUE(storage::openBase(reopened, m_base, kPassword).ok());
    EXPECT_EQ(reopened.SettingsSlots.value(storage::Slot::PasswordHint), QStringLiteral("unmarked"))
        << "the base is saved so that the last selection is kept";
}

TEST_F(TrayLock, ABaseWithoutPasswordIsNeverLocked) {
    // An empty password with a 5-second idle limit: none of the routes below (the lock command,
    // the session leaving, 60 s of idle time) may restart or end the process.
    startMain(QString(), {{storage::Slot::LockIdleSeconds, QStringLiteral("5")}});
    m_start->lockBase();
    m_fake->sessionWatch().announceLeaving();
    tickAfter(0);
    tickAfter(60);
    EXPECT_TRUE(restarts().isEmpty());
    EXPECT_FALSE(m_start->hasEnded());
}

// The base's folder cannot be written: nothing can be saved.
// A lock still locks, telling what was lost; minimising and leaving keep a change that would be
// lost unless the user lets it go; with nothing changed nothing holds any of them back.
TEST_F(TrayLock, ABaseThatCannotBeWrittenLocksAndKeepsOnlyWhatWouldBeLost) {
    using Answer = platform::MessageAnswer;
    // The four ways of leaving the open main window that each case uses.
    enum class Leave { Lock, Idle, Minimise, Exit };
    const struct {
        const char* name;
        Leave leave;
        bool changed;
        std::optional<Answer> answer;  // to the question whether to leave without saving
        QStringList restarts;
        bool ends;
        int messages;
    } cases[] = {
        {"lock command", Leave::Lock, false, {}, {"normal|-t|<base>"}, true, 0},
        {"lock command, change lost", Leave::Lock, true, {}, {"normal|-t|<base>"}, true, 1},
        {"idle lock", Leave::Idle, false, {}, {"normal|-t|<base>"}, true, 0},
        {"idle lock, change lost", Leave::Idle, true, {}, {"normal|-t|<base>"}, true, 1},
        {"minimise", Leave::Minimise, false, {}, {"normal|-t|<base>"}, true, 0},
        {"minimise, change kept", Leave::Minimise, true, {}, {}, false, 1},
        {"exit", Leave::Exit, false, {}, {}, true, 0},
        {"exit, change kept", Leave::Exit, true, Answer::No, {}, false, 1},
        {"exit, change let go", Leave::Exit, true, Answer::Yes, {}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        m_state = storage::AppState();
        startMain(kPassword, {{storage::Slot::MinimiseToTray, kOn},
                              {storage::Slot::LockOnMinimise, kOn},
                              {storage::Slot::LockIdleSeconds, QStringLiteral("60")}});
        // Changed cases set BaseChanged, so a save is tried and its failure decides what happens.
        if (c.changed) {
            m_state.SettingsSlots.setValue(storage::Slot::PasswordHint, QStringLiteral("unsaved"));
            m_state.BaseChanged = true;
        }
        // The queued answer replies to the question whether to leave without saving; only the exit
        // cases with a change use one.
        if (c.answer) m_fake->dialogs().queueAnswer(*c.answer);
        // From here on the base's folder is read-only for this case; the assert stops the case
        // when readOnly reports that it does not hold.
        test::ReadOnlyFolder readOnly(m_baseFolder);
        ASSERT_TRUE(readOnly.holds());

        switch (c.leave) {
            case Leave::Lock:
                m_start->lockBase();
                break;
            case Leave::Idle:
                // The first tick starts the idle count; the second, 60 s later, reaches the
                // 60-second limit.
                tickAfter(0);
                tickAfter(60);
                break;
            case Leave::Minimise:
                m_start->mainWindow()->showMinimized();
                break;
            case Leave::Exit:
                m_start->mainWindow()->close();
                break;
        }

        QStringList expected;
        for (const QString& r : c.restarts) expected << restart(r.toLatin1().constData());
        EXPECT_EQ(restarts(), expected);
        EXPECT_EQ(m_start->hasEnded(), c.ends);
        const QList<platform::MessageRequest>& shown = m_fake->dialogs().messages();
        // On failure, the first message's text is printed to show what was reported.
        ASSERT_EQ(shown.size(), c.messages) << (shown.isEmpty() ? "" : shown[0].text.toStdString());
        // Ending cases are checked for a cleared password and record list; cases that stay open
        // are checked for an intact window and change.
        if (c.ends) {
            // The ended process lets go of the password and the records before it reports.
            EXPECT_TRUE(!c.changed || c.answer || m_state.MasterPassword.isEmpty());
            EXPECT_TRUE(!c.changed || c.answer || m_state.RecordList.isEmpty());
        } else {
            // A kept change leaves the window shown and not minimised, still marked changed and
            // with the password in place.
            EXPECT_TRUE(m_start->mainWindow()->isVisible());
            EXPECT_FALSE(m_start->mainWindow()->isMinimized());
            EXPECT_TRUE(m_state.BaseChanged);
            EXPECT_EQ(m_state.MasterPassword, kPassword);
        }
        // Only the exit cases with a change ask a Yes/No question; every other message must be an
        // error report.
        if (c.answer) {
            EXPECT_EQ(shown[0].buttons, platform::MessageButtons::YesNo);
            EXPECT_EQ(shown[0].defaultAnswer, Answer::No) << "staying is the default";
        } else if (c.messages > 0) {
            EXPECT_EQ(shown[0].icon, platform::MessageIcon::Error);
        }
    }
}

TEST_F(TrayLock, AFailedRestartKeepsTheWindow) {
    startMain(kPassword, {{storage::Slot::MinimiseToTray, kOn}});
    // The next shell call fails with this text, so the restart that minimising to the tray tries
    // fails.
    m_fake->shell().queueResult({platform::ShellError::Failed, QStringLiteral("no such program")});
    m_start->mainWindow()->showMinimized();
    EXPECT_FALSE(m_start->hasEnded());
    EXPECT_TRUE(m_start->mainWindow()->isVisible());
    ASSERT_EQ(m_fake->dialogs().messages().size(), 1);
    // The message passes on the shell's error text.
    EXPECT_TRUE(m_fake->dialogs().messages()[0].text.contains(QStringLiteral("no such program")));
}

TEST_F(TrayLock, IdleTimeLocksTheMainWindowOnlyWhenNoOtherWindowIsOpen) {
    startMain(kPassword, {{storage::Slot::LockIdleSeconds, QStringLiteral("60")}});
    // Starts the idle count at the current fake time.
    tickAfter(0);
    // A second open window of the program, shown while the idle time runs.
    QDialog settings;
    settings.show();
    tickAfter(30);
    tickAfter(3600);
    EXPECT_TRUE(restarts().isEmpty()) << "an open window keeps the base open however long";

    settings.hide();
    // Moving the pointer after the dialog closes counts as activity on the next tick.
    m_fake->systemInfo().setPointerPosition({40, 0});
    tickAfter(1);
    EXPECT_TRUE(restarts().isEmpty()) << "the person is back";
    m_fake->systemInfo().setPointerPosition({40, 500});
    tickAfter(59);
    EXPECT_TRUE(restarts().isEmpty()) << "vertical movement is no activity, but 59 s < 60 s";
    m_fake->systemInfo().setPointerPosition({80, 500});
    // x goes from 40 to 80. The tick right after sees the move and restarts the count, so 59 s
    // leaves it one second short and the next second makes 60 s.
    tickAfter(1);
    tickAfter(59);
    EXPECT_TRUE(restarts().isEmpty()) << "a horizontal move starts the idle time again";
    tickAfter(1);
    // Reaching the limit locks as the lock command does: a tray process for the base, and this one
    // ends.
    EXPECT_EQ(restarts(), QStringList{restart("normal|-t|<base>")});
    EXPECT_TRUE(m_start->hasEnded());
}

TEST_F(TrayLock, IdleTimeInTheTrayForgetsThePassword) {
    // A tray start with a 5-second idle limit.
    startInTray(kPassword, {{storage::Slot::LockIdleSeconds, QStringLiteral("5")}});
    tickAfter(0);
    EXPECT_TRUE(trayEntry(3)->isVisible()) << "the password is verified";
    // After 5 s the password is already dropped, yet this process stays.
    tickAfter(5);
    EXPECT_NE(m_state.MasterPassword, kPassword);
    EXPECT_FALSE(m_start->hasEnded());
    // The tray menu and tip catch up one tick later: the lock entry hides and the tip falls back
    // to the plain name.
    tickAfter(1);
    EXPECT_FALSE(trayEntry(3)->isVisible());
    EXPECT_EQ(m_fake->tray().tip(), QStringLiteral("Vaultrix"));
    EXPECT_TRUE(restarts().isEmpty());
}

TEST_F(TrayLock, TheTrayLockEntryForgetsThePassword) {
    startInTray(kPassword);
    // Entry 3 is the lock entry of the tray menu; triggering it forgets the password without
    // ending the process.
    trayEntry(3)->trigger();
    EXPECT_NE(m_state.MasterPassword, kPassword);
    EXPECT_FALSE(m_start->hasEnded());
}

TEST_F(TrayLock, TheMenuOffersNoPageTheProgramDoesNotHave) {
    startInTray(kPassword);
    // Entry 4 keeps its text but is never made visible.
    EXPECT_EQ(trayEntry(4)->text(), QStringLiteral("Сайт программы"));
    EXPECT_FALSE(trayEntry(4)->isVisible());
}

TEST_F(TrayLock, ABaseWithoutPasswordBlinksInTheTray) {
    startInTray(QString());
    tickAfter(1);
    // iconKey identifies the icon shown; blinking shows as a different key on the next tick.
    const qint64 first = m_fake->tray().iconKey();
    EXPECT_EQ(m_fake->tray().tip(), QStringLiteral("Vaultrix - пароль не задан!"));
    EXPECT_FALSE(trayEntry(3)->isVisible());
    tickAfter(1);
    EXPECT_NE(m_fake->tray().iconKey(), first);
}

TEST_F(TrayLock, TheIconComesBackWhenTheTrayHostReturns) {
    startInTray(kPassword);
    // The tray host goes away; the next tick notices the icon is gone.
    m_fake->tray().setAvailable(false);
    tickAfter(1);
    m_fake->tray().setAvailable(true);
    // Clearing the log leaves only the calls of the tick after the host returns.
    m_fake->log().clear();
    tickAfter(1);
    EXPECT_EQ(m_fake->log().calls(), QStringList{QStringLiteral("tray.show Vaultrix")});
    tickAfter(1);
    // Later ticks show the icon no more than once.
    EXPECT_EQ(m_fake->log().calls().size(), 1) << "once";
}

TEST_F(TrayLock, TrayExitDoesNotSaveWhileTheMainWindowsExitDoes) {
    startInTray(kPassword);
    // The file as written, to compare after the tray's exit.
    const QByteArray before = baseBytes();
    m_state.SettingsSlots.setValue(storage::Slot::PasswordHint, QStringLiteral("pending"));
    m_state.BaseChanged = true;
    // Entry 7 is the tray menu's exit: the process ends without saving the pending change.
    trayEntry(7)->trigger();
    EXPECT_TRUE(m_start->hasEnded());
    EXPECT_FALSE(m_fake->tray().shown());
    EXPECT_EQ(baseBytes(), before);

    // Only TearDown here: the fake platform and its log stay, and startMain writes the base afresh
    // before the main window is closed.
    TearDown();
    m_state = storage::AppState();
    startMain(kPassword);
    m_state.SettingsSlots.setValue(storage::Slot::PasswordHint, QStringLiteral("pending"));
    m_state.BaseChanged = true;
    m_start->mainWindow()->close();
    EXPECT_TRUE(m_start->hasEnded());
    EXPECT_NE(baseBytes(), before);
}

TEST_F(TrayLock, TheHotkeyMinimisesTheMainWindowAndRestoresFromTheTray) {
    const Slots hotkey{{storage::Slot::Hotkey, QStringLiteral("3+70")},
                       {storage::Slot::MinimiseToTray, kOn},
                       {storage::Slot::LockOnMinimise, kOn}};
    startMain(kPassword, hotkey);
    // The stored value "3+70" is not registered as it stands; the log is expected to show "6+70".
    EXPECT_TRUE(m_fake->log().calls().contains(QStringLiteral("hotkey.register 6+70")));
    // In the main window the hotkey minimises to a locked tray.
    m_fake->hotkeys().press();
    EXPECT_EQ(restarts(), QStringList{restart("normal|-t|<base>")});
    EXPECT_TRUE(m_start->hasEnded());

    TearDown();
    m_state = storage::AppState();
    m_fake->log().clear();
    startInTray(kPassword, hotkey);
    // In the tray the hotkey restores; the tray locks, so the new process gets only the base.
    m_fake->hotkeys().press();
    EXPECT_EQ(restarts(), QStringList{restart("normal|<base>")});
}

TEST_F(TrayLock, LockingTheDesktopLocksTheBaseUnlessTheUserTurnedItOff) {
    for (const bool preference : {true, false}) {
        SCOPED_TRACE(preference);
        TearDown();
        SetUp();
        m_state = storage::AppState();
        // Without the user settings file, the default applies: the base is locked with the
        // session.
        QFile::remove(m_fake->platform().userStore->settingsFile());
        if (!preference) {
            // Writes the turned-off preference into the INI file that the start then reads.
            QSettings(m_fake->platform().userStore->settingsFile(), QSettings::IniFormat)
                .setValue(QStringLiteral("Settings/Lock With Session"), QStringLiteral("0"));
        }
        startMain(kPassword);
        m_fake->sessionWatch().announceLeaving();
        // Leaving the session ends the process, with one restart, only when the preference is on.
        EXPECT_EQ(m_start->hasEnded(), preference);
        EXPECT_EQ(restarts().size(), preference ? 1 : 0);
    }
    TearDown();
    SetUp();
    m_state = storage::AppState();
    QFile::remove(m_fake->platform().userStore->settingsFile());
    // A tray start after the same leaving: the process forgets the password instead of ending.
    startInTray(kPassword);
    m_fake->sessionWatch().announceLeaving();
    EXPECT_NE(m_state.MasterPassword, kPassword) << "a tray process forgets the password";
    EXPECT_FALSE(m_start->hasEnded());
}

}  // namespace
}  // namespace vaultrix::shell
