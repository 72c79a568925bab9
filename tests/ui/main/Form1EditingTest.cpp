/*
 * Exercises the main window's section and account editing on a base saved to disk. Each test fills
 * the base, loads the window, and drives the modal editors through a hook run when the next modal
 * opens. It then checks the combo box, the list and the title and value boxes, and the records
 * reopened from the file. The records are read back through the same open routine the program
 * uses, so every change must already be written when the command returns. A failed write is forced
 * by lowering the process's file-size limit.
 */
#include <sys/resource.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "Form1Fixture.h"
#include "ModalWindow.h"
#include "TempFiles.h"
#include "storage/OpenBase.h"

namespace vaultrix::test {
namespace {

using platform::MessageAnswer;
using platform::MessageIcon;

// The main window's editing commands on a base saved to disk: every change must be in the file
// at once, read back through the same path the program opens bases with.
class Form1EditingTest : public Form1Fixture {
protected:
    // Saving before loading means every test starts from a file that the reopen helper can read.
    void start(const QStringList& records) {
        setRecords(records);
        saveRealBase();
        loadShown();
    }

    QStringList recordsOnDisk() {
        storage::AppState reopened;
        // Any open failure is reported with its message, and an empty list is returned, so the
        // comparison that follows fails as well.
        const storage::OpenResult result =
            storage::openBase(reopened, m_state.BasePath, QString(), storage::OldVersionCopy::Skip);
        EXPECT_TRUE(result.ok()) << result.message.toStdString();
        return reopened.RecordList.records();
    }

    QStringList sectionsOnDisk() { return storage::RecordList(recordsOnDisk()).sections(); }

    // Runs `action` with the next modal editor typing `text` into its name box and pressing OK.
    void typeAndConfirm(const char* action, const QString& text) {
        // The hook is set before the action runs, because the editor is modal and would otherwise
        // block the test.
        onNextModal([text](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(text);
            dialog->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
        });
        this->action(action)->trigger();
    }

    // Only the texts are kept; icons and titles are checked directly where they matter.
    QStringList messages() {
        QStringList texts;
        for (const platform::MessageRequest& request : m_fake.dialogs().messages()) {
            texts << request.text;
        }
        return texts;
    }
};

struct AddSectionCase {
    const char* name;
    QString typed;
    bool stored;
    QStringList messages;
};

class AddSectionTest : public Form1EditingTest,
                       public ::testing::WithParamInterface<AddSectionCase> {};

TEST_P(AddSectionTest, NewNamesAreStoredAsTypedAndRepeatsRefused) {
    start({record({"Почта", "ящик"})});
    bool stayedOpen = false;
    // The hook records whether the editor is still open after OK, because a refused name keeps it
    // open for another try.
    onNextModal([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Добавление раздела");
        // Wide enough for its caption beside the title bar's buttons.
        EXPECT_GT(dialog->width(), dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()));
        dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(GetParam().typed);
        dialog->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
        stayedOpen = dialog->isVisible();
    });
    action("addraz")->trigger();

