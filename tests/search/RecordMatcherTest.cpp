#include <gtest/gtest.h>

#include <QString>

#include "QtPrinters.h"
#include "search/Haystack.h"
#include "search/RecordMatcher.h"

using vaultrix::search::MatchOptions;
using vaultrix::search::recordHaystack;
using vaultrix::search::RecordMatcher;

namespace {

const QString S(QChar(1));  // the field separator

QString haystackOf(const QString& record) {
    QString padded;
    return recordHaystack(record, padded).toString();
}

TEST(HaystackTest, TakesAccountNameToItsOwnTitleEachClosedBySeparator) {
    const struct {
        const char* name;
        QString record, haystack;
    } cases[] = {
        {"whole record: section and the last five titles are left out",
         "Sec" + S + "acc" + S + "log" + S + "pw" + S + "web" + S + "mail" + S + "line1\r\nline2" +
             S + "AccTitle" + S + "LogTitle" + S + "t3" + S + "t4" + S + "t5" + S + "t6",
         "acc" + S + "log" + S + "pw" + S + "web" + S + "mail" + S + "line1\r\nline2" + S +
             "AccTitle" + S},
        {"empty own title still closed by its separator",
         "Sec" + S + "acc" + S + S + S + S + S + S + S + S + S + S + S + "x",
         "acc" + S + S + S + S + S + S + S},
        {"short record padded with the missing separators", "Sec" + S + "acc" + S + "log",
         "acc" + S + "log" + S + S + S + S + S + S},
        {"seven fields without the closing separator",
         "Sec" + S + "1" + S + "2" + S + "3" + S + "4" + S + "5" + S + "6" + S + "7",
         "1" + S + "2" + S + "3" + S + "4" + S + "5" + S + "6" + S + "7" + S},
        {"section name only", "Sec", QString(7, QChar(1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(haystackOf(c.record), c.haystack);
    }
}

TEST(HaystackTest, PaddingOfOneRecordDoesNotLeakIntoTheNext) {
    QString padded;
    EXPECT_EQ(recordHaystack(QString("Sec" + S + "short"), padded).toString(),
              "short" + QString(7, QChar(1)));
    const QString whole = "Sec" + S + "a" + S + "b" + S + "c" + S + "d" + S + "e" + S + "f" + S +
                          "g" + S + "h" + S + S + S + S + S;
    EXPECT_EQ(recordHaystack(whole, padded).toString(),
              "a" + S + "b" + S + "c" + S + "d" + S + "e" + S + "f" + S + "g" + S);
}

struct RuleCase {
    const char* name;
    QString haystack, text;
    bool found;
};

void checkRule(MatchOptions options, std::initializer_list<RuleCase> cases) {
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecordMatcher(c.text, options).matches(c.haystack), c.found)
            << c.haystack.toStdString() << " / " << c.text.toStdString();
    }
}

TEST(RecordMatcherTest, SubstringIgnoringLetterCase) {
    checkRule({.caseSensitive = false, .wholeWord = false},
              {
                  {"latin, other case", "Gmail" + S + "Ivan" + S, "MAIL", true},
                  {"cyrillic, other case", "Почта" + S + "иван" + S, "пОЧТ", true},
                  {"yo in capitals", "ЁЛКА" + S, "ёлка", true},
                  {"greek final sigma folds like sigma", "ΣΑΣ" + S, "σας", true},
                  {"outside the basic plane", "x𐐀y" + S, "𐐨Y", true},
                  {"across a line break", "a" + S + "x\r\ny" + S, "x\r\ny", true},
                  {"text kept as typed, trailing space", "mail" + S, "mail ", false},
                  {"absent", "Почта" + S + "иван" + S, "пароль", false},
              });
}

TEST(RecordMatcherTest, SubstringWithLetterCase) {
    checkRule({.caseSensitive = true, .wholeWord = false},
              {
                  {"latin, same case", "Gmail" + S, "mail", true},
                  {"latin, other case", "Gmail" + S, "MAIL", false},
                  {"cyrillic, same case", "Почта" + S, "очт", true},
                  {"cyrillic, other case", "Почта" + S, "почта", false},
              });
}

TEST(RecordMatcherTest, WholeWordWithLetterCase) {
    checkRule({.caseSensitive = true, .wholeWord = true},
              {
                  {"start, then a space", "ivan petrov" + S, "ivan", true},
                  {"start, then the separator", "ivan" + S + "x" + S, "ivan", true},
                  {"leading space, then CR", " ivan\r\nx" + S, "ivan", true},
                  {"between spaces", "my ivan box" + S, "ivan", true},
                  {"space before, separator after", "a" + S + "to ivan" + S, "ivan", true},
                  {"alone in a field", "a" + S + "иван" + S, "иван", true},
                  {"separator before, space after", "a" + S + "иван петров" + S, "иван", true},
                  {"a comment line of its own", "a" + S + "x\r\nиван\r\ny" + S, "иван", true},
                  {"phrase with a space inside", "a" + S + "иван петров" + S, "иван петров", true},
                  {"a later occurrence stands alone", "a" + S + "иванов иван" + S, "иван", true},
                  {"other case", "a" + S + "Иван" + S, "иван", false},
                  {"part of a longer word", "a" + S + "иванов" + S, "иван", false},
                  {"followed by a comma", "a" + S + "иван, петров" + S, "иван", false},
                  {"bounded by tabs", "a" + S + "x\tиван\ty" + S, "иван", false},
                  {"first comment line", "a" + S + "иван\r\nx" + S, "иван", false},
                  {"start of a later comment line, then a space", "a" + S + "x\r\nиван y" + S,
                   "иван", false},
                  {"last comment line", "a" + S + "x\r\nиван" + S, "иван", false},
                  {"lone line feeds", "a" + S + "x\nиван\ny" + S, "иван", false},
                  {"space then CR, not at the start", "a" + S + "x иван\r\n" + S, "иван", false},
              });
}

TEST(RecordMatcherTest, WholeWordIgnoringLetterCase) {
    checkRule(
        {.caseSensitive = false, .wholeWord = true},
        {
            {"lower-case word, alone in the login in capitals", "Acc" + S + "ИВАН" + S, "иван",
             true},
            {"at the start, other case", "IVAN Petrov" + S, "ivan", true},
            {"leading space, then CR, other case", " Ёж\r\n" + S, "ёЖ", true},
            {"comment line of its own, other case", "a" + S + "x\r\nMail\r\ny" + S, "MAIL", true},
            {"between spaces, other case", "a" + S + "моя ПОЧТА тут" + S, "почта", true},
            {"still not part of a word", "a" + S + "ПОЧТАЛЬОН" + S, "почта", false},
            {"still not before a comma", "a" + S + "Ivan, Petrov" + S, "ivan", false},
        });
}

TEST(RecordMatcherTest, EmptyTextMatchesNothing) {
    for (const bool wholeWord : {false, true}) {
        for (const bool caseSensitive : {false, true}) {
            EXPECT_FALSE(RecordMatcher("", {caseSensitive, wholeWord}).matches("a b" + S));
        }
    }
}

}  // namespace
