/*
 * Drives the login side of the master password dialog with real bases written by makeBase. It
 * covers right and wrong passwords, the failed-attempt count in m_run and the action after the
 * last allowed wrong password, the attempt log, the password-hint mark, a base naming an unknown
 * cipher, and the ways of leaving the dialog. Each test first reads the base's settings, as
 * start-up would, and then uses tryPassword to type into the password box and press OK. Effects
 * are read from m_run, m_state, the fake platform's session log and messages, and m_control.
 */
#include <QFile>

#include "DialogFixture.h"
#include "crypto/RC4.h"
#include "storage/AttemptLog.h"
#include "storage/TextCodec.h"

using namespace vaultrix;
using namespace vaultrix::test;

namespace {

// The failed-attempt action, the attempt log and the allowed wrong passwords.
SlotValues attemptSlots(const QString& action, const QString& allowedMinusOne,
                        const QString& monitoring = QStringLiteral("0")) {
    // The allowed-attempts value is one less than the number of wrong passwords that trigger the
    // action: "2" acts after the third wrong password, and "0" acts after the first. The
    // monitoring value "1" logs attempts and "0" does not.
    return {{storage::Slot::AttemptAction, action},
            {storage::Slot::LogFailedAttempts, monitoring},
            {storage::Slot::AllowedFailedAttempts, allowedMinusOne}};
}

class DialogLoginTest : public DialogFixture {
protected:
    // Makes slot 9 of the stored base name another cipher, as a newer build might write it.
    static void nameCipher(const QString& path, const QString& code) {
        // Splits the file into its settings and record blocks and decrypts the settings with RC4
        // under kSettingsKey through CP1251. It changes the Algorithm slot, encrypts again the
        // same way, and rebuilds the file with the records untouched.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const auto blocks = storage::splitBase(file.readAll());
        ASSERT_TRUE(blocks);
        const std::string key = storage::kSettingsKey;
        storage::SettingsSlots stored;
        stored.loadStoredText(
            storage::fromCp1251(crypto::RC4Crypt(blocks->settings.toStdString(), key)));
        stored.setValue(storage::Slot::Algorithm, code);
        const std::string sealed =
            crypto::RC4Crypt(storage::toCp1251(stored.storedText()).toStdString(), key);
        // The file is emptied before writing because the rebuilt base may be shorter than the old
        // bytes.
        ASSERT_TRUE(file.resize(0) && file.seek(0));
        file.write(*storage::buildBase(QByteArray::fromStdString(sealed), blocks->records));
    }

