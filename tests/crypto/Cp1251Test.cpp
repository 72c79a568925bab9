#include <gtest/gtest.h>
#include <iconv.h>

#include "crypto/Cp1251.h"
#include "crypto/Hex.h"

using namespace vaultrix::crypto;

namespace {

// The C library's converter is an independent reference for every assigned byte.
std::u16string systemCp1251(char byte) {
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    char16_t out[2] = {};
    char* in = &byte;
    std::size_t inLeft = 1, outLeft = sizeof out;
    char* o = reinterpret_cast<char*>(out);
    const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (r == std::size_t(-1)) return {};
    return std::u16string(out, (sizeof out - outLeft) / 2);
}

}  // namespace

TEST(Cp1251, EveryByteRoundTripsAndMatchesTheSystemTable) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(char(b));
    const std::u16string text = fromCp1251(all);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(toCp1251(text), all);
    for (int b = 0; b < 256; ++b) {
        const std::u16string reference = systemCp1251(char(b));
        if (b == 0x98) {
            EXPECT_EQ(text[b], u'\u0098');  // unassigned in the code page
        } else {
            ASSERT_EQ(reference.size(), 1u) << b;
            EXPECT_EQ(text[b], reference[0]) << "byte " << b;
        }
    }
}

// Latin text is widened many bytes at a time: runs of every length between the other bytes, at
// every alignment, must still come out character for character as the table says.
TEST(Cp1251, LatinRunsAmongOtherBytesConvertLikeTheTable) {
    std::string bytes;
    for (int run = 0; run < 40; ++run) {
        for (int i = 0; i < run; ++i) bytes.push_back(char('a' + (run + i) % 26));
        bytes.push_back(char(0x80 + run * 3));
    }
    const char16_t* table = cp1251Characters();
    for (std::size_t from = 0; from < 17; ++from) {
        const std::string_view part = std::string_view(bytes).substr(from);
        std::u16string expected;
        for (const char b : part) expected.push_back(table[std::uint8_t(b)]);
        EXPECT_EQ(fromCp1251(part), expected) << "from byte " << from;
    }
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
    const struct {
        std::u16string in;
        std::string out;
    } cases[] = {
        {u"Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
        {u"a\u4E2Db", "a?b"},
        {u"x\U0001F600y", "x?y"},  // one character, two code units
        {u"\xD800", "?"},          // a lone surrogate
        {u"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(toCp1251(c.in), c.out);
}

TEST(Hex, EncodesUpperCaseAndDecodesBack) {
    EXPECT_EQ(HexEncode(std::string("\n\x00\xFF", 3)), "0A00FF");
    EXPECT_EQ(HexDecode("0A00FF"), std::string("\n\x00\xFF", 3));
    EXPECT_EQ(HexDecode("0a"), "\n");
    EXPECT_EQ(HexEncode(""), "");
}

TEST(Hex, DamagedInputStaysInsideItsLength) {
    EXPECT_EQ(HexDecode("0A1"), "\n");                    // odd tail ignored
    EXPECT_EQ(HexDecode("ZZ41"), std::string("\0A", 2));  // not hex: byte 0
}
