/*
 * Tests drive the search window seekf as a user would, finding its widgets by object name: the
 * search text goes into Text1, Command1 is clicked, and the outcome is read from Label1 and from
 * the record indices the window asks to show. The fixture builds the window over an AppState
 * holding the given records and a SearchHistory kept across the test. One callback collects each
 * shown index in m_shown; another tells the window whether other windows are open. The window is
 * held through a QPointer, since it may delete itself.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "Bases.h"
#include "QtPrinters.h"
#include "search/SearchHistory.h"
#include "storage/AppState.h"
#include "ui/search/seekf.h"

namespace vaultrix::test {
namespace {

class SeekfTest : public ::testing::Test {
protected:
    // Must run before any widget lookup; it replaces the records and builds a window with no
    // parent, which the fixture then owns.
    void create(const QStringList& records) {
        m_state.RecordList = storage::RecordList(records);
        m_window = new ui::seekf(
            m_state, m_history, [this](qsizetype shown) { m_shown << shown; },
            [this] { return m_othersOpen; }, nullptr);
    }
    // When the window has already deleted itself the QPointer is null, so this deletes a null
    // pointer and does nothing.
    void TearDown() override { delete m_window.data(); }

    // A missing widget is reported as a non-fatal failure naming it, and null is returned.
    template <typename T>
    T* child(const QString& name) const {
        T* found = m_window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* text() const { return child<QLineEdit>(QStringLiteral("Text1")); }
    QPushButton* button() const { return child<QPushButton>(QStringLiteral("Command1")); }
    QLabel* result() const { return child<QLabel>(QStringLiteral("Label1")); }

    // The first click searches; once there are hits the same button steps to the next one.
    void searchFor(const QString& typed) {
        text()->setText(typed);
        button()->click();
    }

    storage::AppState m_state;
    search::SearchHistory m_history;
    QList<qsizetype> m_shown;
    bool m_othersOpen = false;
    QPointer<ui::seekf> m_window;
};

// Twelve records carry "банк" in their seventh field, and the search ignores case. The search
// click shows index 0, and the twelve further clicks show the rest in the order their numbers sort
// as text (0, 1, 10, 11, 2 ... 9) and then wrap back to 0, thirteen shows in all.
TEST_F(SeekfTest, NextWalksTheHitsInTextOrderAndWrapsAround) {
    QStringList records;
    for (int i = 0; i < 12; ++i)
        records << record({"S", QStringLiteral("acc%1").arg(i), "x", "", "", "", "банк"});
    create(records);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Поиск - Vaultrix"));
    searchFor(QStringLiteral("БАНК"));
    EXPECT_EQ(result()->text(), QStringLiteral("Найдено 12 совпадений"));
    EXPECT_EQ(result()->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(button()->text(), QStringLiteral("Далее"));
    for (int i = 0; i < 12; ++i) button()->click();
    EXPECT_EQ(m_shown, (QList<qsizetype>{0, 1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
}

// Check1 makes the case count: "Почта" then no longer matches, leaving records 1 and 2. Ticking a
// box hides the result and turns the button back to "Найти", so a new search is needed.
TEST_F(SeekfTest, TheCheckBoxesChooseCaseAndWholeWordsAndEndTheWalk) {
    create({record({"S", "a", "Почта"}), record({"S", "b", "почтальон"}),
            record({"S", "c", "x", "", "", "", "моя почта, дом"})});
    searchFor(QStringLiteral("почта"));
    EXPECT_EQ(m_window->hits().count(), 3);

    child<QCheckBox>(QStringLiteral("Check1"))->click();
    EXPECT_TRUE(result()->isHidden());
    EXPECT_EQ(button()->text(), QStringLiteral("Найти"));
    button()->click();
    EXPECT_EQ(m_window->hits().hits(), (std::vector<qsizetype>{1, 2}));

    child<QCheckBox>(QStringLiteral("Check1"))->click();
    child<QCheckBox>(QStringLiteral("Check2"))->click();
    button()->click();
    // A whole word stands between spaces or field separators; a comma bounds nothing.
    EXPECT_EQ(m_window->hits().hits(), (std::vector<qsizetype>{0}));
    EXPECT_EQ(button()->text(), QStringLiteral("Найти"));
}

// The only field holding "Работа" is the section name, so nothing is found, the count is shown in
// red and no record is shown.
TEST_F(SeekfTest, NoHitIsSaidInRedAndTheSectionNameIsNotSearched) {
    create({record({"Работа", "a", "me"})});
    searchFor(QStringLiteral("Работа"));
    EXPECT_EQ(result()->text(), QStringLiteral("Найдено 0 совпадений"));
    EXPECT_EQ(result()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(m_shown.isEmpty());
}

// A search adds its text to the history; typing a shorter start of it fills in the rest and
// selects the part that was added.
TEST_F(SeekfTest, AShortTextIsCompletedFromTheHistoryOfTheRun) {
    create({record({"S", "a", "me"})});
    searchFor(QStringLiteral("github"));
    text()->clear();
    QTest::keyClicks(text(), QStringLiteral("git"));
    EXPECT_EQ(text()->text(), QStringLiteral("github"));
    EXPECT_EQ(text()->selectedText(), QStringLiteral("hub"));

    // Six letters are meant in full.
    text()->clear();
    searchFor(QStringLiteral("gitlab"));
    text()->clear();
    QTest::keyClicks(text(), QStringLiteral("gitla"));
    EXPECT_EQ(text()->text(), QStringLiteral("gitlab"));
    text()->setText(QStringLiteral("gitlab"));
    QTest::keyClicks(text(), QStringLiteral("x"));
    EXPECT_EQ(text()->text(), QStringLiteral("gitlabx"));
}

// The test never closes the window: it must notice the callback by itself, close and delete
// itself, which QTRY waits up to five seconds to see.
TEST_F(SeekfTest, AnotherWindowOpeningClosesTheSearch) {
    create({record({"S", "a", "me"})});
    m_window->show();
    m_othersOpen = true;
    QTRY_VERIFY_WITH_TIMEOUT(m_window.isNull(), 5000);
}

TEST_F(SeekfTest, AChangeToTheRecordsStartsTheWalkAgain) {
    create({record({"S", "a", "банк"}), record({"S", "b", "банк"}), record({"S", "c", "банк"})});
    searchFor(QStringLiteral("банк"));
    ASSERT_EQ(button()->text(), QStringLiteral("Далее"));
    // The second hit is deleted meanwhile: its number now names the third account.
    m_state.RecordList.deleteAccount(1);
    button()->click();
    // The click after the change searches anew instead of stepping, so index 0 is shown again and
    // the count drops to 2.
    EXPECT_EQ(m_shown, (QList<qsizetype>{0, 0}));
    EXPECT_EQ(result()->text(), QStringLiteral("Найдено 2 совпадений"));
    button()->click();
    EXPECT_EQ(m_shown, (QList<qsizetype>{0, 0, 1}));
}

}  // namespace
}  // namespace vaultrix::test
