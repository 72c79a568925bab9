#include <gtest/gtest.h>

#include "storage/MasterPasswordRule.h"
#include "storage/TextCodec.h"

namespace vaultrix::storage {
namespace {

// One rule for every place a master password is set: the settings window and the terminal.
TEST(MasterPasswordRuleTest, RefusesPasswordsTheBaseCouldNotTellApart) {
    struct Case {
        const char* password;
        QStringView code;
        const char* lacking;  // what the refusal names, "" for a short TwoFish key
        bool refused;
    };
    const Case cases[] = {
        // TwoFish counts the code page bytes its key is made of, not UTF-16 units.
        {"abcd", u"tf", "", true},
        {"abcde", u"tf", "", false},
        {"\U0001F600\U0001F600\U0001F600", u"tf", "\U0001F600", true},
        {"abcd", u"rc", "", false},
        {"", u"tf", "", false},
        // Every cipher keys on the code page bytes; each lacking character is named once.
        {"日本語のパスワード", u"rc", "日本語のパスワード", true},
        {"café-été", u"bf", "é", true},
        {"пароль №1 «€» ‰", u"rd", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        const QString refusal = masterPasswordRefusal(c.code, QString::fromUtf8(c.password));
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << refusal.toStdString();
        EXPECT_EQ(charactersOutsideCodePage(QString::fromUtf8(c.password)),
                  QString::fromUtf8(c.lacking));
    }
    EXPECT_TRUE(masterPasswordRefusal(u"tf", "abc").contains(u"TwoFish"));
    EXPECT_TRUE(masterPasswordRefusal(u"rc", "café").contains(u"é"));
}

}  // namespace
}  // namespace vaultrix::storage