    // A stored name closes the editor and a refused one keeps it open, so stayedOpen is the
    // inverse of stored.
    EXPECT_EQ(stayedOpen, !GetParam().stored);
    EXPECT_EQ(messages(), GetParam().messages);
    // A new section becomes current with an empty account list, and it is written as a record that
    // holds only the section name.
    if (GetParam().stored) {
        EXPECT_EQ(comboItems(), QStringList({GetParam().typed, "Почта"}));
        EXPECT_EQ(combo()->currentText(), GetParam().typed);
        EXPECT_EQ(listItems(), QStringList());
        EXPECT_EQ(recordsOnDisk(),
                  QStringList({record({"Почта", "ящик"}), record({GetParam().typed})}));
    } else {
        EXPECT_EQ(comboItems(), QStringList{"Почта"});
        EXPECT_EQ(recordsOnDisk(), QStringList{record({"Почта", "ящик"})});
    }
}

// All blanks are refused with no message; a name that differs only in letter case is refused with
// one; a leading blank makes the name new and is kept.
INSTANTIATE_TEST_SUITE_P(
    Names, AddSectionTest,
    ::testing::Values(AddSectionCase{"Blank", "   ", false, {}},
                      AddSectionCase{"OtherLetterCase", "ПОЧТА", false, {"Уже существует!"}},
                      AddSectionCase{"LeadingBlankKept", " Почта", true, {}},
                      AddSectionCase{"New", "Банк", true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1EditingTest, RenamingToTheSameNameIsRefused) {
    start({record({"Почта", "ящик"})});
    // The editor offers the current name each time; retyping it, in either letter case, counts as
    // a duplicate.
    for (const QString& typed : {QStringLiteral("Почта"), QStringLiteral("почта")}) {
        onNextModal([&](QDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
            EXPECT_EQ(dialog->windowTitle(), "Редактироавние раздела");
            EXPECT_EQ(name->text(), "Почта");
            name->setText(typed);
            dialog->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
            EXPECT_TRUE(dialog->isVisible());
        });
        action("Editraz")->trigger();
    }
    EXPECT_EQ(messages(), QStringList({"Уже существует!", "Уже существует!"}));
    EXPECT_EQ(recordsOnDisk(), QStringList{record({"Почта", "ящик"})});
}

TEST_F(Form1EditingTest, RenamingTouchesOnlyTheSectionOfThatExactName) {
    // "Банк2" starts with the same letters but must stay as it is; only the exact name is renamed.
    start({record({"Банк", "карта"}), record({"Банк2", "вклад"}), record({"Банк", "счёт"})});
    combo()->setCurrentText("Банк");
    list()->setCurrentRow(1);
    typeAndConfirm("Editraz", "Финансы");

    EXPECT_EQ(comboItems(), QStringList({"Банк2", "Финансы"}));
    EXPECT_EQ(combo()->currentText(), "Финансы");
    // Renaming keeps the selected row on the same account in the renamed section.
    EXPECT_EQ(list()->currentItem()->text(), "счёт");
    EXPECT_EQ(recordsOnDisk(),
              QStringList({record({"Финансы", "карта"}), record({"Банк2", "вклад"}),
                           record({"Финансы", "счёт"})}));
}

TEST_F(Form1EditingTest, MovingAllowsATwinAndKeepsTheOldSectionListedUntilReopened) {
    start({record({"Дом", "почта", "я@дом"}), record({"Работа", "почта", "я@работа"})});
    combo()->setCurrentText("Дом");
    // The target list holds only the other sections, so with two sections there is one choice,
    // already selected.
    onNextModal([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Переместить почта в...");
        auto* target = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
        EXPECT_EQ(target->count(), 1);
        EXPECT_EQ(target->currentText(), "Работа");
        dialog->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
    });
    action("muvakk")->trigger();

    EXPECT_EQ(combo()->currentText(), "Работа");
    // The moved account keeps its name even though the target already has one with that name.
    EXPECT_EQ(listItems(), QStringList({"почта", "почта"}));
    // The emptied section stays in the combo box until the base is reopened, but on disk no record
    // carries its name any more.
    EXPECT_EQ(comboItems(), QStringList({"Дом", "Работа"}));
    EXPECT_EQ(recordsOnDisk(), QStringList({record({"Работа", "почта", "я@дом"}),
                                            record({"Работа", "почта", "я@работа"})}));
    EXPECT_EQ(sectionsOnDisk(), QStringList{"Работа"});
}

// Moving the only account away leaves "Банк" with no records on disk, though the combo box still
// offers it.
TEST_F(Form1EditingTest, ASectionEmptiedByAMoveHasNoCurrentRecord) {
    start({record({"Банк", "Сбер", "ivan", "bank-secret"}), record({"Почта", "Яндекс"})});
    combo()->setCurrentText("Банк");
    onNextModal(
        [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click(); });
    action("muvakk")->trigger();
    ASSERT_EQ(combo()->currentText(), "Почта");

    combo()->setCurrentText("Банк");
    EXPECT_EQ(listItems(), QStringList());
    EXPECT_EQ(m_run.CurrentRecord, -1);
    // With no current record, all six title boxes are empty and the second one cannot be typed
    // into.
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(title(k)->text().isEmpty()) << k;
    // What is typed where a title was is not silently dropped: nothing can be typed there.
    EXPECT_TRUE(title(1)->isReadOnly());
    // Each of the five copy buttons must clear the clipboard rather than copy stale text from an
    // earlier record.
    for (int k = 0; k < 5; ++k) {
        m_fake.clipboard().setOutsideText("before");
        emit picture(QStringLiteral("ImCopy(%1)").arg(k))->released();
        EXPECT_TRUE(m_fake.clipboard().text().isEmpty()) << k;
    }

    // Renaming offers the chosen section and renames no record of another one.
    QString offered;
    onNextModal([&](QDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        offered = name->text();
        name->setText("Финансы");
        dialog->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
    });
    action("Editraz")->trigger();
    EXPECT_EQ(offered, "Банк");
    EXPECT_EQ(comboItems(), QStringList({"Почта", "Финансы"}));
    // The disk is unchanged except for the earlier move: no record carries "Банк", so the rename
    // rewrites nothing.
    EXPECT_EQ(recordsOnDisk(), QStringList({record({"Почта", "Сбер", "ivan", "bank-secret"}),
                                            record({"Почта", "Яндекс"})}));
}

// The first pass cancels the question and keeps everything; the second confirms it and removes
// only the records named exactly "Банк".
TEST_F(Form1EditingTest, DeletingASectionAsksAndSparesNamesThatBeginAlike) {
    start({record({"Банк", "карта"}), record({"Банк2", "вклад"}), record({"Дом", "wifi"})});
    combo()->setCurrentText("Банк");
    m_fake.dialogs().queueAnswer(MessageAnswer::Cancel);
    action("Delraz")->trigger();
    EXPECT_EQ(comboItems(), QStringList({"Банк", "Банк2", "Дом"}));
    EXPECT_EQ(recordsOnDisk().size(), 3);

    m_fake.dialogs().queueAnswer(MessageAnswer::Ok);
    action("Delraz")->trigger();
    ASSERT_EQ(m_fake.dialogs().messages().size(), 2);
    EXPECT_EQ(m_fake.dialogs().messages()[1].text, "Удалить раздел 'Банк'?");
    EXPECT_EQ(m_fake.dialogs().messages()[1].title, "Удаление раздела");
    EXPECT_EQ(comboItems(), QStringList({"Банк2", "Дом"}));
    // After the deletion, the next section in the list becomes current and its accounts are shown.
    EXPECT_EQ(combo()->currentText(), "Банк2");
    EXPECT_EQ(listItems(), QStringList{"вклад"});
    EXPECT_EQ(recordsOnDisk(), QStringList({record({"Банк2", "вклад"}), record({"Дом", "wifi"})}));
}

// A base with one section refuses the deletion with a warning, before any question is asked.
TEST_F(Form1EditingTest, TheLastSectionIsNotDeleted) {
    start({record({"Дом", "wifi"})});
    action("Delraz")->trigger();
    ASSERT_EQ(m_fake.dialogs().messages().size(), 1);
    EXPECT_EQ(m_fake.dialogs().messages()[0].text, "Невозможно удалить последний раздел!");
    EXPECT_EQ(m_fake.dialogs().messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(recordsOnDisk(), QStringList{record({"Дом", "wifi"})});
}

// The delete-account action is disabled while the focus is in a title box, so triggering it there
// deletes nothing.
TEST_F(Form1EditingTest, DelDeletesOnlyFromTheAccountsList) {
    start({record({"Дом", "wifi"}), record({"Дом", "роутер"})});
    title(0)->setFocus();
    action("Delakk")->trigger();
    EXPECT_FALSE(action("Delakk")->isEnabled());
    EXPECT_EQ(recordsOnDisk().size(), 2);

    list()->setCurrentRow(1);
    EXPECT_TRUE(action("Delakk")->isEnabled());
    list()->setFocus();
    m_fake.dialogs().queueAnswer(MessageAnswer::Ok);
    action("Delakk")->trigger();
    EXPECT_EQ(m_fake.dialogs().messages().last().text, "Удалить аккаунт 'роутер'?");
    EXPECT_EQ(listItems(), QStringList{"wifi"});
    EXPECT_EQ(recordsOnDisk(), QStringList{record({"Дом", "wifi"})});
}

struct DeleteCase {
    const char* name;
    int row;
    int selectedAfter;
};

class DeleteAccountTest : public Form1EditingTest,
                          public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteAccountTest, TheEntryBeforeIsSelectedAfterwards) {
    // All confirmations are switched off, so the deletion runs without a queued answer.
    m_state.SettingsSlots.setValue(storage::Slot::Confirmations, "0|0|0|0|0");
    start({record({"Дом", "первый"}), record({"Дом", "второй"}), record({"Дом", "третий"})});
    list()->setCurrentRow(GetParam().row);
    list()->setFocus();
    action("Delakk")->trigger();
    EXPECT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->currentRow(), GetParam().selectedAfter);
    // The first value box follows the new selection, showing the name of the selected account.
    EXPECT_EQ(value(0)->text(), list()->currentItem()->text());
    EXPECT_EQ(recordsOnDisk().size(), 2);
}

// Deleting row 0 keeps row 0 selected; deleting row 2 of three selects row 1, the entry before it.
INSTANTIATE_TEST_SUITE_P(Rows, DeleteAccountTest,
                         ::testing::Values(DeleteCase{"First", 0, 0}, DeleteCase{"Third", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The record for the last account gives way to one that holds only the section, so the section
// survives on disk.
TEST_F(Form1EditingTest, DeletingTheOnlyRecordLeavesItsSection) {
    m_state.SettingsSlots.setValue(storage::Slot::Confirmations, "0|0|0|0|0");
    start({record({"Дом", "wifi", "admin"})});
    list()->setFocus();
    action("Delakk")->trigger();
    EXPECT_EQ(list()->count(), 0);
    EXPECT_TRUE(value(1)->text().isEmpty());
    EXPECT_EQ(recordsOnDisk(), QStringList{record({"Дом"})});
    EXPECT_EQ(sectionsOnDisk(), QStringList{"Дом"});
}

// The base cannot be written: the change stays in the window and in memory, the caption says
// so, and the file keeps what it had.
TEST_F(Form1EditingTest, AFailedSaveKeepsTheChangeAndTheFile) {
    start({record({"Дом", "wifi"})});
    const QByteArray before = readFile(m_state.BasePath);
    // The signal is ignored so that writing past the limit returns an error instead of ending the
    // test process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    // 16 bytes is too small for the base, so the save that follows the edit fails.
    tiny.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    typeAndConfirm("addraz", "Банк");
    ::setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(comboItems(), QStringList({"Банк", "Дом"}));
    // The failure is shown by the read-only suffix on the caption, while the change stays in the
    // window and in memory.
    EXPECT_TRUE(m_window->windowTitle().endsWith(storage::kReadOnlySuffix));
    EXPECT_TRUE(m_state.BaseChanged);
    EXPECT_EQ(m_state.RecordList.sections(), QStringList({"Банк", "Дом"}));
    EXPECT_EQ(readFile(m_state.BasePath), before);
}

// The account editor opened from the main window.
class AccountEditorTest : public Form1EditingTest {
protected:
    // Fields are found by object name with an index in brackets: Text1 for values, Text4 for
    // titles, and Text1(5) for the multi-line comment.
    static QLineEdit* field(QDialog* dialog, const char* name, int k) {
        return dialog->findChild<QLineEdit*>(
            QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k));
    }
    static QLineEdit* valueBox(QDialog* dialog, int k) { return field(dialog, "Text1", k); }
    static QLineEdit* titleBox(QDialog* dialog, int k) { return field(dialog, "Text4", k); }
    static QPlainTextEdit* commentBox(QDialog* dialog) {
        return dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text1(5)"));
    }
    static QPushButton* button(QDialog* dialog, const char* name) {
        return dialog->findChild<QPushButton*>(QLatin1String(name));
    }
};

TEST_F(AccountEditorTest, AFirstAccountFillsTheSectionPlaceholder) {
    // "Банк" exists only as a section record; adding its first account replaces that record, so no
    // empty placeholder is left.
    start({record({"Дом", "wifi"}), record({"Банк"})});
    combo()->setCurrentText("Банк");
    onNextModal([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Добавление аккаунта");
        EXPECT_TRUE(button(dialog, "CmdMore")->isVisible());
        EXPECT_EQ(titleBox(dialog, 2)->text(), "Пароль");
        valueBox(dialog, 0)->setText(" Карта ");
        valueBox(dialog, 1)->setText("иванов");
        valueBox(dialog, 2)->setText(" пароль с пробелами ");
        titleBox(dialog, 2)->setText("ПИН");
        commentBox(dialog)->setPlainText("строка 1\nстрока 2");
        // Shift+Return in a value box stores the account and closes the editor.
        QTest::keyClick(valueBox(dialog, 1), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_FALSE(dialog->isVisible());
    });
    action("addakk")->trigger();

    EXPECT_EQ(listItems(), QStringList{" Карта "});
    EXPECT_EQ(title(2)->text(), "ПИН");
    // Values keep their blanks as typed, the comment's line break is stored as CR LF, and the
    // changed third title is stored after the comment.
    EXPECT_EQ(recordsOnDisk(),
              QStringList({record({"Дом", "wifi"}),
                           record({"Банк", " Карта ", "иванов", " пароль с пробелами ", "", "",
                                   "строка 1\r\nстрока 2", "", "", "ПИН"})}));
}

// Names differ when their letter case differs: "wifi" is accepted beside "Wifi", and the new entry
// is selected.
TEST_F(AccountEditorTest, NamesAreUniqueInTheSectionByExactLetterCase) {
    start({record({"Дом", "Wifi"})});
    bool refusedStayedOpen = false;
    onNextModal([&](QDialog* dialog) {
        valueBox(dialog, 0)->setText("Wifi");
        button(dialog, "CmdOK")->click();
        refusedStayedOpen = dialog->isVisible();
        valueBox(dialog, 0)->setText("wifi");
        button(dialog, "CmdOK")->click();
    });
    action("addakk")->trigger();
    EXPECT_TRUE(refusedStayedOpen);
    EXPECT_EQ(messages(), QStringList{"Уже существует!"});
    EXPECT_EQ(listItems(), QStringList({"Wifi", "wifi"}));
    EXPECT_EQ(list()->currentRow(), 1);
    EXPECT_EQ(recordsOnDisk(), QStringList({record({"Дом", "Wifi"}), record({"Дом", "wifi"})}));
}

struct MoreCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    QString loginAfter;
    QString titleAfter;
};

class MoreTest : public AccountEditorTest, public ::testing::WithParamInterface<MoreCase> {};

TEST_P(MoreTest, MoreStoresAndStartsTheNextAccount) {
    start({record({"Дом", "wifi"})});
    QString nameAfter = "unset";
    QString loginAfter;
    QString titleAfter;
    onNextModal([&](QDialog* dialog) {
        valueBox(dialog, 0)->setText("роутер");
        valueBox(dialog, 1)->setText("админ");
        titleBox(dialog, 1)->setText("Имя");
        // "More" stores the account and leaves the editor open for the next one, with the name box
        // cleared.
        QTest::mouseClick(button(dialog, "CmdMore"), Qt::LeftButton, GetParam().modifiers);
        EXPECT_TRUE(dialog->isVisible());
        nameAfter = valueBox(dialog, 0)->text();
        loginAfter = valueBox(dialog, 1)->text();
        titleAfter = titleBox(dialog, 1)->text();
    });
    action("addakk")->trigger();
    EXPECT_EQ(nameAfter, "");
    EXPECT_EQ(loginAfter, GetParam().loginAfter);
    EXPECT_EQ(titleAfter, GetParam().titleAfter);
    EXPECT_EQ(recordsOnDisk(),
              QStringList({record({"Дом", "wifi"}),
                           record({"Дом", "роутер", "админ", "", "", "", "", "", "Имя"})}));
}

// Without Shift, the login and its title go back to empty and the default; with Shift, both carry
// over to the next account.
INSTANTIATE_TEST_SUITE_P(Keys, MoreTest,
                         ::testing::Values(MoreCase{"Plain", Qt::NoModifier, "", "Логин"},
                                           MoreCase{"Shift", Qt::ShiftModifier, "админ", "Имя"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountEditorTest, EditingStoresTheRealPasswordAndTitlesBackToDefaultAsEmpty) {
    // Passwords are hidden in the main window, yet the editor must show and store the real one.
    m_state.SettingsSlots.setValue(storage::Slot::HidePasswords, "1");
    start({record({"Дом", "wifi", "admin", "секрет", "", "", "", "", "Имя"}),
           record({"Дом", "роутер"})});
    bool ctrlEnterStayed = false;
    onNextModal([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Редактирование аккаунта");
        EXPECT_FALSE(button(dialog, "CmdMore")->isVisible());
        EXPECT_EQ(valueBox(dialog, 2)->text(), "секрет");
        EXPECT_EQ(titleBox(dialog, 1)->text(), "Имя");
        titleBox(dialog, 1)->setText("Логин");
        valueBox(dialog, 1)->setText("root");
        // Ctrl+Return neither stores nor clears: the editor stays open with the typed login.
        QTest::keyClick(valueBox(dialog, 1), Qt::Key_Return, Qt::ControlModifier);
        ctrlEnterStayed = dialog->isVisible() && valueBox(dialog, 1)->text() == "root";
        // Enter moves on; Shift+Enter stores under the unchanged name.
        QTest::keyClick(valueBox(dialog, 1), Qt::Key_Return);
        EXPECT_EQ(dialog->focusWidget(), valueBox(dialog, 2));
        QTest::keyClick(valueBox(dialog, 2), Qt::Key_Return, Qt::ShiftModifier);
    });
    action("Editak")->trigger();
    // The file is polled for up to five seconds, until the change appears.
    QTRY_VERIFY_WITH_TIMEOUT(recordsOnDisk().first().contains("root"), 5000);
    EXPECT_TRUE(ctrlEnterStayed);
    EXPECT_TRUE(messages().isEmpty());
    // A title set back to its default text is stored as empty, so the record no longer carries
    // "Имя".
    EXPECT_EQ(recordsOnDisk(),
              QStringList({record({"Дом", "wifi", "root", "секрет"}), record({"Дом", "роутер"})}));
    EXPECT_EQ(value(1)->text(), "root");
}

TEST_F(AccountEditorTest, RenamingAnAccountRenamesItsListEntry) {
    start({record({"Дом", "wifi"}), record({"Дом", "роутер"})});
    // Renaming to a name already taken in the section is refused, and the editor stays open until
    // a free name is given.
    onNextModal([](QDialog* dialog) {
        valueBox(dialog, 0)->setText("роутер");
        button(dialog, "CmdOK")->click();
        EXPECT_TRUE(dialog->isVisible());
        valueBox(dialog, 0)->setText("Точка доступа");
        button(dialog, "CmdOK")->click();
    });
    action("Editak")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(listItems(), QStringList({"Точка доступа", "роутер"}), 5000);
    EXPECT_EQ(messages(), QStringList{"Уже существует!"});
    EXPECT_EQ(recordsOnDisk(),
              QStringList({record({"Дом", "Точка доступа"}), record({"Дом", "роутер"})}));
}

TEST_F(AccountEditorTest, DoubleClickOnTheCommentEditsItInTheNoteViewer) {
    // The thirteenth value, "Заметка", becomes the last part of the note viewer's caption.
    start({record({"Дом", "wifi", "", "", "", "", "старый", "", "", "", "", "", "Заметка"})});
    QList<NoteSeen> seen;
    onNextModal([&](QDialog* dialog) {
        valueBox(dialog, 0)->setText("роутер");
        {
            // The watcher answers the note viewer with new text and records what the viewer was
            // opened with; it is scoped so that it only catches this double-click.
            NoteWatcher watcher(QStringLiteral("новый"));
            QTest::mouseDClick(commentBox(dialog)->viewport(), Qt::LeftButton);
            seen = watcher.seen();
        }
        button(dialog, "CmdOK")->click();
    });
    action("Editak")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(listItems(), QStringList{"роутер"}, 5000);
    ASSERT_EQ(seen.size(), 1);
    // The caption joins the section, the typed name and the comment's title with backslashes,
    // using the name as typed before it was stored.
    EXPECT_EQ(seen[0].caption, "Редактирование: Дом\\роутер\\Заметка");
    EXPECT_EQ(seen[0].text, "старый");
    EXPECT_EQ(recordsOnDisk(), QStringList{record({"Дом", "роутер", "", "", "", "", "новый", "", "",
                                                   "", "", "", "Заметка"})});
}

TEST_F(AccountEditorTest, EnterTwiceOpensOneEditorAndNoneOpensOverIt) {
    start({record({"Дом", "wifi", "admin"})});
    // The window's timer named ModalTmr must exist, since the test waits on it to tell when a
    // queued editor request has been handled.
    auto* timer = m_window->findChild<QTimer*>(QStringLiteral("ModalTmr"));
    ASSERT_NE(timer, nullptr);
    int opened = 0;
    bool onlyOne = false;
    onNextModal([&](QDialog* dialog) {
        ++opened;
        // Asked again while the editor is open: the request comes and goes without a second one.
        action("Editak")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 5000);
        onlyOne = QApplication::activeModalWidget() == dialog;
        valueBox(dialog, 1)->setText("root");
        button(dialog, "CmdOK")->click();
    });
    // Two requests in a row still open exactly one editor, and no modal is left once it closes.
    action("Editak")->trigger();
    action("Editak")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(opened == 1 && !timer->isActive(), 5000);
    EXPECT_TRUE(onlyOne);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(recordsOnDisk(), QStringList{record({"Дом", "wifi", "root"})});
}

TEST_F(AccountEditorTest, AnEditThatChangesNothingKeepsTheRecordByteForByte) {
    // The comment already ends its lines with CR LF; the second record uses bare LF. OK without
    // edits must keep both records as they are.
    const QString stored = record(
        {"Дом", "wifi", "admin", "pw", "", "", "раз\r\nдва\r\n", "", "", "", "", "", "Заметка"});
    const QString bareLineFeeds = record({"Дом", "роутер", "", "", "", "", "a\nb"});
    start({stored, bareLineFeeds});
    for (const int row : {0, 1}) {
        list()->setCurrentRow(row);
        onNextModal([](QDialog* dialog) { button(dialog, "CmdOK")->click(); });
        action("Editak")->trigger();
        // Each pass waits until the timer has stopped and no modal is open, so the next row is not
        // edited while the last editor is still open.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<QTimer*>("ModalTmr")->isActive() &&
                                     !QApplication::activeModalWidget(),
                                 5000);
    }
    EXPECT_EQ(recordsOnDisk(), QStringList({stored, bareLineFeeds}));

    // A comment typed anew ends its lines as the note viewer stores them.
    list()->setCurrentRow(1);
    // Only a comment that is typed again is converted to CR LF line ends.
    onNextModal([](QDialog* dialog) {
        commentBox(dialog)->setPlainText("one\ntwo");
        button(dialog, "CmdOK")->click();
    });
    action("Editak")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(recordsOnDisk().value(1),
                              record({"Дом", "роутер", "", "", "", "", "one\r\ntwo"}), 5000);
}

// Characters with codes 1 to 3 are dropped from the name, the titles and the comment before
// storing, so the rest of the text joins up.
TEST_F(AccountEditorTest, TheBasesSeparatorsNeverReachAStoredValue) {
    start({record({"Дом", "wifi"})});
    onNextModal([](QDialog* dialog) {
        valueBox(dialog, 0)->setText(QString::fromUtf8("Я\x01ндекс"));
        titleBox(dialog, 1)->setText(QString::fromUtf8("Имя\x02"));
        commentBox(dialog)->setPlainText(QString::fromUtf8("до\x01после\x03хвост"));
        button(dialog, "CmdOK")->click();
    });
    action("addakk")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(listItems(), QStringList({"wifi", "Яндекс"}), 5000);
    EXPECT_EQ(recordsOnDisk(),
              QStringList({record({"Дом", "wifi"}),
                           record({"Дом", "Яндекс", "", "", "", "", "допослехвост", "", "Имя"})}));

    // The same in the main window's title boxes and in the section editor.
    title(1)->setText(QString::fromUtf8("Вход\x03"));
    // The section editor drops them too, and the title typed in the main window is stored on the
    // current record.
    typeAndConfirm("addraz", QString::fromUtf8("Бан\x01к"));
    EXPECT_EQ(recordsOnDisk(),
              QStringList({record({"Дом", "wifi"}),
                           record({"Дом", "Яндекс", "", "", "", "", "допослехвост", "", "Вход"}),
                           record({"Банк"})}));
}

}  // namespace
}  // namespace vaultrix::test
