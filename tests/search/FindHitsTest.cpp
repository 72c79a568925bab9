#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "Bases.h"
#include "QtPrinters.h"
#include "search/FindHits.h"

using vaultrix::search::findHits;
using vaultrix::search::MatchOptions;
using vaultrix::search::resultLine;
using vaultrix::storage::RecordList;
using vaultrix::test::record;

namespace {

TEST(FindHitsTest, SearchesTheAccountFieldsAndTheAccountNameTitleOnly) {
    const RecordList records({
        record({"Секретный раздел", "Почта", "ivan"}),
        record({"Web", "Форум", "", "", "", "", "", "", "Логин-секрет"}),
        record({"Web", "Банк", "", "", "", "", "", "Секретный вход"}),
        record({"Web", "Блог", "", "", "", "", "заметка: секретно"}),
        record({"Секреты"}),  // a section placeholder
    });
    const auto found = [&](const QString& text) {
        return findHits(records, text, MatchOptions{}).hits();
    };
    EXPECT_EQ(found("Секретный раздел"), std::vector<qsizetype>{});  // section names only
    EXPECT_EQ(found("Логин-секрет"), std::vector<qsizetype>{});      // the login's own title
    EXPECT_EQ(found("секретный вход"), std::vector<qsizetype>{2});   // the account name's title
    EXPECT_EQ(found("секрет"), (std::vector<qsizetype>{2, 3}));
}

TEST(FindHitsTest, PlaceholdersAreNeverHits) {
    // A placeholder's haystack is separators only; a text of separators would otherwise find it.
    const QString separators(3, QChar(1));
    const RecordList records({record({"Пустой"}), record({"Web", "Форум"})});
    EXPECT_EQ(findHits(records, separators, MatchOptions{}).hits(), std::vector<qsizetype>{1});
}

TEST(FindHitsTest, EachRecordCountsOnceAndHitsComeInTextOrder) {
    QStringList texts;
    for (int i = 0; i < 14; ++i) {
        // Records 4 and 9 lack the word; every other one holds it in several fields.
        const QString word = (i == 4 || i == 9) ? "другое" : "ключ";
        texts.append(record({"S", QString("A%1").arg(i), word, word, "", "", word + " и " + word}));
    }
    auto walk = findHits(RecordList(texts), "КЛЮЧ", {.caseSensitive = false, .wholeWord = true});
    EXPECT_EQ(walk.hits(), (std::vector<qsizetype>{0, 1, 10, 11, 12, 13, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(walk.count(), 12);
    EXPECT_EQ(walk.current(), 0);
    EXPECT_EQ(resultLine(walk.count()), "Найдено 12 совпадений");
    EXPECT_EQ(resultLine(0), "Найдено 0 совпадений");
}

TEST(FindHitsTest, EmptyTextFindsNothing) {
    const RecordList records({record({"S", "A", "x"})});
    EXPECT_TRUE(findHits(records, "", MatchOptions{}).isEmpty());
}

}  // namespace

namespace {

// The walk of a search names records by number: every kind of change to the records, the whole
// list put in another's place included, makes it one to start again.
TEST(FindHitsTest, AnyChangeToTheRecordsMakesTheWalkStale) {
    const QString titles = "Аккаунт|Логин|Пароль|Web|E-mail|Комментарий";
    const std::vector<std::pair<const char*, std::function<void(RecordList&)>>> changes = {
        {"add section", [](RecordList& r) { r.addSection("Новый"); }},
        {"rename section", [](RecordList& r) { r.renameSection(u"A", "Z"); }},
        {"add account",
         [&](RecordList& r) {
             r.addAccount("A", {{"z"}, {}}, titles);
         }},
        {"edit account",
         [&](RecordList& r) {
             r.editAccount(0, {{"x1", "key"}, {}}, titles);
         }},
        {"move account", [](RecordList& r) { r.moveAccount(1, "B"); }},
        {"swap records", [](RecordList& r) { r.swapRecords(0, 1); }},
        {"delete account", [](RecordList& r) { r.deleteAccount(0); }},
        {"delete section", [](RecordList& r) { r.deleteSection(u"B"); }},
        {"replace the list", [](RecordList& r) { r = RecordList(r.records()); }},
    };
    for (const auto& [name, change] : changes) {
        RecordList records(
            {record({"A", "x1", "key"}), record({"A", "x2", "key"}), record({"B", "y", "key"})});
        const auto walk = findHits(records, "key", MatchOptions{});
        EXPECT_FALSE(walk.isStale(records.revision())) << name;
        change(records);
        EXPECT_TRUE(walk.isStale(records.revision())) << name;
    }
}

}  // namespace
