/*
 * Drives the trayIcon start-up against real bases made in a temporary program folder, with a
 * FakePlatform that records dialogs, shell calls and hotkeys. Each test builds a base and may
 * schedule an answer to the master password window. It then calls Form_Load through start() and
 * checks the main window, the AppState, the messages shown and whether the program has ended.
 * Later tests cover an orderly exit that saves, a vanished program folder that ends without
 * saving, handing a base to a new process, and registering the hotkey of a base opened from the
 * password window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

#include "crypto/RC4.h"
#include "platform/fake/FakePlatform.h"
#include "shell/Dialog.h"
#include "shell/trayIcon.h"
#include "storage/BaseFormat.h"
#include "storage/GetSettings.h"
#include "storage/LastPath.h"
#include "storage/NewBase.h"
#include "storage/OpenBase.h"
#include "ui/main/Form1.h"

namespace vaultrix::shell {
namespace {

// The start-up on real bases in a program folder of the test's own, with a scripted platform.
class TrayIconStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        m_appFolder = m_root.path() + QStringLiteral("/app/");
        ASSERT_TRUE(QDir().mkpath(m_appFolder));
        // The fake platform's user area sits beside the program folder under the same temporary
        // root.
        m_fake = std::make_unique<platform::FakePlatform>(m_root.path() + QStringLiteral("/user"));
    }
    // The trayIcon is destroyed in TearDown, while the fake platform and folders it was given
    // still exist.
    void TearDown() override { m_start.reset(); }

    QString makeBase(const QString& name, const QString& password) {
        const QString path = m_appFolder + name;
        storage::AppState current;
        current.AppFolder = m_appFolder;
        // "rc" is the cipher code written into the new base's settings.
        EXPECT_TRUE(storage::createBase(path, password, QStringLiteral("rc"), current).ok());
        return path;
    }

    // Each call replaces any earlier trayIcon, so a test may start the program several times. The
    // empty callback stands in for ending the application's loop.
    bool start(const QStringList& arguments) {
        // Ending the application's loop here would end every later modal loop of this process.
        m_start = std::make_unique<trayIcon>(
            m_state, m_fake->platform(), ProgramIdentity{m_appFolder, QStringLiteral("vaultrix")},
            [] {});
        return m_start->Form_Load(arguments);
    }

    // Answers the master password window when it shows: types `password` and presses OK, or
    // leaves the window when `password` is empty.
    void answerPasswordWindow(const QString& password) {
        // The zero-delay timer fires inside the modal loop that Form_Load enters for the password
        // window, so it must be scheduled before start().
        QTimer::singleShot(0, [password] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (password.isEmpty()) {
                dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
                return;
            }
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("Text1")), password);
            dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        });
    }

    QTemporaryDir m_root;
    QString m_appFolder;
    std::unique_ptr<platform::FakePlatform> m_fake;
    storage::AppState m_state;
    std::unique_ptr<trayIcon> m_start;
};

TEST_F(TrayIconStart, KnownPasswordOpensTheMainWindowDirectly) {
    struct Case {
        const char* password;
        QStringList extraArguments;
    };
    // One base has no password and one gets its password through "-p:". Both are expected to skip
    // the password window.
    const Case cases[] = {{"", {}}, {"pw", {"-p:pw"}}};
    for (const Case& c : cases) {
        const QString base = makeBase(QStringLiteral("a b.dat"), QString::fromUtf8(c.password));
        m_state = storage::AppState();
        ASSERT_TRUE(start(c.extraArguments + QStringList{base})) << c.password;
        ASSERT_NE(m_start->mainWindow(), nullptr);
        EXPECT_EQ(m_start->mainWindow()->windowTitle(), storage::windowCaption(false));
        EXPECT_EQ(m_state.BasePath, base);
        EXPECT_FALSE(m_state.RecordList.isEmpty());
    }
}

TEST_F(TrayIconStart, WrongCommandLinePasswordAsksAndCountsNothing) {
    const QString base = makeBase(QStringLiteral("locked.dat"), QStringLiteral("right"));
    answerPasswordWindow(QStringLiteral("right"));
    // start still returns true because the correct password typed into the window leads to the
    // main window.
    ASSERT_TRUE(start({QStringLiteral("-p:wrong"), base}));
    EXPECT_NE(m_start->mainWindow(), nullptr);
    EXPECT_EQ(m_state.MasterPassword, QStringLiteral("right"));
    // The start-up backup follows a login in the master password window.
    EXPECT_FALSE(QDir(m_appFolder + QStringLiteral("VXBackUp")).isEmpty());
}

TEST_F(TrayIconStart, LeavingThePasswordWindowEndsTheProgram) {
    const QString base = makeBase(QStringLiteral("locked.dat"), QStringLiteral("right"));
    answerPasswordWindow(QString());
    EXPECT_FALSE(start({base}));
    EXPECT_TRUE(m_start->hasEnded());
    EXPECT_EQ(m_start->mainWindow(), nullptr);
}

TEST_F(TrayIconStart, RemembersTheLastBaseWhenNoneIsGiven) {
    const QString base = makeBase(QStringLiteral("remembered.dat"), QString());
    // The last path is written to the fake user store's settings file under the program key. This
    // is where start-up looks when no base is named.
    ASSERT_TRUE(storage::writeLastPath(m_fake->platform().userStore->settingsFile(), base,
                                       QString::fromUtf16(storage::kProgramKey)));
    ASSERT_TRUE(start({}));
    EXPECT_EQ(m_state.BasePath, base);
    EXPECT_NE(m_start->mainWindow(), nullptr);
}

TEST_F(TrayIconStart, UnreadableBaseIsReportedAndEndsTheProgram) {
    QFile notABase(m_appFolder + QStringLiteral("text.dat"));
    ASSERT_TRUE(notABase.open(QIODevice::WriteOnly));
    notABase.write("just some text");
    notABase.close();

    EXPECT_FALSE(start({notABase.fileName()}));
    ASSERT_EQ(m_fake->dialogs().messages().size(), 1);
    EXPECT_EQ(m_fake->dialogs().messages()[0].text, QStringLiteral("Неизвестный формат базы!"));
    EXPECT_EQ(m_fake->dialogs().messages()[0].icon, platform::MessageIcon::Error);
    EXPECT_TRUE(m_start->hasEnded());
}

TEST_F(TrayIconStart, AnUnknownCipherEndsTheProgramBeforeAnyPasswordIsAsked) {
    // A base whose settings name a cipher of some newer build: "rc" becomes "xx" in place,
    // which the settings block's stream cipher allows without knowing more of the format.
    const QString base = makeBase(QStringLiteral("newer.dat"), QStringLiteral("secret"));
    QFile file(base);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // splitBase parses the file into blocks. The settings block is RC4-decrypted with
    // kSettingsKey, edited, and encrypted again.
    const auto blocks = storage::splitBase(file.readAll());
    ASSERT_TRUE(blocks);
    const std::string key = storage::kSettingsKey;
    std::string settings = crypto::RC4Crypt(blocks->settings.toStdString(), key);
    const std::size_t code = settings.find("\x03rc\x03");
    ASSERT_NE(code, std::string::npos);
    // The replacement keeps the length, so the re-encrypted block fits exactly where the old one
    // was and every later byte stays at its offset.
    settings.replace(code, 4, "\x03xx\x03");
    // The settings block starts right after the kHeaderSize header bytes, so the new ciphertext
    // overwrites the old one in place.
    ASSERT_TRUE(file.seek(storage::kHeaderSize));
    file.write(QByteArray::fromStdString(crypto::RC4Crypt(settings, key)));
    file.close();

    // Should the password window show after all, it is noted and left.
    bool asked = false;
    // This timer would catch a password window opened by Form_Load. When no modal Dialog is open,
    // it does nothing.
    QTimer watch;
    watch.setSingleShot(true);
    QObject::connect(&watch, &QTimer::timeout, [&asked] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            asked = true;
            dialog->reject();
        }
    });
    watch.start(0);

    EXPECT_FALSE(start({base}));
    EXPECT_FALSE(asked);
    ASSERT_EQ(m_fake->dialogs().messages().size(), 1);
    EXPECT_EQ(m_fake->dialogs().messages()[0].text, QStringLiteral("Cript Error!"));
    EXPECT_EQ(m_fake->dialogs().messages()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(m_start->mainWindow(), nullptr);
    EXPECT_TRUE(m_start->hasEnded());
}

TEST_F(TrayIconStart, OrderlyExitSavesPendingChanges) {
    const QString base = makeBase(QStringLiteral("a.dat"), QString());
    ASSERT_TRUE(start({base}));
    // A changed settings slot and the BaseChanged flag give orderlyExit something it must save.
    m_state.SettingsSlots.setValue(storage::Slot::PasswordHint, QStringLiteral("a new hint"));
    m_state.BaseChanged = true;
    m_start->orderlyExit();
    EXPECT_TRUE(m_start->hasEnded());

    storage::AppState reopened;
    reopened.BasePath = base;
    reopened.ProgramKey = QString::fromUtf16(storage::kProgramKey);
    // The reopened state reads format and settings from disk into a fresh AppState, so the hint
    // can only come from the saved file.
    ASSERT_TRUE(storage::CheckBaseFormat(reopened).ok());
    ASSERT_TRUE(storage::LoadSettings(reopened).ok());
    EXPECT_EQ(reopened.SettingsSlots.value(storage::Slot::PasswordHint),
              QStringLiteral("a new hint"));
}

TEST_F(TrayIconStart, ProgramFolderGoneEndsWithoutSaving) {
    const QString base = makeBase(QStringLiteral("a.dat"), QString());
    ASSERT_TRUE(start({base}));
    // AppFolder now names a folder that does not exist, which IsFlashka takes as the program
    // folder being gone.
    m_state.AppFolder = m_root.path() + QStringLiteral("/unplugged/");
    m_state.BaseChanged = true;
    // The base's bytes are read before IsFlashka, so comparing them afterwards shows that no save
    // happened despite BaseChanged.
    const QByteArray before = [&] {
        QFile file(base);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    EXPECT_FALSE(m_start->IsFlashka());
    EXPECT_TRUE(m_start->hasEnded());
    QFile after(base);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(TrayIconStart, OpeningAnotherBaseShowsItsWindow) {
    const QString base = makeBase(QStringLiteral("a.dat"), QString());
    ASSERT_TRUE(start({base}));
    m_start->openBaseInNewProcess(QStringLiteral("/x/other base.dat"));
    // The fake shell records the start request as a log line that is matched in full. The current
    // process then ends.
    EXPECT_TRUE(m_fake->log().calls().contains(
        QStringLiteral("shell.startProgramAgain normal|/x/other base.dat")))
        << m_fake->log().calls().join('\n').toStdString();
    EXPECT_TRUE(m_start->hasEnded());
}

// The password window may open a base the command line did not name; its hotkey is taken at
// once, not at the next start.
TEST_F(TrayIconStart, TheHotkeyOfABaseOpenedInThePasswordWindowIsRegistered) {
    // No base named: the window offers the program's own base.
    const QString base = makeBase(QStringLiteral("vaultrix.dat"), QStringLiteral("right"));
    // The base is opened and saved once with the hotkey slot set to "3+70", so the setting is on
    // disk before the program starts.
    storage::AppState stored;
    ASSERT_TRUE(storage::openBase(stored, base, QStringLiteral("right")).ok());
    stored.SettingsSlots.setValue(storage::Slot::Hotkey, QStringLiteral("3+70"));
    stored.BaseChanged = true;
    ASSERT_EQ(storage::SaveBase(stored).status, storage::SaveStatus::Saved);

    answerPasswordWindow(QStringLiteral("right"));
    ASSERT_TRUE(start({}));
    ASSERT_NE(m_start->mainWindow(), nullptr);
    EXPECT_TRUE(m_fake->hotkeys().registered());
}

}  // namespace
}  // namespace vaultrix::shell