    QString logOf(const QString& basePath) {
        // A copy of the state is pointed at the other base, so m_state is not changed.
        storage::AppState probe = m_state;
        probe.BasePath = basePath;
        return storage::ReadAttemptLog(probe, m_fake.platform().userStore->stateFolder());
    }
};

TEST_F(DialogLoginTest, TheRightPasswordLoadsTheBaseAndClearsTheCount) {
    const QString base = appPath(QStringLiteral("work.dat"));
    makeBase(base, QStringLiteral("secret"));
    openSettingsOf(base);
    // The count starts at 2 to show that a right password resets it.
    m_run.FailedAttempts = 2;

    tryPassword(QStringLiteral("secret"));

    EXPECT_EQ(dialog().result(), QDialog::Accepted);
    EXPECT_EQ(m_run.FailedAttempts, 0);
    EXPECT_EQ(m_state.BasePath, base);
    EXPECT_EQ(m_state.MasterPassword, QStringLiteral("secret"));
    // The loaded base's records reach m_state.
    EXPECT_EQ(m_state.RecordList.size(), 1);
    EXPECT_TRUE(m_control.calls.isEmpty());
    EXPECT_TRUE(m_fake.dialogs().messages().isEmpty());
}

TEST_F(DialogLoginTest, TheTypedTextIsThePasswordAsItStands) {
    const QString base = appPath(QStringLiteral("work.dat"));
    // The password holds blanks, and the box text is used without trimming.
    makeBase(base, QStringLiteral(" secret "));
    openSettingsOf(base);

    tryPassword(QStringLiteral("secret"));
    EXPECT_NE(dialog().result(), QDialog::Accepted);

    tryPassword(QStringLiteral(" secret "));
    EXPECT_EQ(dialog().result(), QDialog::Accepted);
}

TEST_F(DialogLoginTest, EnterInThePasswordBoxTriesTheEmptyPasswordOfABaseWithoutOne) {
    const QString base = appPath(QStringLiteral("open.dat"));
    makeBase(base, QString());
    openSettingsOf(base);
    dialog().show();

    // Return with an empty box tries the empty password.
    QTest::keyClick(passwordBox(), Qt::Key_Return);

    EXPECT_EQ(dialog().result(), QDialog::Accepted);
    EXPECT_EQ(m_state.RecordList.size(), 1);
}

TEST_F(DialogLoginTest, AWrongPasswordEmptiesTheBoxAndCountsWithoutAnyMessage) {
    const QString base = appPath(QStringLiteral("work.dat"));
    // Action "1" with five allowed in addition to the first, so a single wrong password triggers
    // nothing.
    makeBase(base, QStringLiteral("secret"), attemptSlots("1", "5"));
    openSettingsOf(base);

    tryPassword(QStringLiteral("guess"));

    // After a wrong password the box is emptied and keeps focus, and no message is shown.
    EXPECT_TRUE(passwordBox()->text().isEmpty());
    EXPECT_EQ(dialog().focusWidget(), passwordBox());
    EXPECT_EQ(m_run.FailedAttempts, 1);
    EXPECT_NE(dialog().result(), QDialog::Accepted);
    EXPECT_TRUE(m_fake.dialogs().messages().isEmpty());
    EXPECT_TRUE(m_control.calls.isEmpty());
    // The monitoring argument defaults to "0".
    EXPECT_TRUE(logOf(base).isEmpty()) << "monitoring is off";
}

TEST_F(DialogLoginTest, TheActionFollowsTheLastAllowedWrongPassword) {
    const struct {
        const char* name;
        const char* action;
        const char* allowedMinusOne;
        int due;  // the wrong password after which the action is carried out
        QStringList requests;
        bool ends;
    } cases[] = {
        {"restart after the third of three", "1", "2", 3, {"session.reboot"}, true},
        {"power off after the second of two", "2", "1", 2, {"session.powerOff"}, true},
        {"end the program with none to spare", "4", "0", 1, {}, true},
        {"a number that names no action", "7", "0", 1, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = appPath(QString::fromLatin1(c.name) + QStringLiteral(".dat"));
        makeBase(base, QStringLiteral("secret"), attemptSlots(c.action, c.allowedMinusOne));
        openSettingsOf(base);
        // A new dialog for each case, so it reads the new base. The call logs are cleared so each
        // case sees only its own requests.
        m_dialog.reset();
        m_control.calls.clear();
        m_fake.log().clear();

        // Every wrong password before the due one leaves no session request and no application
        // call.
        for (int attempt = 1; attempt < c.due; ++attempt) tryPassword(QStringLiteral("guess"));
        EXPECT_TRUE(m_fake.log().calls().isEmpty());
        EXPECT_TRUE(m_control.calls.isEmpty());

        tryPassword(QStringLiteral("guess"));
        EXPECT_EQ(m_run.FailedAttempts, c.due);
        EXPECT_EQ(m_fake.log().calls(), c.requests);
        // Code "7" counts the attempts but ends nothing.
        EXPECT_EQ(programEnded(), c.ends);
    }
}

TEST_F(DialogLoginTest, WithoutAnActionNothingIsCountedButMonitoringLogsEveryAttempt) {
    const QString base = appPath(QStringLiteral("work.dat"));
    // With action "0" the count stays at zero, but monitoring "1" still logs each attempt.
    makeBase(base, QStringLiteral("secret"), attemptSlots("0", "0", "1"));
    openSettingsOf(base);

    for (const char* guess : {"one", "two", "three"}) tryPassword(QString::fromLatin1(guess));

    EXPECT_EQ(m_run.FailedAttempts, 0);
    EXPECT_TRUE(m_control.calls.isEmpty());
    const QString log = logOf(base);
    // Three attempts give three parts, so there is no separator after the last entry.
    EXPECT_EQ(log.split(QStringLiteral("\r\n")).size(), 3) << log.toStdString();
    // The log file lives under the user store's state folder, found through attemptLogPath.
    EXPECT_TRUE(QFile::exists(
        storage::attemptLogPath(m_state, m_fake.platform().userStore->stateFolder())));
}

TEST_F(DialogLoginTest, MonitoringLogsAlsoTheAttemptThatTriggersTheAction) {
    const QString base = appPath(QStringLiteral("work.dat"));
    makeBase(base, QStringLiteral("secret"), attemptSlots("4", "0", "1"));
    openSettingsOf(base);

    tryPassword(QStringLiteral("guess"));

    EXPECT_TRUE(programEnded());
    // The attempt is logged even though the program then ends.
    EXPECT_FALSE(logOf(base).isEmpty());
}

TEST_F(DialogLoginTest, SwitchingToAnotherBaseStartsANewCount) {
    const SlotValues settings = attemptSlots("4", "2");
    const QString first = appPath(QStringLiteral("a.dat"));
    const QString second = appPath(QStringLiteral("b.dat"));
    makeBase(first, QStringLiteral("secret"), settings);
    makeBase(second, QStringLiteral("other"), settings);
    openSettingsOf(first);

    tryPassword(QStringLiteral("one"));
    tryPassword(QStringLiteral("two"));
    ASSERT_EQ(m_run.FailedAttempts, 2);

    // Choosing another base switches BasePath, and the count restarts from zero for it.
    select(QStringLiteral("b.dat"));
    tryPassword(QStringLiteral("three"));

    EXPECT_EQ(m_state.BasePath, second);
    EXPECT_EQ(m_run.FailedAttempts, 1);
    EXPECT_FALSE(programEnded()) << "a third wrong password in all, but the first on b.dat";
}

TEST_F(DialogLoginTest, TheHintMarkShowsAfterAWrongPasswordWhenTheBaseHasAHint) {
    struct Case {
        const char* hint;
        bool shown;
    };
    // A hint of only blanks counts as no hint; a hint with text keeps its blanks.
    for (const Case& c : {Case{"  the cat's name ", true}, Case{"   ", false}, Case{"", false}}) {
        SCOPED_TRACE(c.hint);
        const QString base = appPath(QStringLiteral("hint.dat"));
        makeBase(base, QStringLiteral("secret"),
                 {{storage::Slot::AttemptAction, "0"},
                  {storage::Slot::PasswordHint, QString::fromUtf8(c.hint)}});
        openSettingsOf(base);
        m_dialog.reset();
        // The mark stays hidden until a wrong password has been tried.
        EXPECT_TRUE(hint()->isHidden());

        tryPassword(QStringLiteral("guess"));
        EXPECT_EQ(!hint()->isHidden(), c.shown);
    }
}

TEST_F(DialogLoginTest, TheHintMarkShowsTheHintAndLightsUpUnderThePointer) {
    const QString base = appPath(QStringLiteral("hint.dat"));
    makeBase(
        base, QStringLiteral("secret"),
        {{storage::Slot::AttemptAction, "0"}, {storage::Slot::PasswordHint, "  the cat's name "}});
    openSettingsOf(base);
    tryPassword(QStringLiteral("guess"));
    QLabel* mark = hint();

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(mark, &enter);
    // Under the pointer the mark turns to RGB (0,0,255) and shows a pointing cursor. Leaving
    // restores (0,0,192).
    EXPECT_EQ(mark->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(mark->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(mark, &leave);
    EXPECT_EQ(mark->palette().color(QPalette::WindowText), QColor(0, 0, 192));

    QTest::mouseClick(mark, Qt::LeftButton);
    ASSERT_EQ(m_fake.dialogs().messages().size(), 1);
    const platform::MessageRequest shown = m_fake.dialogs().messages().first();
    EXPECT_EQ(shown.title, QStringLiteral("Подсказка для пароля"));
    // The message shows the hint exactly as stored, blanks included.
    EXPECT_EQ(shown.text, QStringLiteral("  the cat's name "));
    EXPECT_EQ(shown.icon, platform::MessageIcon::Information);

    select(QString());
    EXPECT_TRUE(mark->isHidden()) << "choosing an entry hides the mark";
}

// A ".dat" file that is no base (a failed-attempt log, another program's data) is not offered:
// choosing it could only end the program with "Неизвестный формат базы!".
TEST_F(DialogLoginTest, AFileOfAnotherFormatIsNotOffered) {
    const QString base = appPath(QStringLiteral("junk.dat"));
    QFile junk(base);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a base at all");
    junk.close();
    // The list is filled directly after the junk file is written. The junk is simply skipped, with
    // no message and no end.
    dialog().FillBaseList();

    EXPECT_FALSE(entries().contains(QStringLiteral("junk.dat")));
    EXPECT_TRUE(m_fake.dialogs().messages().isEmpty());
    EXPECT_TRUE(m_control.calls.isEmpty());
}

TEST_F(DialogLoginTest, ABaseWithAnUnknownCipherEndsTheProgramWithCriptError) {
    const QString base = appPath(QStringLiteral("newer.dat"));
    makeBase(base, QStringLiteral("secret"));
    // "zz" names no cipher this build knows.
    nameCipher(base, QStringLiteral("zz"));
    openSettingsOf(base);

    tryPassword(QStringLiteral("secret"));

    ASSERT_EQ(m_fake.dialogs().messages().size(), 1);
    EXPECT_EQ(m_fake.dialogs().messages().first().text, QStringLiteral("Cript Error!"));
    EXPECT_EQ(m_fake.dialogs().messages().first().icon, platform::MessageIcon::Error);
    // The error is shown once and the program ends, even though the password is right.
    EXPECT_EQ(m_control.calls, QStringList{kEndProgram});
}

TEST_F(DialogLoginTest, LeavingWithoutALoginEndsTheProgramOnce) {
    struct Way {
        const char* name;
        // Lambdas without captures convert to this plain function pointer.
        void (*leave)(shell::Dialog&);
    };
    const Way ways[] = {
        {"Выход",
         [](shell::Dialog& d) {
             d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
         }},
        {"Esc", [](shell::Dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"closing", [](shell::Dialog& d) { d.close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A fresh, shown dialog and an empty call log for each way of leaving.
        m_dialog.reset();
        m_control.calls.clear();
        dialog().show();
        way.leave(dialog());
        // Each way records endProgram exactly once.
        EXPECT_EQ(m_control.calls, QStringList{kEndProgram});
        EXPECT_FALSE(dialog().isVisible());
    }
}

TEST_F(DialogLoginTest, ClosingAfterALoginLeavesTheProgramRunning) {
    const QString base = appPath(QStringLiteral("work.dat"));
    makeBase(base, QStringLiteral("secret"));
    openSettingsOf(base);
    dialog().show();

    tryPassword(QStringLiteral("secret"));

    // Once the login is accepted the dialog hides without ending the program.
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(m_control.calls.isEmpty());
}

}  // namespace
