#include <sys/resource.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <csignal>

#include "CliProcess.h"
#include "SettformFixture.h"
#include "platform/DesktopEntry.h"
#include "storage/CipherNames.h"
#include "storage/LastPath.h"
#include "ui/common/SessionLimits.h"

namespace vaultrix::test {
namespace {

using storage::Slot;

// The password typed into the window and the cipher chosen from its list.
void choose(SettformFixture& f, const QString& password, QStringView code) {
    f.edit(QStringLiteral("TPass"))->setText(password);
    QComboBox* ciphers = f.list(3);
    ciphers->setCurrentIndex(ciphers->findData(code.toString()));
    ASSERT_GE(ciphers->currentIndex(), 0);
}

void press(QWidget* box, Qt::Key key, Qt::KeyboardModifiers held) {
    QKeyEvent event(QEvent::KeyPress, key, held);
    QCoreApplication::sendEvent(box, &event);
}
void release(QWidget* box, Qt::Key key, Qt::KeyboardModifiers held) {
    QKeyEvent event(QEvent::KeyRelease, key, held);
    QCoreApplication::sendEvent(box, &event);
}

TEST_F(SettformFixture, ANewPasswordAndCipherReEncryptTheBaseForEveryCipher) {
    const storage::RecordList records = m_state.RecordList;
    QString previous = kOldPassword;
    for (const storage::CipherName& cipher : storage::kCipherNames) {
        SCOPED_TRACE(cipher.name.toString().toStdString());
        const QString password = QStringLiteral("новый %1 пароль").arg(cipher.code);
        reopen(previous);
        open();
        choose(*this, password, cipher.code);
        clickOk();
        ASSERT_EQ(m_window->result(), QDialog::Accepted) << messages().join(u'\n').toStdString();

        const storage::AppState read = onDisk(password);
        EXPECT_EQ(read.SettingsSlots.value(Slot::Algorithm), cipher.code.toString());
        EXPECT_EQ(read.RecordList.records(), records.records());
        onDisk(previous, storage::OpenStatus::WrongPassword);
        EXPECT_EQ(cliList(QStringLiteral(VAULTRIX_CLI_BINARY), m_path, password), 0);
        EXPECT_NE(cliList(QStringLiteral(VAULTRIX_CLI_BINARY), m_path, previous), 0);
        previous = password;
    }
}

TEST_F(SettformFixture, AnEmptyPasswordMakesABaseThatOpensWithoutOne) {
    open();
    choose(*this, QString(), u"bf");
    clickOk();
    EXPECT_EQ(m_state.MasterPassword, QStringLiteral("Kiwo"));
    EXPECT_FALSE(onDisk(QStringLiteral("Kiwo")).masterPasswordIsSet());
}

TEST_F(SettformFixture, CancelLeavesTheBaseFileAndTheStateAsTheyWere) {
    m_run.HotkeyRegistered = true;
    const QByteArray before = readFile(m_path);
    const QString slotsBefore = m_state.SettingsSlots.storedText();
    open();
    choose(*this, QStringLiteral("другой пароль"), u"tea");
    check(0)->setChecked(false);
    check(16)->setChecked(true);
    list(0)->setCurrentIndex(7);
    press(edit(QStringLiteral("THK")), Qt::Key_K, Qt::ControlModifier);
    clickCancel();

    EXPECT_EQ(readFile(m_path), before);
    EXPECT_EQ(m_state.SettingsSlots.storedText(), slotsBefore);
    EXPECT_EQ(m_state.MasterPassword, kOldPassword);
    EXPECT_FALSE(QFileInfo::exists(m_root.path() + QStringLiteral("/Desktop")));
    // The key press had already taken the hotkey away; Cancel does not bring it back.
    EXPECT_FALSE(m_run.HotkeyRegistered);
    EXPECT_TRUE(m_control.calls.contains(QStringLiteral("unregisterHotkey")));
}

TEST_F(SettformFixture, AFailedSaveKeepsTheOldBaseAndTheOldPassword) {
    const QByteArray before = readFile(m_path);
    open();
    choose(*this, QStringLiteral("новый пароль"), u"rd");
    check(0)->setChecked(false);

    // The file system refuses the write half way.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    clickOk();
    ::setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_NE(m_window->result(), QDialog::Accepted);
    ASSERT_EQ(m_fake.dialogs().messages().size(), 1);
    EXPECT_EQ(m_fake.dialogs().messages().first().icon, platform::MessageIcon::Error);
    EXPECT_EQ(readFile(m_path), before);
    EXPECT_EQ(m_state.MasterPassword, kOldPassword);
    EXPECT_EQ(m_state.SettingsSlots.value(Slot::Algorithm), QStringLiteral("rc"));
    EXPECT_EQ(m_state.SettingsSlots.value(Slot::HidePasswords), QStringLiteral("1"));
    EXPECT_EQ(storage::CheckMasterPassword(m_state), storage::PasswordCheck::Right);

    // The window is still open: a second try on a writable disk goes through.
    clickOk();
    EXPECT_EQ(m_window->result(), QDialog::Accepted);
    EXPECT_EQ(onDisk(QStringLiteral("новый пароль")).SettingsSlots.value(Slot::Algorithm),
              QStringLiteral("rd"));
}

// A master password is refused when the base would open with another: TwoFish makes one key of
// every key of 1 to 4 code page bytes, and a character the code page lacks is stored as "?".
TEST_F(SettformFixture, PasswordsTheBaseCouldNotTellApartAreRefused) {
    struct Case {
        const char* password;
        QStringView code;
        const char16_t* reason;  // a word of the refusal, or nothing when accepted
    };
    const Case cases[] = {
        {"a", u"tf", u"TwoFish"},
        {"абвг", u"tf", u"TwoFish"},
        // Six UTF-16 units, three characters, none of them in the code page.
        {"\U0001F600\U0001F600\U0001F600", u"tf", u"Windows-1251"},
        {"日本語のパスワード", u"rc", u"Windows-1251"},
        {"café-été", u"rd", u"Windows-1251"},
        {"абвгд", u"tf", nullptr},
        {"пароль №1 «€»", u"rc", nullptr},
        {"", u"tf", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        const QString current = m_state.MasterPassword.toQString();
        const QByteArray before = readFile(m_path);
        const qsizetype shownBefore = m_fake.dialogs().messages().size();
        open();
        choose(*this, QString::fromUtf8(c.password), c.code);
        clickOk();
        const bool refused = c.reason != nullptr;
        EXPECT_EQ(m_window->result() != QDialog::Accepted, refused);
        EXPECT_EQ(m_fake.dialogs().messages().size() - shownBefore, refused ? 1 : 0);
        if (refused) {
            EXPECT_EQ(readFile(m_path), before);
            EXPECT_EQ(m_state.MasterPassword, current);
            EXPECT_TRUE(m_fake.dialogs().messages().last().text.contains(QStringView(c.reason)));
        } else {
            onDisk(QString::fromUtf8(c.password));  // opens with the password as typed
        }
    }
}

TEST_F(SettformFixture, AnUnknownCipherCodeEndsTheProgram) {
    m_state.SettingsSlots.setValue(Slot::Algorithm, QStringLiteral("xx"));
    ui::Settform window(m_state, m_run, m_fake.platform(), m_control, nullptr);
    EXPECT_FALSE(window.Form_Load());
    ASSERT_EQ(m_fake.dialogs().messages().size(), 1);
    EXPECT_EQ(m_fake.dialogs().messages().first().text, QStringLiteral("Cript Error!"));
    EXPECT_EQ(m_fake.dialogs().messages().first().icon, platform::MessageIcon::Error);
    EXPECT_EQ(m_control.calls, QStringList{QStringLiteral("endProgram")});
}

TEST_F(SettformFixture, ShortcutsAreDesktopEntriesMadeAndRemovedByTheirBoxes) {
    const QString program = QCoreApplication::applicationFilePath();
    // The installed menu entry's id, so the user's menu entry replaces it rather than doubling it.
    const QString name = QStringLiteral("org.example.vaultrix.desktop");
    const QString files[] = {m_root.path() + QStringLiteral("/config/autostart/") + name,
                             m_root.path() + QStringLiteral("/Desktop/") + name,
                             m_root.path() + QStringLiteral("/data/applications/") + name};
    open();
    for (int k : {15, 16, 17}) check(k)->setChecked(true);
    clickOk();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        platform::DesktopEntry entry;
        ASSERT_TRUE(entry.parse(QString::fromUtf8(readFile(file))));
        EXPECT_EQ(platform::splitExec(entry.value(QStringLiteral("Exec"))), QStringList{program});
        EXPECT_EQ(entry.value(QStringLiteral("Path")), m_state.AppFolder);
        EXPECT_EQ(entry.value(QStringLiteral("Icon")), QStringLiteral("vaultrix"));
        EXPECT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("Vaultrix"));
    }

