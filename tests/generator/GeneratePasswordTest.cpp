#include <gtest/gtest.h>

#include <cmath>

#include "CharacterSets.h"
#include "QtPrinters.h"
#include "generator/Gener.h"

using namespace vaultrix::generator;
using namespace vaultrix::test;

namespace {

const QString kNoConditionsText = "Не заданы условия генерации";
const QString kExclusionsText =
    "Невозможно выполнить, не хватает символов!\r\nУберите часть символов из окна исключений.";
const QString kRepeatsText =
    "Невозможно выполнить, не хватает символов!\r\nРазрешите повторы символов или уменьшите "
    "длину \r\nпароля до количества имеющихся символов.";

GenerationSettings make(const QString& upper, const QString& lower, const QString& digits,
                        const QString& noRepeats, const QString& length,
                        const QString& include = {}, const QString& exclude = {}) {
    return {upper, lower, digits, noRepeats, length, include, exclude, {}};
}

// Every character the settings produced over many long passwords: with ten passwords of 999
// characters, a pool member of even 1/100 odds is missed with a chance far below 1e-40.
QSet<QChar> charactersSeen(const GenerationSettings& settings) {
    QSet<QChar> seen;
    for (int i = 0; i < 10; ++i) {
        const GenerationResult result = GeneratePassword(settings);
        EXPECT_TRUE(result.ok());
        EXPECT_EQ(result.password.size(), settings.length.toInt());
        seen.unite(charSet(result.password));
    }
    return seen;
}

struct PoolCase {
    const char* name;
    GenerationSettings settings;
    QString expected;
};

TEST(GeneratePassword, DrawsFromThePoolOfTheSwitchesAndListsMinusTheExclusions) {
    const PoolCase cases[] = {
        {"capitals", make("1", "0", "0", "0", "999"), kCapitals},
        {"small and digits", make("0", "1", "1", "0", "999"), kSmall + kDigitChars},
        {"all with include", make("1", "1", "1", "0", "999", "Жё"),
         kCapitals + kSmall + kDigitChars + "Жё"},
        {"include only", make("0", "0", "0", "0", "999", "ab"), "ab"},
        {"flags other than 1 are off", make("yes", "", "on", "0", "999", "xy"), "xy"},
        {"small excluded, capital kept", make("1", "1", "0", "0", "999", "", "abc"),
         kCapitals + kSmall.mid(3)},
        {"exclusion list longer than the pool", make("0", "0", "1", "0", "999", "", "abcdefghij0"),
         "123456789"},
        {"every copy of an excluded character goes", make("0", "0", "0", "0", "999", "aabbc", "b"),
         "ac"},
    };
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(charactersSeen(c.settings), charSet(c.expected));
    }
}

struct FailureCase {
    const char* name;
    GenerationSettings settings;
    QString text;
    MessageIcon icon;
};

TEST(GeneratePassword, ReportsEachFailureWithItsMessageAndAnEmptyPassword) {
    const FailureCase cases[] = {
        {"no pool at all", make("0", "0", "0", "0", "10"), kNoConditionsText, MessageIcon::Error},
        {"one character", make("0", "0", "0", "0", "10", "x"), kNoConditionsText,
         MessageIcon::Error},
        {"size checked before the exclusions", make("0", "0", "0", "0", "10", "x", "x"),
         kNoConditionsText, MessageIcon::Error},
        {"everything excluded", make("0", "0", "1", "0", "10", "", "9876543210"), kExclusionsText,
         MessageIcon::Exclamation},
        {"exclusions checked before the repeats", make("0", "0", "1", "1", "11", "", "0123456789"),
         kExclusionsText, MessageIcon::Exclamation},
        {"more length than distinct characters", make("0", "0", "1", "1", "11"), kRepeatsText,
         MessageIcon::Exclamation},
        {"duplicates count once", make("0", "0", "0", "1", "2", "aa"), kRepeatsText,
         MessageIcon::Exclamation},
        {"exclusions shrink the distinct count", make("0", "0", "1", "1", "10", "", "5"),
         kRepeatsText, MessageIcon::Exclamation},
        // Damaged stored lengths: no window writes them.
        {"length not a number", make("1", "1", "0", "0", "ten"), kNoConditionsText,
         MessageIcon::Error},
        {"length beyond the longest password", make("1", "1", "0", "0", "1000"), kNoConditionsText,
         MessageIcon::Error},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GenerationResult result = GeneratePassword(c.settings);
        EXPECT_TRUE(result.password.isEmpty());
        ASSERT_EQ(result.failures.size(), 1);
        EXPECT_EQ(result.failures[0].text, c.text);
        EXPECT_EQ(result.failures[0].title, QString("Ошибка генерации"));
        EXPECT_EQ(result.failures[0].icon, c.icon);
    }
}

