#include <gtest/gtest.h>

#include <QStringList>

#include "QtPrinters.h"
#include "search/FindHits.h"

using vaultrix::search::findHits;
using vaultrix::search::MatchOptions;
using vaultrix::search::resultLine;
using vaultrix::storage::RecordList;

namespace {

// A stored record: the section, then whatever fields are given, padded to all thirteen.
QString record(QStringList fields) {
    while (fields.size() < 13) fields.append(QString());
    return fields.join(QChar(1));
}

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
