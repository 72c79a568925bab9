/*
 * Tests the password generator window (ui::Form4), both on its own and on top of a base saved to
 * disk. openBase writes a base with default settings and the given templates, create builds a new
 * window over m_state, and reread opens the file into a fresh state to show what actually reached
 * disk. The checks cover the character classes, the include, exclude and mask lists, the count
 * box, copying to the clipboard, and the settings frame. They also cover saving and deleting
 * templates, whether changes are pending, and the list file with its refusals and progress.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "Bases.h"
#include "QtPrinters.h"
#include "TempFiles.h"
#include "platform/fake/FakePlatform.h"
#include "storage/Backups.h"
#include "storage/BaseFormat.h"
#include "storage/BaseLock.h"
#include "storage/DefaultSettings.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "storage/OpenBase.h"
#include "ui/common/PictureButton.h"
#include "ui/edit/Form4.h"

namespace vaultrix::test {
namespace {

using platform::MessageAnswer;
using platform::MessageIcon;

// One stored template: name and fields 1 to 8.
QString storedTemplate(const QStringList& fields) { return fields.join(QChar(1)); }

// Holds the temporary folder, the platform, the application state and the window. Helpers return
// the named controls: Cmd(i) buttons, the chkL toggles, the txtL lists, the length combo box and
// the count box.
class Form4Test : public ::testing::Test {
protected:
    // A base on disk with default settings, opened; `templates` go into slot 7.
    void openBase(const QStringList& templates = {}, int current = 0) {
        // The folder and program key are set before the defaults and the save, because the base is
        // written under this folder with this key.
        m_state.AppFolder = m_root.path() + u'/';
        m_state.ProgramKey = QString::fromUtf16(storage::kProgramKey);
        storage::SetDefaultSettings(m_state.SettingsSlots, {}, m_state.AppFolder,
                                    m_state.ScreenTwips);
        m_state.SettingsSlots.setValue(storage::Slot::FormatMarker,
                                       storage::kNewBaseMarker.toString());
        // Templates are joined with QChar(2) and each one's fields with QChar(1), which is the
        // same text reread() later compares against.
        m_state.SettingsSlots.setValue(storage::Slot::GeneratorTemplates, templates.join(QChar(2)));
        m_state.SettingsSlots.setNumber(storage::Slot::CurrentTemplate, current);
        m_state.BasePath = m_root.filePath(QStringLiteral("base.dat"));
        // The verifier is renewed and BaseChanged is set before SaveBase, so the save writes a
        // complete file; the test stops if it does not report Saved.
        storage::renewVerifier(m_state);
        m_state.BaseChanged = true;
        ASSERT_EQ(storage::SaveBase(m_state).status, storage::SaveStatus::Saved);
    }

    ui::Form4& create() {
        // Each call replaces the window, so a test can open the generator again over the same
        // state, as the deletion part of the save test does.
        m_window = std::make_unique<ui::Form4>(m_state, m_fake.platform());
        return *m_window;
    }

    // The base as it is on disk now.
    storage::AppState reread() const {
        // A fresh state with only the program key shows what is on disk, unaffected by anything
        // the open window still holds in m_state.
        storage::AppState state;
        state.ProgramKey = m_state.ProgramKey;
        EXPECT_TRUE(storage::openBase(state, m_state.BasePath, QString()).ok());
        return state;
    }

    template <typename T>
    T* child(const QString& name) const {
        // A missing control is reported by name, but the null pointer is still returned, so the
        // failing test stops at its first use.
        T* found = m_window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* res() const { return child<QLineEdit>(QStringLiteral("Res")); }
    QComboBox* names() const { return child<QComboBox>(QStringLiteral("cmbName")); }
    QPushButton* cmd(int i) const { return child<QPushButton>(QStringLiteral("Cmd(%1)").arg(i)); }
    QPushButton* chkL(int i) const { return child<QPushButton>(QStringLiteral("chkL(%1)").arg(i)); }
    QLineEdit* txtL(int i) const { return child<QLineEdit>(QStringLiteral("txtL(%1)").arg(i)); }
    QComboBox* length() const { return child<QComboBox>(QStringLiteral("cmbLen")); }
    QLineEdit* count() const { return child<QLineEdit>(QStringLiteral("Text1")); }
    const QList<platform::MessageRequest>& messages() { return m_fake.dialogs().messages(); }

    QStringList namesShown() const {
        QStringList shown;
        for (int i = 0; i < names()->count(); ++i) shown << names()->itemText(i);
        return shown;
    }

    QTemporaryDir m_root;
    platform::FakePlatform m_fake{m_root.path()};
    storage::AppState m_state;
    std::unique_ptr<ui::Form4> m_window;
};

TEST_F(Form4Test, WithoutABaseItRunsAloneWithAWeakDefaultAndWritesNothing) {
    // With no base open, the window runs on its own with one template, "Слабый", which cannot be
    // changed. Cmd(2) to Cmd(4) are disabled, and the default is length 7 with upper and lower
    // case letters on.
    create();
    EXPECT_TRUE(m_window->isStandAlone());
    EXPECT_EQ(namesShown(), QStringList{QStringLiteral("Слабый")});
    EXPECT_FALSE(names()->isEnabled());
    for (int i = 2; i <= 4; ++i) EXPECT_FALSE(cmd(i)->isEnabled()) << i;
    EXPECT_EQ(length()->currentText(), QStringLiteral("7"));
    EXPECT_TRUE(chkL(1)->isChecked());
    EXPECT_TRUE(chkL(2)->isChecked());

    m_window->Form_Activate();
    cmd(0)->click();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z]{7}$")).match(res()->text()).hasMatch())
        << res()->text();
    const QString shown = res()->text();
    // Closing returns the last password as the result, writes no file into the folder, and leaves
    // the current-template slot unset.
    m_window->reject();
    EXPECT_EQ(m_window->result(), shown);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(QDir(m_root.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(m_state.SettingsSlots.value(storage::Slot::CurrentTemplate).isEmpty());
}

// One generator case: the four toggles, the length, the include, exclude and mask lists, and a
// pattern every password must match.
struct ClassCase {
    const char* name;
    std::array<bool, 4> toggles;  // upper, lower, digits, no repeats
    int length;
    QString include;
    QString exclude;
    QString mask;
    QString pattern;
};

class Form4ClassTest : public Form4Test, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(Form4ClassTest, PasswordsFollowTheChosenClassesAndLists) {
    const ClassCase& c = GetParam();
    create();
    for (int i = 1; i <= 4; ++i) chkL(i)->setChecked(c.toggles[i - 1]);
    // Combo index i stands for length i+1; for example, length 12 is index 11.
    length()->setCurrentIndex(c.length - 1);
    txtL(0)->setText(c.include);
    txtL(1)->setText(c.exclude);
    txtL(2)->setText(c.mask);
    const QRegularExpression pattern(c.pattern);
    // Twenty passwords lower the chance that a rule is met only by luck.
    for (int round = 0; round < 20; ++round) {
        cmd(0)->click();
        EXPECT_TRUE(pattern.match(res()->text()).hasMatch()) << res()->text();
    }
    // A mask decides every character by itself; "no repeats" applies to the classes only.
    if (c.toggles[3] && c.mask.isEmpty()) {
        const QString password = res()->text();
        // Each character of the last password must appear only once when "no repeats" applies.
        for (const QChar ch : password) EXPECT_EQ(password.count(ch), 1) << password;
    }
    EXPECT_TRUE(messages().isEmpty());
}

// In SmallLettersWithExclusions, excluding a to w leaves only x, y and z for 30 characters, so
// letters must repeat. IncludeListOnly draws only from "#%" with every class off. In
// MaskDecidesAlone, the mask RR-55_rr gives two capitals, '-', two digits, '_' and two small
// letters, and the length of 20 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, Form4ClassTest,
    ::testing::Values(
        ClassCase{"CapitalsOnly", {true, false, false, false}, 12, {}, {}, {}, "^[A-Z]{12}$"},
        ClassCase{
            "DigitsWithoutRepeats", {false, false, true, true}, 10, {}, {}, {}, "^[0-9]{10}$"},
        ClassCase{"SmallLettersWithExclusions",
                  {false, true, false, false},
                  30,
                  {},
                  QStringLiteral("abcdefghijklmnopqrstuvw"),
                  {},
                  "^[xyz]{30}$"},
        ClassCase{"IncludeListOnly",
                  {false, false, false, false},
                  8,
                  QStringLiteral("#%"),
                  {},
                  {},
                  "^[#%]{8}$"},
        ClassCase{"MaskDecidesAlone",
                  {true, true, true, true},
                  20,
                  {},
                  {},
                  QStringLiteral("RR-55_rr"),
                  "^[A-Z]{2}-[0-9]{2}_[a-z]{2}$"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form4Test, AMaskDisablesTheClassSettingsUntilItIsCleared) {
    create();
    // "No repeats" is turned on first so the test can show that a mask turns it off and changes
    // its caption from "Нет" to "Да".
    chkL(4)->setChecked(true);
    EXPECT_EQ(chkL(4)->text(), QStringLiteral("Нет"));
    txtL(2)->setText(QStringLiteral("RR"));
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(chkL(i)->isEnabled()) << i;
    EXPECT_FALSE(length()->isEnabled());
    EXPECT_FALSE(txtL(0)->isEnabled());
    // The exclude list stays enabled while a mask is set; the include list, the length and the
    // toggles are disabled.
    EXPECT_TRUE(txtL(1)->isEnabled());
    EXPECT_FALSE(chkL(4)->isChecked());
    EXPECT_EQ(chkL(4)->text(), QStringLiteral("Да"));

    // A double-click clears the mask, and the class settings become enabled again.
    QTest::mouseDClick(txtL(2), Qt::LeftButton);
    EXPECT_TRUE(txtL(2)->text().isEmpty());
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(chkL(i)->isEnabled()) << i;
    EXPECT_TRUE(length()->isEnabled());
    EXPECT_TRUE(txtL(0)->isEnabled());
}

TEST_F(Form4Test, TheCountBoxTakesUpToFourDigitsOnly) {
    create();
    count()->clear();
    // Letters are dropped and input stops at four digits, so "1a2b345" leaves "1234".
    QTest::keyClicks(count(), QStringLiteral("1a2b345"));
    EXPECT_EQ(count()->text(), QStringLiteral("1234"));
}

TEST_F(Form4Test, CtrlCPutsThePasswordOnTheClipboardAsASecret) {
    create();
    res()->setText(QStringLiteral("Xy7#pass"));
    // The clipboard is given other text and the log is cleared first, so the single logged call
    // can only come from the key press.
    m_fake.clipboard().setOutsideText(QStringLiteral("other"));
    m_fake.log().clear();
    QTest::keyClick(res(), Qt::Key_C, Qt::ControlModifier);
    // One write for the key: a Wayland compositor may keep only the first.
    EXPECT_EQ(m_fake.log().calls(), QStringList{"clipboard.setSecret Xy7#pass"});
    EXPECT_EQ(m_fake.clipboard().text(), QStringLiteral("Xy7#pass"));
    EXPECT_TRUE(m_fake.clipboard().isSecret());

    res()->setText(QStringLiteral("second"));
    // The picture button Img(0) copies the current password as well.
    auto* copy = child<ui::PictureButton>(QStringLiteral("Img(0)"));
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(m_fake.clipboard().text(), QStringLiteral("second"));
}

TEST_F(Form4Test, TheSettingsFrameOpensAndClosesWithTheWindowsTwoHeights) {
    create();
    // The closed height is noted so the test can show that closing the frame brings the window
    // back to exactly that height.
    const int closed = m_window->height();
    auto* toggle = child<QToolButton>(QStringLiteral("Check2"));
    toggle->click();
    EXPECT_TRUE(m_window->settingsOpen());
    EXPECT_GT(m_window->height(), closed);
    EXPECT_FALSE(child<QWidget>(QStringLiteral("Frame1"))->isHidden());
    toggle->click();
    EXPECT_EQ(m_window->height(), closed);
    EXPECT_TRUE(child<QWidget>(QStringLiteral("Frame1"))->isHidden());
}

TEST_F(Form4Test, TheCurrentTemplateIsShownAndMakesTheFirstPassword) {
    // The current template is index 1, "Большие": capitals on, small letters off, no repeats on,
    // length 9. Its fields fill the toggles and length, and they make the first password.
    openBase({storedTemplate({"Цифры", "0", "0", "1", "0", "6", "", "", ""}),
              storedTemplate({"Большие", "1", "0", "0", "1", "9", "", "", ""})},
             1);
    create();
    EXPECT_FALSE(m_window->isStandAlone());
    EXPECT_EQ(namesShown(), (QStringList{QStringLiteral("Цифры"), QStringLiteral("Большие")}));
    EXPECT_EQ(names()->currentIndex(), 1);
    EXPECT_TRUE(chkL(1)->isChecked());
    EXPECT_FALSE(chkL(2)->isChecked());
    EXPECT_TRUE(chkL(4)->isChecked());
    EXPECT_EQ(length()->currentText(), QStringLiteral("9"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{9}$")).match(res()->text()).hasMatch());

    // Choosing "Цифры" makes a new password right away, six digits long.
    names()->setCurrentIndex(0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(res()->text()).hasMatch());
    // Choosing is remembered, but is no change of its own.
    EXPECT_EQ(m_state.SettingsSlots.value(storage::Slot::CurrentTemplate), QStringLiteral("0"));
    // The choice is held in memory, but since BaseChanged stays false, the file still holds "1"
    // once the window is closed.
    EXPECT_FALSE(m_state.BaseChanged);
    m_window->reject();
    EXPECT_EQ(reread().SettingsSlots.value(storage::Slot::CurrentTemplate), QStringLiteral("1"));
}

TEST_F(Form4Test, ABaseWithoutTemplatesAsksForOneUntilItIsSavedToDisk) {
    openBase();
    create();
    // Activating the window with no templates shows one message and opens the settings. Generating
    // then gives a second message and no password.
    m_window->Form_Activate();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Необходимо создать и сохранить новый шаблон!"));
    EXPECT_TRUE(m_window->settingsOpen());
    EXPECT_EQ(length()->currentText(), QStringLiteral("7"));
    cmd(0)->click();
    EXPECT_EQ(messages().size(), 2);
    EXPECT_TRUE(res()->text().isEmpty());

    chkL(1)->setChecked(false);
    chkL(3)->setChecked(true);
    // The queued name answers the name request, which offers "new" as its default text.
    m_fake.dialogs().queueInput(QStringLiteral("Мой"));
    cmd(3)->click();
    EXPECT_EQ(m_fake.dialogs().inputRequests().last().defaultText, QStringLiteral("new"));
    EXPECT_EQ(namesShown(), QStringList{QStringLiteral("Мой")});
    EXPECT_FALSE(res()->text().isEmpty());
    m_window->reject();

    // The saved template is "Мой" with capitals off, small letters and digits on, no repeats off,
    // and length 7, the default length. It is also the current one, index 0.
    const storage::AppState onDisk = reread();
    EXPECT_EQ(onDisk.SettingsSlots.value(storage::Slot::GeneratorTemplates),
              storedTemplate({"Мой", "0", "1", "1", "0", "7", "", "", ""}));
    EXPECT_EQ(onDisk.SettingsSlots.value(storage::Slot::CurrentTemplate), QStringLiteral("0"));
}

TEST_F(Form4Test, ANameTakenInAnyLetterCaseIsRefusedAndAskedAgain) {
    openBase({storedTemplate({"Мой", "1", "1", "0", "0", "8", "", "", ""})});
    create();
    // "мОЙ" differs from "Мой" only in letter case and is refused. The empty second answer ends
    // the request, so nothing is added and nothing is marked changed.
    m_fake.dialogs().queueInput(QStringLiteral("мОЙ"));
    m_fake.dialogs().queueInput(QString());
    cmd(3)->click();
    EXPECT_EQ(m_fake.dialogs().inputRequests().size(), 2);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral("Шаблон с таким именем уже есть, задайте другое."));
    EXPECT_EQ(namesShown().size(), 1);
    EXPECT_FALSE(m_state.BaseChanged);
}

TEST_F(Form4Test, SavedChangesAndDeletionsReachTheBaseOnDisk) {
    openBase({storedTemplate({"A", "1", "0", "0", "0", "5", "", "", ""}),
              storedTemplate({"B", "0", "1", "0", "0", "6", "", "", ""})});
    create();
    // Index 10 is length 11. Ctrl+S in the result box saves it into template "A", and template "B"
    // stays as it was.
    length()->setCurrentIndex(10);
    QTest::keyClick(res(), Qt::Key_S, Qt::ControlModifier);
    m_window->reject();
    EXPECT_EQ(reread().SettingsSlots.value(storage::Slot::GeneratorTemplates),
              storedTemplate({"A", "1", "0", "0", "0", "11", "", "", ""}) + QChar(2) +
                  storedTemplate({"B", "0", "1", "0", "0", "6", "", "", ""}));

    // Deleting asks first when the settings say so; Cancel keeps the template.
    m_state.SettingsSlots.setValue(storage::Slot::Confirmations, QStringLiteral("1|1|1|1|1"));
    create();
    // No answer is queued for this first click, so the confirmation counts as declined and both
    // templates remain. Each Ok that follows deletes one template.
    cmd(4)->click();
    EXPECT_EQ(messages().last().text, QStringLiteral("Удалить шаблон 'A'?"));
    EXPECT_EQ(namesShown().size(), 2);
    m_fake.dialogs().queueAnswer(MessageAnswer::Ok);
    cmd(4)->click();
    m_fake.dialogs().queueAnswer(MessageAnswer::Ok);
    cmd(4)->click();
    EXPECT_TRUE(namesShown().isEmpty());
    m_window->reject();
    const storage::AppState onDisk = reread();
    EXPECT_TRUE(onDisk.SettingsSlots.value(storage::Slot::GeneratorTemplates).isEmpty());
    // With no templates left, the slot is empty and the current template is "-1".
    EXPECT_EQ(onDisk.SettingsSlots.value(storage::Slot::CurrentTemplate), QStringLiteral("-1"));
}

TEST_F(Form4Test, ClosingKeepsTheMainWindowsUnsavedChangesPending) {
    openBase({storedTemplate({"A", "1", "0", "0", "0", "5", "", "", ""})});
    // The record list is changed and marked pending before the window opens.
    m_state.RecordList = storage::RecordList({record({"S", "new"})});
    m_state.BaseChanged = true;
    create();
    length()->setCurrentIndex(7);
    // Cmd(2) saves the length change (index 7, so length 8) to disk. BaseChanged stays set because
    // the records are still waiting.
    cmd(2)->click();
    m_window->reject();
    // The generator saved the settings alone; the records still wait for the full save.
    EXPECT_EQ(reread().SettingsSlots.value(storage::Slot::GeneratorTemplates),
              storedTemplate({"A", "1", "0", "0", "0", "8", "", "", ""}));
    EXPECT_TRUE(m_state.BaseChanged);
    // The full save that follows writes the records, which shows they were kept pending rather
    // than lost.
    ASSERT_EQ(storage::SaveBase(m_state).status, storage::SaveStatus::Saved);
    EXPECT_EQ(reread().RecordList.field(0, storage::kAccountNameField), QStringLiteral("new"));
}

TEST_F(Form4Test, ASaveAnotherWriterBlocksIsReportedAndStaysPending) {
    openBase({storedTemplate({"A", "1", "0", "0", "0", "5", "", "", ""})});
    const QByteArray before = readFile(m_state.BasePath);
    // Another holder keeps the base's lock, and the wait is cut to 50 ms so the save gives up
    // quickly.
    const storage::BaseLock stuck = storage::BaseLock::acquire(m_state.BasePath);
    ASSERT_TRUE(stuck.held());
    m_state.WriterLockWait = std::chrono::milliseconds(50);
    create();
    length()->setCurrentIndex(7);
    cmd(2)->click();
    m_window->reject();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last().text, storage::kBaseBusy.toString());
    EXPECT_EQ(messages().last().icon, MessageIcon::Warning);
    // The file keeps its earlier bytes, the busy Warning is shown, and the Settings change is
    // still marked so a later save can write it.
    EXPECT_EQ(readFile(m_state.BasePath), before);
    EXPECT_TRUE(m_state.BaseChanged.has(storage::Change::Settings));
}

TEST_F(Form4Test, AListOfAHundredHasItsHeaderAndOnePasswordALine) {
    create();
    const QString path = m_root.filePath(QStringLiteral("list.txt"));
    m_fake.dialogs().queueFile(path);
    // With the default count, the file request asks for 100 passwords and offers PassList.txt.
    cmd(1)->click();
    const auto& request = m_fake.dialogs().fileRequests().last();
    EXPECT_EQ(request.title, QStringLiteral("Сохранить список из 100 паролей как..."));
    EXPECT_EQ(request.fileName, QStringLiteral("PassList.txt"));
    const QList<QByteArray> lines = readFile(path).split('\n');
    // 103 lines, each ended by CR LF: no page of the program's is named.
    ASSERT_EQ(lines.size(), 104);
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_TRUE(lines[2] == "\r");
    for (qsizetype i = 3; i < 103; ++i) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z]{7}\r$"))
                        .match(QString::fromLatin1(lines[i]))
                        .hasMatch())
            << i;
    }
    // The progress frame Label7 is hidden again once the list is written.
    EXPECT_TRUE(child<QFrame>(QStringLiteral("Label7"))->isHidden());
}

TEST_F(Form4Test, AListIsNotWrittenForNoCountOrWhenTheUserDeclines) {
    create();
    const QString path = m_root.filePath(QStringLiteral("list.txt"));
    // An empty count and a count of "0" both stop before any file dialog opens.
    for (const QString& text : {QString(), QStringLiteral("0")}) {
        count()->setText(text);
        cmd(1)->click();
    }
    EXPECT_TRUE(m_fake.dialogs().fileRequests().isEmpty());

    count()->setText(QStringLiteral("5"));
    // No file is queued, so the dialog counts as cancelled and nothing is written.
    cmd(1)->click();  // the file dialog cancelled
    ASSERT_TRUE(writeFile(path, "keep"));
    m_fake.dialogs().queueFile(path);
    // The file already exists, and Cancel on the overwrite question keeps its contents.
    m_fake.dialogs().queueAnswer(MessageAnswer::Cancel);
    cmd(1)->click();
    EXPECT_EQ(messages().last().text, QStringLiteral("Файл уже существует. Перезаписать?"));
    EXPECT_EQ(readFile(path), QByteArray("keep"));
}

// The list file holds code page 1251: characters it lacks would be written as "?", so the list
// is refused, with the reason, before anything is asked or written.
TEST_F(Form4Test, AListRefusesCharactersItsCodePageLacks) {
    create();
    // The message quotes 日 and é together. The check happens before the file dialog, so no file
    // request is made and no file is created.
    child<QLineEdit>(QStringLiteral("txtL(0)"))->setText(QStringLiteral("日é№"));
    const QString path = m_root.filePath(QStringLiteral("list.txt"));
    m_fake.dialogs().queueFile(path);
    cmd(1)->click();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().text.contains(QStringLiteral("«日é»")));
    EXPECT_EQ(messages().last().title, QStringLiteral("Генерация в файл"));
    EXPECT_TRUE(m_fake.dialogs().fileRequests().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Form4Test, ALongListKeepsTheWindowTakingEventsAndShowsItsProgress) {
    create();
    // The count is 9999, the most the box takes, so the writing runs long enough for the queued
    // timer to fire during it.
    count()->setText(QStringLiteral("9999"));
    const QString path = m_root.filePath(QStringLiteral("long.txt"));
    m_fake.dialogs().queueFile(path);
    int widthSeen = -1;
    // The zero-delay timer can only run while the list is being written if the window keeps
    // processing events. It then sees Label7 with a width above zero, and its reject is not taken.
    QTimer::singleShot(0, m_window.get(), [&] {
        widthSeen = child<QFrame>(QStringLiteral("Label7"))->width();
        // Closing while the list is written is not taken.
        m_window->reject();
    });
    cmd(1)->click();
    EXPECT_GT(widthSeen, 0);
    // 9999 passwords plus the three header lines give 10002 line breaks, and the result stays
    // empty because the window was not closed.
    EXPECT_EQ(readFile(path).count('\n'), 9999 + 3);
    EXPECT_TRUE(m_window->result().isEmpty());
}

TEST_F(Form4Test, AFileThatCannotBeWrittenIsReported) {
    create();
    // The folder "missing" does not exist, so opening the file fails and an access Error naming
    // the path is shown.
    const QString path = m_root.filePath(QStringLiteral("missing/list.txt"));
    m_fake.dialogs().queueFile(path);
    cmd(1)->click();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last().text, QStringLiteral("Ошибка доступа к ") + path);
    EXPECT_EQ(messages().last().title, QStringLiteral("Генерация в файл"));
    EXPECT_EQ(messages().last().icon, MessageIcon::Error);
}

TEST_F(Form4Test, AListNeverReplacesTheOpenBaseOrItsBackups) {
    openBase({storedTemplate({"Цифры", "0", "0", "1", "0", "6", "", "", ""})});
    const QByteArray base = readFile(m_state.BasePath);
    const QString backups = storage::backupFolder(m_state);
    ASSERT_TRUE(QDir().mkpath(backups));
    const QString copy = backups + QStringLiteral("/2026.01.02_1-02-03_base.dat");
    ASSERT_TRUE(writeFile(copy, "copy"));
    create();
    const struct {
        QString target;
        QString refusal;
    } targets[] = {
        {m_root.path() + QStringLiteral("/./base.dat"),
         QStringLiteral("Не могу перезаписать текущую открытую базу!")},
        {copy, QStringLiteral("Не могу перезаписать резервную копию базы!")},
    };
    for (const auto& t : targets) {
        m_fake.dialogs().queueFile(t.target);
        cmd(1)->click();
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_EQ(messages().last().text, t.refusal);
        EXPECT_EQ(messages().last().title, QStringLiteral("Сохранение списка паролей"));
        EXPECT_EQ(messages().last().icon, MessageIcon::Error);
    }
    // Both refusals leave the base and the backup copy byte for byte as they were.
    EXPECT_EQ(readFile(m_state.BasePath), base);
    EXPECT_EQ(readFile(copy), QByteArray("copy"));
}

TEST_F(Form4Test, TypedDigitsChooseTheLengthTheySpellAndTheCaptionsFit) {
    const struct {
        const char* typed;
        const char* chosen;
    } cases[] = {{"11", "11"}, {"7", "7"}, {"999", "999"}, {"100", "100"}, {"1005", "5"}};
    for (const auto& c : cases) {
        create();
        QTest::keyClicks(length(), QLatin1String(c.typed));
        EXPECT_EQ(length()->currentText(), QLatin1String(c.chosen)) << c.typed;
    }
    // Each caption's text must fit in its label's width in the label's own font.
    for (const char* name : {"Label2(0)", "Label2(1)", "Label3(0)", "Label3(1)", "Label3(2)"}) {
        const auto* caption = child<QLabel>(QLatin1String(name));
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width())
            << name;
    }
}

}  // namespace
}  // namespace vaultrix::test
