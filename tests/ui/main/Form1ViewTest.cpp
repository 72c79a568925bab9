/*
 * Checks how the main window presents a loaded base: the section combo and account list, the
 * value, title and comment boxes, and hidden passwords. It also covers quick edits of titles and
 * comments, reordering, and effects of loading such as the attempt log, the remembered path and
 * the clipboard. Each test sets records and settings slots, calls load or loadShown, then reads
 * the widgets, m_run and the record list in m_state. Watchers answer the modal note window, which
 * runs inside a double click or a load.
 */
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "Form1Fixture.h"
#include "storage/AttemptLog.h"
#include "storage/LastPath.h"

namespace vaultrix::test {
namespace {

// Hidden passwords show this fixed run of twenty stars whatever their length; the six-letter
// "secret" shows all twenty.
const QString kStars(20, u'*');

class Form1ViewTest : public Form1Fixture {};

TEST_F(Form1ViewTest, SectionsDifferingOnlyInCaseAreOneAndKeepTheirFirstSpelling) {
    setRecords({record({"mail", "first"}), record({"Банк", "card"}), record({"Mail", "second"}),
                record({"Archive", "old"})});
    // Sections sort as Archive, mail, Банк, with "Mail" folded into the first-seen "mail", so slot
    // "1" selects mail.
    m_state.SettingsSlots.setValue(storage::Slot::SelectedSection, "1");
    load();

    EXPECT_EQ(comboItems(), m_state.RecordList.sections());
    EXPECT_EQ(comboItems(), (QStringList{"Archive", "mail", "Банк"}));
    EXPECT_EQ(combo()->currentText(), "mail");
    // The accounts of the other spelling are never listed.
    EXPECT_EQ(listItems(), QStringList{"first"});
}

TEST_F(Form1ViewTest, SectionHoldingOnlyItsPlaceholderListsNothingAndLeavesTheFieldsEmpty) {
    // The "Empty" record has only a section, and sorting puts Empty before Work, so slot "0"
    // selects it.
    setRecords({record({"Work", "mail", "me", "pw", "", "", "note"}), record({"Empty"})});
    m_state.SettingsSlots.setValue(storage::Slot::SelectedSection, "0");
    load();

    ASSERT_EQ(combo()->currentText(), "Empty");
    EXPECT_EQ(list()->count(), 0);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(value(k)->text().isEmpty()) << k;
    EXPECT_TRUE(comment()->toPlainText().isEmpty());
    // No account, no current record; and no titles, which would belong to nothing.
    EXPECT_EQ(m_run.CurrentRecord, -1);
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(title(k)->text().isEmpty()) << k;
        EXPECT_TRUE(title(k)->isReadOnly()) << k;
    }
}

struct StoredAccountCase {
    const char* name;
    const char* slot3;
    int row;
    const char* shownAccount;
};

class StoredAccountTest : public Form1Fixture,
                          public ::testing::WithParamInterface<StoredAccountCase> {};

TEST_P(StoredAccountTest, LoadingShowsTheStoredAccount) {
    setRecords({record({"S", "alpha", "a-login"}), record({"T", "other"}),
                record({"S", "beta", "b-login"})});
    m_state.SettingsSlots.setValue(storage::Slot::SelectedSection, "0");
    // Slot "1" picks the second S account in list order, beta. In the base that is record 2,
    // because the T record sits between them. CurrentRecord points at it, and the slot is
    // rewritten with the row.
    m_state.SettingsSlots.setValue(storage::Slot::SelectedAccount, GetParam().slot3);
    load();

    EXPECT_EQ(list()->currentRow(), GetParam().row);
    EXPECT_EQ(value(0)->text(), GetParam().shownAccount);
    EXPECT_EQ(m_state.RecordList.field(m_run.CurrentRecord, 1), GetParam().shownAccount);
    EXPECT_EQ(m_state.SettingsSlots.value(storage::Slot::SelectedAccount),
              QString::number(GetParam().row));
}

INSTANTIATE_TEST_SUITE_P(Slot3, StoredAccountTest,
                         ::testing::Values(StoredAccountCase{"First", "0", 0, "alpha"},
                                           StoredAccountCase{"Second", "1", 1, "beta"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1ViewTest, HiddenPasswordsShowStarsExceptUnderATitleEndingInTwoDashes) {
    // The second record's password title, at field 9, ends in two dashes, so its password shows
    // even with HidePasswords on. An empty password stays empty rather than turning into stars.
    setRecords({record({"S", "hidden", "", "secret"}),
                record({"S", "exempt", "", "visible", "", "", "", "", "", "Пароль--"}),
                record({"S", "none", "", ""})});
    m_state.SettingsSlots.setValue(storage::Slot::HidePasswords, "1");
    load();

    // The last case returns to row 0 to check that the stars come back after a visible password
    // was shown; the tooltip always matches the shown text.
    const struct {
        int row;
        QString shown;
    } cases[] = {{0, kStars}, {1, "visible"}, {2, ""}, {0, kStars}};
    for (const auto& c : cases) {
        list()->setCurrentRow(c.row);
        EXPECT_EQ(value(2)->text(), c.shown) << c.row;
        EXPECT_EQ(value(2)->toolTip(), c.shown) << c.row;
    }
}

TEST_F(Form1ViewTest, PasswordsAreShownWhenHidingIsOff) {
    setRecords({record({"S", "acc", "", "secret"})});
    m_state.SettingsSlots.setValue(storage::Slot::HidePasswords, "0");
    load();
    EXPECT_EQ(value(2)->text(), "secret");
}

TEST_F(Form1ViewTest, ValueTooltipsStayEmptyWhenTooltipsAreOff) {
    setRecords({record({"S", "acc", "login"})});
    m_state.SettingsSlots.setValue(storage::Slot::ShowTooltips, "0");
    load();
    EXPECT_EQ(value(1)->text(), "login");
    EXPECT_TRUE(value(1)->toolTip().isEmpty());
}

TEST_F(Form1ViewTest, AccountsOfTheSameNameShowTheFirst) {
    // Both records are named "twin"; selecting the second row still shows the first record's login
    // and leaves CurrentRecord at 0.
    setRecords({record({"S", "twin", "first"}), record({"S", "twin", "second"})});
    load();
    list()->setCurrentRow(1);
    EXPECT_EQ(value(1)->text(), "first");
    EXPECT_EQ(m_run.CurrentRecord, 0);
}

TEST_F(Form1ViewTest, ClipboardHoldingAStoredPasswordIsRememberedAsHidden) {
    setRecords({record({"S", "a", "", "one"}), record({"S", "b", "", "two"})});
    m_fake.clipboard().setOutsideText("two");
    load();
    EXPECT_EQ(m_run.HiddenPasswordInClipboard, "two");
}

TEST_F(Form1ViewTest, ClipboardHoldingOtherTextIsNotRemembered) {
    setRecords({record({"S", "a", "", "one"})});
    // Only a whole stored password counts: "on" is a prefix of "one" and is not remembered.
    m_fake.clipboard().setOutsideText("on");
    load();
    EXPECT_TRUE(m_run.HiddenPasswordInClipboard.isEmpty());
}

TEST_F(Form1ViewTest, DefaultTitlesComeFromSlot32AndOwnTitlesWin) {
    setRecords({record({"S", "acc", "", "", "", "", "", "", "Имя входа"})});
    // The slot holds six titles split at "|". The record's own title at field 8 replaces the
    // second one, and the others show as given.
    m_state.SettingsSlots.setValue(storage::Slot::DefaultTitles, "A|B|C|D|E|F");
    load();
    const QStringList expected{"A", "Имя входа", "C", "D", "E", "F"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(title(k)->text(), expected[k]) << k;
}

class QuickEditTest : public Form1Fixture {
protected:
    void SetUp() override {
        setRecords({record({"S", "acc", "me", "secret"})});
        m_state.SettingsSlots.setValue(storage::Slot::HidePasswords, "1");
        load();
        // Reset after loading so that each test sees only the change its own edit makes.
        m_state.BaseChanged = false;
    }
};

TEST_F(QuickEditTest, OwnTextIsStoredAndTheDefaultTitleIsStoredEmpty) {
    // Typing "Логин", the default second title, stores an empty field 8. The differently cased
    // "логин" counts as own text and is stored as typed.
    const struct {
        QString typed;
        QString stored;
    } cases[] = {{"Почта", "Почта"}, {"Логин", ""}, {"логин", "логин"}};
    for (const auto& c : cases) {
        m_state.BaseChanged = false;
        title(1)->setText(c.typed);
        EXPECT_EQ(m_state.RecordList.field(0, 8), c.stored) << c.typed.toStdString();
        EXPECT_TRUE(m_state.BaseChanged);
    }
    // Nothing but the title changed.
    EXPECT_EQ(m_state.RecordList.field(0, 2), "me");
    EXPECT_EQ(m_state.RecordList.field(0, 3), "secret");
}

TEST_F(QuickEditTest, TypedPasswordTitleEndingInTwoDashesShowsThePasswordAtOnce) {
    ASSERT_EQ(value(2)->text(), kStars);
    // Field 9 is the password's title. Once it ends in "--", the box shows the password at once,
    // without reloading.
    title(2)->setText("Пароль--");
    EXPECT_EQ(value(2)->text(), "secret");
    EXPECT_EQ(m_state.RecordList.field(0, 9), "Пароль--");
}

TEST_F(QuickEditTest, TypingIntoTheTitleBoxReachesTheRecord) {
    title(3)->clear();
    // Real keystrokes, not only setText, update field 10.
    QTest::keyClicks(title(3), "Site");
    EXPECT_EQ(m_state.RecordList.field(0, 10), "Site");
}

// The title boxes hold 256 typed characters; a longer stored title is shown and kept whole.
TEST_F(Form1ViewTest, LongTitlesAreShownWholeAndSurviveAQuickEditOfAnotherTitle) {
    const QString longTitle(300, u'Т');
    setRecords({record({"S", "acc", "", "", "", "", "", "", longTitle})});
    load();
    EXPECT_EQ(title(1)->text(), longTitle);

    // Editing title 0 rewrites field 7 only; the 300-character field 8 is not cut to the box's
    // limit.
    title(0)->setText("Сайт");
    EXPECT_EQ(m_state.RecordList.field(0, 7), "Сайт");
    EXPECT_EQ(m_state.RecordList.field(0, 8), longTitle);

    // Typing may shorten the long title but not lengthen it.
    title(1)->setFocus();
    title(1)->end(false);
    QTest::keyClick(title(1), Qt::Key_X);
    EXPECT_EQ(m_state.RecordList.field(0, 8), longTitle);
    // Backspace drops the title to 299 characters, still above 256, so the next X is refused too
    // and field 8 holds 299.
    QTest::keyClick(title(1), Qt::Key_Backspace);
    QTest::keyClick(title(1), Qt::Key_X);
    EXPECT_EQ(m_state.RecordList.field(0, 8), longTitle.left(299));
}

TEST_F(Form1ViewTest, TypingStopsAtTheTitleLimit) {
    setRecords({record({"S", "acc", "", "", "", "", "", "", QString(250, u'a')})});
    load();
    title(1)->setFocus();
    title(1)->end(false);
    QTest::keyClicks(title(1), "bbbbbbbbbb");
    // The 250 stored characters leave room for only 6 of the 10 typed b's before the 256 limit.
    EXPECT_EQ(m_state.RecordList.field(0, 8), QString(250, u'a') + "bbbbbb");
}

// Bases written by other builds may carry fields past the thirteenth; the quick edits keep them.
TEST_F(Form1ViewTest, QuickEditsKeepFieldsBeyondTheThirteenth) {
    // Two more fields, each led by QChar(1), appended after the record's own fields.
    const QString extra = QString(QChar(1)) + "extra 1" + QChar(1) + "extra 2";
    setRecords({record({"S", "acc", "me", "secret", "", "", "comment"}) + extra});
    load();
    title(1)->setText("Почта");
    EXPECT_EQ(m_state.RecordList.field(0, 8), "Почта");
    EXPECT_TRUE(m_state.RecordList.record(0).endsWith(extra));

    const NoteWatcher watcher(QStringLiteral("new comment"));
    // A Ctrl double-click edits the comment through the note window, which the watcher answers
    // with "new comment". Field 6 changes, and the extra fields remain at the end.
    QTest::mouseDClick(comment()->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    ASSERT_EQ(watcher.seen().size(), 1);
    EXPECT_EQ(m_state.RecordList.field(0, 6), "new comment");
    EXPECT_TRUE(m_state.RecordList.record(0).endsWith(extra));
}

TEST_F(Form1ViewTest, ShowingAnAccountIsNotTakenAsATitleEdit) {
    setRecords({record({"S", "own login title", "", "", "", "", "", "", "Мой логин"}),
                record({"S", "own account title", "", "", "", "", "", "X"})});
    load();
    const QStringList before = m_state.RecordList.records();
    // Filling the title boxes for the second account must not write back: its own field 7 "X"
    // shows, field 8 falls back to the default, and no record changes.
    list()->setCurrentRow(1);
    EXPECT_EQ(title(0)->text(), "X");
    EXPECT_EQ(title(1)->text(), "Логин");
    EXPECT_EQ(m_state.RecordList.records(), before);
}

class ReorderTest : public Form1Fixture {
protected:
    void SetUp() override {
        // With the base ordered S/a, T/x, S/b, S/c, section S lists a, b, c at rows 0 to 2, while
        // those records sit at indexes 0, 2 and 3.
        setRecords(
            {record({"S", "a"}), record({"T", "x"}), record({"S", "b"}), record({"S", "c"})});
        load();
        m_before = m_state.RecordList.records();
    }

    void selectThenResetChanged(int row) {
        list()->setCurrentRow(row);
        m_state.BaseChanged = false;
    }

    QStringList m_before;
};

TEST_F(ReorderTest, FirstUpAndLastDownChangeNothing) {
    selectThenResetChanged(0);
    // Row 0 moving up and row 2 moving down are at the list's ends, so neither moves a record or
    // marks the base, and row 2 stays current.
    m_window->MoveAccountUp();
    selectThenResetChanged(2);
    m_window->MoveAccountDown();
    EXPECT_EQ(m_state.RecordList.records(), m_before);
    EXPECT_FALSE(m_state.BaseChanged);
    EXPECT_EQ(list()->currentRow(), 2);
}

TEST_F(ReorderTest, NothingSelectedChangesNothing) {
    list()->setCurrentRow(-1);
    m_state.BaseChanged = false;
    m_window->MoveAccountDown();
    EXPECT_EQ(m_state.RecordList.records(), m_before);
    EXPECT_FALSE(m_state.BaseChanged);
}

TEST_F(ReorderTest, MovingSwapsWholeRecordsAndFollowsTheAccount) {
    // Im(12) moves b up, swapping records 2 and 0 and leaving T/x in place, so b ends at row 0 and
    // record 0. Im(11) moves it down, swapping records 2 and 3, so b ends at row 2 and record 3.
    const struct {
        const char* button;
        QList<int> order;  // the records before, in their new order
        QStringList listed;
        int row;
        qsizetype current;
    } cases[] = {{"Im(12)", {2, 1, 0, 3}, {"b", "a", "c"}, 0, 0},
                 {"Im(11)", {0, 1, 3, 2}, {"a", "c", "b"}, 2, 3}};
    for (const auto& c : cases) {
        // Each case restarts from the original records, since the first case reorders them.
        setRecords(m_before);
        load();
        selectThenResetChanged(1);
        QTest::mouseClick(picture(c.button), Qt::LeftButton);
        QStringList expected;
        for (int index : c.order) expected << m_before[index];
        EXPECT_EQ(m_state.RecordList.records(), expected) << c.button;
        EXPECT_EQ(listItems(), c.listed) << c.button;
        EXPECT_EQ(list()->currentRow(), c.row) << c.button;
        EXPECT_EQ(m_state.SettingsSlots.value(storage::Slot::SelectedAccount),
                  QString::number(c.row))
            << c.button;
        EXPECT_EQ(value(0)->text(), "b") << c.button;
        EXPECT_EQ(m_run.CurrentRecord, c.current) << c.button;
        EXPECT_TRUE(m_state.BaseChanged) << c.button;
    }
}

class CommentViewTest : public Form1Fixture {
protected:
    void SetUp() override {
        // The second comment holds only spaces.
        setRecords({record({"Почта", "box", "", "", "", "", "line one"}),
                    record({"Почта", "blank", "", "", "", "", "   "})});
        load();
    }

    void doubleClickComment(Qt::KeyboardModifiers modifiers) {
        QTest::mouseDClick(comment()->viewport(), Qt::LeftButton, modifiers, QPoint(5, 5));
    }
};

TEST_F(CommentViewTest, DoubleClickShowsTheCommentReadOnly) {
    NoteWatcher watcher(QStringLiteral("typed over"));
    doubleClickComment(Qt::NoModifier);
    ASSERT_EQ(watcher.seen().size(), 1);
    // The caption joins section, account and a fixed word with backslashes. A plain double-click
    // only views, so the watcher's typed text is not stored.
    EXPECT_EQ(watcher.seen()[0].caption, "Просмотр: Почта\\box\\Комментарий");
    EXPECT_EQ(watcher.seen()[0].text, "line one");
    EXPECT_EQ(m_state.RecordList.field(0, 6), "line one");
    EXPECT_EQ(comment()->toPlainText(), "line one");
}

TEST_F(CommentViewTest, CtrlDoubleClickEditsTheComment) {
    m_state.BaseChanged = false;
    NoteWatcher watcher(QStringLiteral("new text"));
    doubleClickComment(Qt::ControlModifier);
    ASSERT_EQ(watcher.seen().size(), 1);
    EXPECT_EQ(watcher.seen()[0].caption, "Редактирование: Почта\\box\\Комментарий");
    EXPECT_EQ(m_state.RecordList.field(0, 6), "new text");
    EXPECT_EQ(m_state.RecordList.field(0, 1), "box");
    EXPECT_EQ(comment()->toPlainText(), "new text");
    EXPECT_TRUE(m_state.BaseChanged);
}

TEST_F(CommentViewTest, BlankCommentOpensNoViewer) {
    list()->setCurrentRow(1);
    NoteWatcher watcher;
    // A viewer runs modally inside the double click: had one opened, it would be seen by now.
    doubleClickComment(Qt::NoModifier);
    // A comment of only spaces counts as blank.
    EXPECT_TRUE(watcher.seen().isEmpty());
}

TEST_F(Form1ViewTest, AttemptLogIsShownOnceWhenSlot19AsksForIt) {
    const struct {
        const char* slot19;
        bool shown;
    } cases[] = {{"0", false}, {"1", true}};
    m_state.BasePath = m_root.filePath("logged.dat");
    const QString dataFolder = m_fake.platform().userStore->stateFolder();
    for (const auto& c : cases) {
        // The log is written again before each load, because the case that shows it also deletes
        // it.
        ASSERT_TRUE(storage::WriteAttemptLog(m_state, dataFolder));
        // With slot "0" the log stays unshown; with "1" it is shown once in the viewer and then
        // removed.
        m_state.SettingsSlots.setValue(storage::Slot::LogFailedAttempts, c.slot19);
        NoteWatcher watcher;
        // The log's viewer runs modally inside loading.
        load();
        ASSERT_EQ(watcher.seen().size(), c.shown ? 1 : 0) << c.slot19;
        if (!c.shown) continue;
        EXPECT_EQ(watcher.seen()[0].caption, "Журнал событий");
        EXPECT_TRUE(watcher.seen()[0].text.startsWith("Были зафиксированы следующие события:\n"));
        EXPECT_TRUE(watcher.seen()[0].text.contains("Пароль: "));
        EXPECT_FALSE(storage::attemptLogExists(m_state, dataFolder));
    }
}

TEST_F(Form1ViewTest, RememberedPathIsRewrittenOnlyWhenOneIsStored) {
    m_state.BasePath = m_root.filePath("base.dat");
    const QString settingsFile = m_fake.platform().userStore->settingsFile();
    load();
    // With no remembered path in the settings file, loading writes none. Once one exists, loading
    // replaces it with the current base path.
    EXPECT_FALSE(storage::hasLastPath(settingsFile));

    ASSERT_TRUE(storage::writeLastPath(settingsFile, "/elsewhere.dat", m_state.ProgramKey));
    load();
    EXPECT_EQ(storage::readLastPath(settingsFile, m_state.ProgramKey), m_state.BasePath);
}

TEST_F(Form1ViewTest, RightPressSelectsTheEntryUnderThePointerOrTheLast) {
    setRecords({record({"S", "a"}), record({"S", "b"}), record({"S", "c"})});
    loadShown();
    QWidget* viewport = list()->viewport();
    const QPoint second = list()->visualItemRect(list()->item(1)).center();
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, second);
    // The press alone selects row 1 and shows b; the popup opens only on release.
    EXPECT_EQ(list()->currentRow(), 1);
    EXPECT_EQ(value(0)->text(), "b");
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, second);
    auto* pop = child<QMenu>("pop");
    EXPECT_TRUE(pop->isVisible());
    pop->close();

    // A press below the last entry, near the viewport's bottom, selects the last row, 2.
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, QPoint(5, viewport->height() - 2));
    EXPECT_EQ(list()->currentRow(), 2);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier,
                        QPoint(5, viewport->height() - 2));
    pop->close();
}

// The pointer moving over `widget` with no button held.
void hover(QWidget* widget, const QPoint& position) {
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move synchronously, so the tooltip is already updated when hover
    // returns.
    QApplication::sendEvent(widget, &move);
}

TEST_F(Form1ViewTest, HoverTooltipIsTheEntryUnderThePointer) {
    setRecords({record({"S", "a rather long account name"}), record({"S", "b"})});
    loadShown();
    QWidget* viewport = list()->viewport();
    hover(viewport, list()->visualItemRect(list()->item(0)).center());
    EXPECT_EQ(list()->toolTip(), "a rather long account name");
    // There is no entry under this point, so the tooltip is cleared.
    hover(viewport, QPoint(5, viewport->height() - 2));
    EXPECT_TRUE(list()->toolTip().isEmpty());
}

TEST_F(Form1ViewTest, DoubleClickOnTheListEditsTheAccount) {
    setRecords({record({"S", "a"})});
    loadShown();
    QAction* editak = action("Editak");
    editak->setEnabled(true);
    int triggered = 0;
    QObject::connect(editak, &QAction::triggered, [&triggered] { ++triggered; });
    // A double-click on the single entry triggers Editak once, the same entry that Enter runs.
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier,
                       list()->visualItemRect(list()->item(0)).center());
    EXPECT_EQ(triggered, 1);
}

}  // namespace
}  // namespace vaultrix::test
