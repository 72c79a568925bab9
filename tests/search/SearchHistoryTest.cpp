/*
 * Checks the search history by example. remember() keeps each distinct non-empty text once, in the
 * order first seen. completionFor() offers the oldest remembered entry that begins with the typed
 * text and is longer than it. keyInvitesCompletion() decides from a key and its modifiers whether
 * completion should be tried at all.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "search/SearchHistory.h"

using vaultrix::search::keyInvitesCompletion;
using vaultrix::search::SearchHistory;

namespace {

TEST(SearchHistoryTest, KeepsEachTextOnceOldestFirstLetterCaseCounting) {
    SearchHistory history;
    // The second "почта" and the later "Mail" are dropped, and so is the empty text. "mail" and
    // "почта " with its trailing blank stay as entries of their own, so texts are compared
    // exactly, case and blanks included.
    for (const QString& text : QStringList{"почта", "Mail", "почта", "mail", "", "Mail", "почта "})
        history.remember(text);
    EXPECT_EQ(history.entries(), (QStringList{"почта", "Mail", "mail", "почта "}));
}

TEST(SearchHistoryTest, ShortTypedTextCompletesToTheOldestLongerEntry) {
    SearchHistory history;
    // " x" is the last entry, so the blank typed text " " could reach it by prefix alone; the
    // cases show that blank text still gets no completion.
    for (const QString& text :
         QStringList{"abc", "почтовый ящик", "mail.ru", "mailbox", "Пароль", " x"})
        history.remember(text);
    const struct {
        QString typed;
        std::optional<QString> completion;
    } cases[] = {
        {"поч", "почтовый ящик"},
        {"m", "mail.ru"},          // the oldest of two that fit
        {"mailb", "mailbox"},      // five characters still complete
        {"mailbo", std::nullopt},  // six do not
        {"abc", std::nullopt},     // an entry no longer than the text adds nothing
        {"ab", "abc"},
        {"MAIL", std::nullopt},  // letter case counts
        {"пароль", std::nullopt},
        {"ail", std::nullopt},  // only beginnings complete
        {"", std::nullopt},
        {" ", std::nullopt},  // blank, though " x" begins with it
    };
    for (const auto& c : cases) {
        // Every case runs against the same history built above. "mailbo" gets nothing although
        // "mailbox" is longer, so the nullopt comes from the length of the typed text, not from a
        // lack of a fitting entry.
        EXPECT_EQ(history.completionFor(c.typed), c.completion) << c.typed;
    }
}

TEST(SearchHistoryTest, EditingKeysAndShiftAloneDoNotComplete) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        // Shift with a letter alone does not complete, but Shift with Control does. Return, keypad
        // Enter, Backspace, Space and Delete never complete.
        bool completes;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, true},
        {0x0431, Qt::NoModifier, true},  // a Cyrillic letter
        {Qt::Key_A, Qt::ShiftModifier, false},
        {Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, true},
        {Qt::Key_Return, Qt::NoModifier, false},
        {Qt::Key_Enter, Qt::KeypadModifier, false},
        {Qt::Key_Backspace, Qt::NoModifier, false},
        {Qt::Key_Space, Qt::NoModifier, false},
        {Qt::Key_Delete, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyInvitesCompletion(c.key, c.modifiers), c.completes) << c.key;
    }
}

}  // namespace
