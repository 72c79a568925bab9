#include <gtest/gtest.h>

#include "CharacterSets.h"
#include "QtPrinters.h"
#include "generator/Gener.h"

using namespace vaultrix::generator;
using namespace vaultrix::test;

namespace {

const QString kExclusionsText =
    "Невозможно выполнить, не хватает символов!\r\nУберите часть символов из окна исключений.";

struct MaskCase {
    const char* name;
    QString mask;
    QString exclude;
    QStringList positions;  // the characters allowed at each position of the result
    int failures;
};

TEST(GenerateByMask, MakesEachPositionFromItsClassAndCopiesLiterals) {
    const QString specials = specialCharacters();
    const MaskCase cases[] = {
        {"the example",
         "RRR_rrr-555_****_Щщ",
         "",
         {kCapitals, kCapitals, kCapitals, "_", kSmall, kSmall, kSmall, "-", kDigitChars,
          kDigitChars, kDigitChars, "_", specials, specials, specials, specials, "_", kRussianCaps,
          kRussianSmall},
         0},
        {"the letter only picks the class",
         "QZЁж9",
         "",
         {kCapitals, kCapitals, kRussianCaps, kRussianSmall, kDigitChars},
         0},
        {"a space is literal", "a a", "", {kSmall, " ", kSmall}, 0},
        {"characters of no class make nothing",
         QString("Éé\tі") + QChar(0x2116) + "5",
         "",
         {kDigitChars},
         0},
        {"exclusions narrow a class",
         "r*",
         "qwertyuiopasdfghjklzxcv" + specials.mid(1),
         {"bnm", "`"},
         0},
        {"literals ignore the exclusions", "@5", "@0123456789", {"@"}, 1},
        {"the other positions are still made", "5R-5", "0123456789", {kCapitals, "-"}, 2},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int run = 0; run < 20; ++run) {
            const GenerationResult result = GenerateByMask(c.mask, c.exclude);
            ASSERT_EQ(result.password.size(), c.positions.size()) << result.password;
            for (qsizetype i = 0; i < c.positions.size(); ++i)
                ASSERT_TRUE(c.positions[i].contains(result.password[i]))
                    << "position " << i << " of " << result.password;
            ASSERT_EQ(result.failures.size(), c.failures);
            for (const UserMessage& failure : result.failures) {
                EXPECT_EQ(failure.text, kExclusionsText);
                EXPECT_EQ(failure.title, QString("Ошибка генерации"));
                EXPECT_EQ(failure.icon, MessageIcon::Exclamation);
            }
        }
    }
}

TEST(GenerateByMask, RepeatsBetweenPositionsAreAllowed) {
    // Two digit positions with one digit left must give it twice.
    EXPECT_EQ(GenerateByMask(u"55", u"012345678").password, QString("99"));
}

}  // namespace