    open();
    for (int k : {15, 16, 17}) EXPECT_TRUE(check(k)->isChecked());
    check(16)->setChecked(false);
    clickOk();
    EXPECT_TRUE(QFileInfo::exists(files[0]));
    EXPECT_FALSE(QFileInfo::exists(files[1]));
    EXPECT_TRUE(QFileInfo::exists(files[2]));
}

// Where the program is installed, a new shortcut starts from its menu entry: the file type and
// the menu's categories stay with the user's entry that now stands in for it.
TEST_F(SettformFixture, ANewShortcutStartsFromTheInstalledMenuEntry) {
    const QString installed = m_root.path() + QStringLiteral("/system/applications");
    ASSERT_TRUE(QDir().mkpath(installed));
    {
        QFile entry(installed + QStringLiteral("/org.example.vaultrix.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write(
            "[Desktop Entry]\nType=Application\nName=Vaultrix\nExec=vaultrix %f\n"
            "Icon=vaultrix\nCategories=Utility;Security;\n"
            "MimeType=application/x-vaultrix-base;\n");
    }
    open();
    check(17)->setChecked(true);
    clickOk();
    platform::DesktopEntry entry;
    ASSERT_TRUE(entry.parse(QString::fromUtf8(readFile(
        m_root.path() + QStringLiteral("/data/applications/org.example.vaultrix.desktop")))));
    EXPECT_EQ(entry.value(QStringLiteral("MimeType")),
              QStringLiteral("application/x-vaultrix-base;"));
    EXPECT_EQ(entry.value(QStringLiteral("Categories")), QStringLiteral("Utility;Security;"));
    EXPECT_EQ(platform::splitExec(entry.value(QStringLiteral("Exec"))),
              QStringList{QCoreApplication::applicationFilePath()});
}

// A session without global hotkeys or session actions (Wayland, no logind) shows those choices
// off, each saying why, and keeps a stored choice as it was.
TEST_F(SettformFixture, WhatTheSessionCannotDoIsOffAndSaysWhy) {
    m_state.SettingsSlots.setNumber(storage::Slot::AttemptAction, 2);
    m_fake.hotkeys().setAvailable(false);
    m_fake.session().setAvailable(false);
    open();
    QLineEdit* hotkey = edit(QStringLiteral("THK"));
    EXPECT_FALSE(hotkey->isEnabled());
    EXPECT_EQ(hotkey->toolTip(), ui::kNoGlobalHotkeys.toString());
    check(18)->setChecked(false);
    check(18)->setChecked(true);
    EXPECT_FALSE(hotkey->isEnabled());
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        auto* option = child<QRadioButton>(QStringLiteral("Option1(%1)").arg(k));
        const bool offered = k == 0 || k == 4;
        EXPECT_EQ(option->isEnabled(), offered);
        if (!offered) EXPECT_EQ(option->toolTip(), ui::kNoSessionAction.toString());
    }
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("Option1(2)"))->isChecked());
    clickOk();
    EXPECT_EQ(onDisk(kOldPassword).SettingsSlots.value(storage::Slot::AttemptAction), "2");
}