TEST(GeneratePassword, NoLengthGivesAnEmptyPasswordWithoutAMessage) {
    for (const QString length : {"0", "-5"}) {
        SCOPED_TRACE(length.toStdString());
        const GenerationResult result = GeneratePassword(make("0", "0", "0", "1", length, "aa"));
        EXPECT_TRUE(result.ok());
        EXPECT_TRUE(result.password.isEmpty());
    }
}

TEST(GeneratePassword, NoRepeatsUsesEachCharacterAtMostOnce) {
    for (int i = 0; i < 50; ++i) {
        QString digits = GeneratePassword(make("0", "0", "1", "1", "10")).password;
        std::sort(digits.begin(), digits.end());
        ASSERT_EQ(digits, kDigitChars);

        const QString letters = GeneratePassword(make("1", "1", "1", "1", "62")).password;
        ASSERT_EQ(letters.size(), 62);
        ASSERT_TRUE(allDistinct(letters)) << letters;
    }
    // One character filling nearly the whole pool still leaves room for the other.
    const QString skewed =
        GeneratePassword(make("0", "0", "0", "1", "2", QString(5000, 'a') + "b")).password;
    EXPECT_TRUE(skewed == "ab" || skewed == "ba") << skewed;
}

TEST(GeneratePassword, CharactersOutsideTheBasicPlaneStayWhole) {
    const QString emoji = QString::fromUcs4(U"\U0001F600\U0001F601");
    const GenerationResult result = GeneratePassword(make("0", "0", "0", "1", "2", emoji));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.password.toUcs4().size(), 2);
    EXPECT_TRUE(result.password == emoji ||
                result.password == QString::fromUcs4(U"\U0001F601\U0001F600"));
}

TEST(GeneratePassword, EveryPositionOfThePoolIsEquallyLikely) {
    // Pool "aab": a is at two positions of three, so it comes with odds 2/3, not 1/2.
    constexpr int kPasswords = 30;
    constexpr int kDraws = kPasswords * 999;
    int a = 0;
    for (int i = 0; i < kPasswords; ++i)
        a += int(GeneratePassword(make("0", "0", "0", "0", "999", "aab")).password.count('a'));
    const double expected = kDraws * 2.0 / 3.0;
    const double sigma = std::sqrt(kDraws * (2.0 / 3.0) * (1.0 / 3.0));  // about 82
    EXPECT_LT(std::abs(a - expected), 6 * sigma) << a << " of " << kDraws;
}

TEST(GeneratePassword, AMaskOverridesLengthSwitchesIncludeAndNoRepeats) {
    GenerationSettings settings = make("1", "1", "1", "1", "50", "ЖЖЖ");
    settings.mask = "rr55";
    for (int i = 0; i < 20; ++i) {
        const GenerationResult result = GeneratePassword(settings);
        ASSERT_TRUE(result.ok());
        ASSERT_EQ(result.password.size(), 4);
        EXPECT_TRUE(allIn(result.password.left(2), kSmall)) << result.password;
        EXPECT_TRUE(allIn(result.password.mid(2), kDigitChars)) << result.password;
    }
}

TEST(GeneratePassword, WithoutABaseNoTemplateCanBeAskedFor) {
    const GenerationResult result = GeneratePassword(GenerationSettings{});
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].text, kNoConditionsText);
}

}  // namespace
