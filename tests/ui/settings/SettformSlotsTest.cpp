/*
 * Table-driven tests of how Settform ties each settings slot to one control in both directions.
 * For loading, a stored text is put into a slot, the window is opened and the named control is
 * read as one text through shown. For saving, a fresh base is made, one control is changed, OK is
 * clicked and the slot is read from the file opened afresh. Further tests cover the password box,
 * which shows the real password only, and the font entries written from the font dialog.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <functional>

#include "SettformFixture.h"

namespace vaultrix::test {
namespace {

using storage::Slot;

// What a control shows, as one text: a list its entry, a box or button "1"/"0", an edit its text.
QString shown(QWidget* control) {
    // A control of none of these kinds gives "?", which no expected value matches.
    if (auto* list = qobject_cast<QComboBox*>(control)) return list->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    return QStringLiteral("?");
}

struct LoadCase {
    Slot slot;
    const char* stored;
    const char* control;
    const char* expected;
};

// Stored and shown values differ in several rows: "600" seconds shows as 10 minutes, a stored 5
// attempts shows as "6", an empty BackupDays unticks Check1(1) and leaves list1(4) at "0", an
// empty title entry shows the default "Логин", and Confirmations "0|1|0|1|0|" puts its first,
// second and fifth entries into Check1(8), Check1(9) and Check1(12).
const LoadCase kLoadCases[] = {
    {Slot::LockIdleSeconds, "600", "list1(0)", "10"},
    {Slot::HidePasswords, "0", "Check1(0)", "0"},
    {Slot::Algorithm, "gst", "list1(3)", "GOST"},
    {Slot::Algorithm, "tf", "list1(3)", "TwoFish"},
    {Slot::AllowedFailedAttempts, "5", "list1(1)", "6"},
    {Slot::AttemptAction, "3", "Option1(3)", "1"},
    {Slot::BackupDays, "12", "Check1(1)", "1"},
    {Slot::BackupDays, "12", "list1(4)", "12"},
    {Slot::BackupDays, "", "Check1(1)", "0"},
    {Slot::BackupDays, "", "list1(4)", "0"},
    {Slot::ClipboardIdleSeconds, "45", "list1(2)", "45"},
    {Slot::PasswordHint, "кот", "TTips", "кот"},
    {Slot::DefaultTitles, "Имя||Код|||", "Text9(0)", "Имя"},
    {Slot::DefaultTitles, "Имя||Код|||", "Text9(1)", "Логин"},
    {Slot::DefaultTitles, "Имя||Код|||", "Text9(2)", "Код"},
    {Slot::Confirmations, "0|1|0|1|0|", "Check1(8)", "0"},
    {Slot::Confirmations, "0|1|0|1|0|", "Check1(9)", "1"},
    {Slot::Confirmations, "0|1|0|1|0|", "Check1(12)", "0"},
    {Slot::LogFailedAttempts, "1", "Check1(2)", "1"},
    {Slot::ClearClipboardOnExit, "1", "Check1(4)", "1"},
    {Slot::ClearClipboardOnMinimise, "1", "Check1(5)", "1"},
    {Slot::ClearClipboardOnLock, "1", "Check1(13)", "1"},
    {Slot::ClearOnlyOwnClipboard, "1", "Check1(7)", "1"},
    {Slot::ShowClipboardLine, "0", "Check1(6)", "0"},
    {Slot::SkipBackupWithoutPassword, "0", "Check1(20)", "0"},
    {Slot::ConfirmSync, "0", "Check1(21)", "0"},
    {Slot::MinimiseToTray, "1", "Check1(18)", "1"},
    {Slot::LockOnMinimise, "1", "Check1(19)", "1"},
    {Slot::ShowTooltips, "1", "Check1(14)", "1"},
    {Slot::ShowTooltips, "0", "Check1(14)", "0"},
};

TEST_F(SettformFixture, LoadShowsEachSlotInItsControl) {
    // The cases share one m_state, so slots set by earlier rows stay; each open() builds a new
    // window that reads them afresh.
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(std::string(c.control) + " from " + c.stored);
        m_state.SettingsSlots.setValue(c.slot, QString::fromUtf8(c.stored));
        open();
        EXPECT_EQ(shown(child<QWidget>(QString::fromLatin1(c.control))),
                  QString::fromUtf8(c.expected));
    }
}

// The box holds the master password itself, starting hidden; ticking Check1(3) shows it.
TEST_F(SettformFixture, ThePasswordBoxShowsTheRealPasswordOnly) {
    open();
    EXPECT_EQ(edit("TPass")->text(), kOldPassword);
    EXPECT_EQ(edit("TPass")->echoMode(), QLineEdit::Password);
    check(3)->click();
    EXPECT_EQ(edit("TPass")->echoMode(), QLineEdit::Normal);

    // With the value "Kiwo", which stands for a base without a password, the box is left empty.
    m_state.MasterPassword = QStringLiteral("Kiwo");
    open();
    EXPECT_EQ(edit("TPass")->text(), QString());
}

struct ApplyCase {
    const char* what;
    std::function<void(SettformFixture&)> change;
    Slot slot;
    const char* stored;
};

// tick and pick set the state directly instead of clicking, so tick never toggles.
void tick(SettformFixture& f, int k, bool on) { f.check(k)->setChecked(on); }
void pick(SettformFixture& f, int k, int index) { f.list(k)->setCurrentIndex(index); }

// Saving mirrors loading: list index 5 of list1(0) stores "300" seconds, index 9 of list1(1)
// stores "9", unticking Check1(8) clears only the first Confirmations entry, an unticked backup
// stores an empty BackupDays, and the titles are stored as six entries joined by "|" with no
// trailing separator.
const ApplyCase kApplyCases[] = {
    {"hint", [](SettformFixture& f) { f.edit("TTips")->setText("кот"); }, Slot::PasswordHint,
     "кот"},
    {"idle lock 5 minutes", [](SettformFixture& f) { pick(f, 0, 5); }, Slot::LockIdleSeconds,
     "300"},
    {"show passwords", [](SettformFixture& f) { tick(f, 0, false); }, Slot::HidePasswords, "0"},
    {"cipher BlowFish", [](SettformFixture& f) { pick(f, 3, 2); }, Slot::Algorithm, "bf"},
    {"action after 10 attempts", [](SettformFixture& f) { pick(f, 1, 9); },
     Slot::AllowedFailedAttempts, "9"},
    {"action: end the program",
     [](SettformFixture& f) { f.child<QRadioButton>("Option1(4)")->click(); }, Slot::AttemptAction,
     "4"},
    {"monitoring", [](SettformFixture& f) { tick(f, 2, true); }, Slot::LogFailedAttempts, "1"},
    {"clear on exit", [](SettformFixture& f) { tick(f, 4, true); }, Slot::ClearClipboardOnExit,
     "1"},
    {"clear on minimise", [](SettformFixture& f) { tick(f, 5, true); },
     Slot::ClearClipboardOnMinimise, "1"},
    {"clear on lock", [](SettformFixture& f) { tick(f, 13, true); }, Slot::ClearClipboardOnLock,
     "1"},
    {"clear after 45 s", [](SettformFixture& f) { pick(f, 2, 45); }, Slot::ClipboardIdleSeconds,
     "45"},
    {"only own clipboard", [](SettformFixture& f) { tick(f, 7, true); },
     Slot::ClearOnlyOwnClipboard, "1"},
    {"no clipboard line", [](SettformFixture& f) { tick(f, 6, false); }, Slot::ShowClipboardLine,
     "0"},
    {"no confirmation of section deletes", [](SettformFixture& f) { tick(f, 8, false); },
     Slot::Confirmations, "0|1|1|1|1|"},
    {"no confirmation of plain exports", [](SettformFixture& f) { tick(f, 12, false); },
     Slot::Confirmations, "1|1|1|1|0|"},
    {"no sync confirmation", [](SettformFixture& f) { tick(f, 21, false); }, Slot::ConfirmSync,
     "0"},
    {"no start-up backup", [](SettformFixture& f) { tick(f, 1, false); }, Slot::BackupDays, ""},
    {"backups of 12 days", [](SettformFixture& f) { pick(f, 4, 12); }, Slot::BackupDays, "12"},
    {"backup without password", [](SettformFixture& f) { tick(f, 20, false); },
     Slot::SkipBackupWithoutPassword, "0"},
    {"minimise to tray", [](SettformFixture& f) { tick(f, 18, true); }, Slot::MinimiseToTray, "1"},
    {"lock in tray", [](SettformFixture& f) { tick(f, 19, true); }, Slot::LockOnMinimise, "1"},
    {"title 2", [](SettformFixture& f) { f.edit("Text9(1)")->setText("Имя"); }, Slot::DefaultTitles,
     "Аккаунт|Имя|Пароль|Web|E-mail|Комментарий"},
    {"tooltips", [](SettformFixture& f) { tick(f, 14, true); }, Slot::ShowTooltips, "1"},
};

TEST_F(SettformFixture, OkStoresEachControlInItsSlotOnDisk) {
    for (const ApplyCase& c : kApplyCases) {
        SCOPED_TRACE(c.what);
        // A fresh base for each case, so the only difference from the defaults is the one control
        // changed.
        makeBase();
        open();
        c.change(*this);
        clickOk();
        EXPECT_EQ(m_window->result(), QDialog::Accepted);
        EXPECT_EQ(onDisk(kOldPassword).SettingsSlots.value(c.slot), QString::fromUtf8(c.stored));
    }
}

// Releasing the mouse over a font sample opens the font dialog, which the fake answers with the
// queued font.
TEST_F(SettformFixture, FontsAreStoredAsSixEntriesEachEndedByCodeOne) {
    open();
    QFont chosen(QStringLiteral("Liberation Serif"));
    chosen.setBold(true);
    m_fake.dialogs().queueFont(chosen);
    QLabel* sample = child<QLabel>(QStringLiteral("Txt9(6)"));
    // The sample gets a different font first, so the stored entry can only come from the dialog.
    sample->setFont(QFont(QStringLiteral("DejaVu Sans")));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(sample, &release);
    ASSERT_EQ(m_fake.dialogs().fontRequests().size(), 1);
    EXPECT_EQ(m_fake.dialogs().fontRequests().first().title,
              QStringLiteral("Шрифт - Командные кнопки"));
    clickOk();

    // Six entries each end with character code 1, so splitting gives seven parts, the last one
    // empty; the chosen font lands in the sixth.
    const QStringList entries =
        onDisk(kOldPassword).SettingsSlots.value(Slot::Fonts).split(QChar(1));
    ASSERT_EQ(entries.size(), 7);
    EXPECT_EQ(entries.last(), QString());
    EXPECT_EQ(entries[5], QStringLiteral("Liberation Serif|-1|0"));
}

}  // namespace
}  // namespace vaultrix::test