TEST_F(SettformFixture, TheRememberedPathFollowsItsBox) {
    const QString settingsFile = m_fake.platform().userStore->settingsFile();
    open();
    check(22)->setChecked(true);
    clickOk();
    EXPECT_EQ(storage::readLastPath(settingsFile, m_state.ProgramKey), m_path);

    open();
    EXPECT_TRUE(check(22)->isChecked());
    check(22)->setChecked(false);
    clickOk();
    EXPECT_FALSE(storage::hasLastPath(settingsFile));
}

TEST_F(SettformFixture, TheHotkeyBoxTakesCombinationsButNotModifiersAlone) {
    open();
    // As X11 reports them, a modifier key's own events carry the state from before them.
    QLineEdit* box = edit(QStringLiteral("THK"));
    press(box, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(box->text(), QStringLiteral("Ctrl + "));
    release(box, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString());

    press(box, Qt::Key_Control, Qt::NoModifier);
    press(box, Qt::Key_Alt, Qt::ControlModifier);
    press(box, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    release(box, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(box->text(), QStringLiteral("Ctrl + Alt + P"));
    clickOk();
    EXPECT_EQ(onDisk(kOldPassword).SettingsSlots.value(Slot::Hotkey), QStringLiteral("6+80"));
    EXPECT_TRUE(m_control.calls.contains(QStringLiteral("registerHotkey 6+80")));
    EXPECT_TRUE(m_run.HotkeyRegistered);

    // A registered hotkey is shown when the window opens again, and kept by OK.
    open();
    box = edit(QStringLiteral("THK"));
    EXPECT_EQ(box->text(), QStringLiteral("Ctrl + Alt + P"));
    press(box, Qt::Key_Shift, Qt::NoModifier);
    release(box, Qt::Key_Shift, Qt::ShiftModifier);
    clickOk();
    EXPECT_EQ(onDisk(kOldPassword).SettingsSlots.value(Slot::Hotkey), QString());
}

// The system takes no hotkey without a modifier: such a key is refused with the reason, not
// stored to be never registered.
TEST_F(SettformFixture, AHotkeyWithoutAModifierIsRefusedWithTheReason) {
    open();
    QLineEdit* box = edit(QStringLiteral("THK"));
    press(box, Qt::Key_V, Qt::NoModifier);
    release(box, Qt::Key_V, Qt::NoModifier);
    EXPECT_EQ(box->text(), QStringLiteral("V"));
    const QByteArray before = readFile(m_path);
    clickOk();
    EXPECT_NE(m_window->result(), QDialog::Accepted);
    ASSERT_EQ(m_fake.dialogs().messages().size(), 1);
    EXPECT_TRUE(m_fake.dialogs().messages().first().text.contains(QStringLiteral("«V»")));
    EXPECT_EQ(readFile(m_path), before);
    EXPECT_FALSE(m_control.calls.contains(QStringLiteral("registerHotkey 0+86")));

    // With a modifier the same key is taken.
    press(box, Qt::Key_V, Qt::ControlModifier);
    release(box, Qt::Key_V, Qt::ControlModifier);
    clickOk();
    EXPECT_EQ(m_window->result(), QDialog::Accepted);
    EXPECT_EQ(onDisk(kOldPassword).SettingsSlots.value(Slot::Hotkey), QStringLiteral("2+86"));
}

}  // namespace
}  // namespace vaultrix::test
