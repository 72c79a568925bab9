#include <gtest/gtest.h>

#include "crypto/Cp1251.h"
#include "crypto/Kode.h"
#include "crypto/Legacy.h"
#include "crypto/RC4.h"

using namespace vaultrix::crypto;

namespace {

CipherContext rc4(std::u16string_view password) { return {password, u"rc", false, u""}; }

TEST(Kode, EmptyTextIsEmptyForEveryCode) {
    for (std::u16string_view code : {u"rc", u"rd", u"bf", u"ds", u"gst", u"sj", u"tea", u"tf"}) {
        const CipherContext context{u"pw", code, false, u""};
        EXPECT_EQ(EncryptText(u"", context), std::string());
        EXPECT_EQ(DecryptText("", context), std::u16string());
    }
}

TEST(Kode, EmptyMasterPasswordMeansTheBuiltInOne) {
    const std::u16string text = u"Раздел\x01Почта";
    EXPECT_EQ(EncryptText(text, rc4(u"")), EncryptText(text, rc4(kBuiltInPassword)));
    EXPECT_EQ(EncryptText(text, rc4(u"")), RC4Crypt(toCp1251(text), "Kiwo"));
    EXPECT_EQ(DecryptText(*EncryptText(text, rc4(u"")), rc4(u"")), text);
}

TEST(Kode, AnUnknownCodeIsReportedNotGuessed) {
    const CipherContext context{u"pw", u"RC", false, u""};  // codes are case-sensitive
    EXPECT_EQ(EncryptText(u"x", context), std::nullopt);
    EXPECT_EQ(DecryptText("x", context), std::nullopt);
    EXPECT_FALSE(isKnownAlgorithm(u"RC"));
    EXPECT_TRUE(isKnownAlgorithm(u"rc"));
}

TEST(Kode, OldFormatUsesTheLegacySchemeWhateverTheCode) {
    const CipherContext context{u"ключ", u"zz", true, u"old base"};
    const std::u16string text = u"Логин: user";
    const auto encrypted = EncryptText(text, context);
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(*encrypted, LegacyEncrypt(text, u"ключ"));
    EXPECT_EQ(DecryptText(*encrypted, context), text);
}

TEST(Legacy, ThreeBytesPerCharacterEachBelow190) {
    const std::u16string text = u"Abc\x01Ёжя";
    const std::string out = LegacyEncrypt(text, u"Kiwo");
    ASSERT_EQ(out.size(), text.size() * 3);
    for (char c : out) EXPECT_LT(std::uint8_t(c), 190);
    EXPECT_EQ(LegacyDecrypt(out, u"Kiwo", false), text);
}

TEST(Legacy, TheKnownDigitsOfOneCharacter) {
    // 'A' (65) XOR 'K' (75) = 10 -> "010"; then each digit plus the key byte.
    const std::string out = LegacyEncrypt(u"A", u"K");
    EXPECT_EQ(out, std::string({char('0' + 75), char('1' + 75), char('0' + 75)}));
}

TEST(Legacy, TheOlderVariantReadsTheDigitsDirectly) {
    // The older writer skipped the shift: its cipher text is the digit text.
    const std::u16string key = u"pw";
    const std::string digits =
        "024"
        "030";  // 'h' ^ 'p' = 24, 'i' ^ 'w' = 30
    EXPECT_EQ(LegacyDecrypt(digits, key, true), u"hi");
    const CipherContext older{key, u"rc", true, u"Base format !!!"};
    EXPECT_EQ(DecryptText(digits, older), u"hi");
}

TEST(Legacy, GroupsThatGiveNoCharacterAreSkipped) {
    // 999 XOR anything stays above 255; "ab" is no number; a short tail still counts.
    EXPECT_EQ(LegacyDecrypt("999"
                            "ab1"
                            "065",
                            u"\x01", true),
              u"@");
    EXPECT_EQ(LegacyDecrypt("065"
                            "66",
                            u"\x01", true),
              u"@C");
}

}  // namespace
