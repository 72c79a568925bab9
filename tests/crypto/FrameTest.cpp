#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "crypto/Cp1251.h"
#include "crypto/FileBytes.h"
#include "crypto/Kode.h"

using namespace vaultrix::crypto;

namespace {

const std::u16string_view kBlockCodes[] = {u"rd", u"bf", u"ds", u"gst", u"sj", u"tea", u"tf"};
const std::u16string_view kAllCodes[] = {u"rc", u"rd", u"bf", u"ds", u"gst", u"sj", u"tea", u"tf"};

std::string narrow(std::u16string_view code) { return {code.begin(), code.end()}; }

std::unique_ptr<BlockCipher> make(std::u16string_view code) {
    auto cipher = makeBlockCipher(code);
    EXPECT_TRUE(cipher) << narrow(code);
    return cipher;
}

TEST(CommonFrame, CipherTextLengthsFollowTheBlockSize) {
    const struct {
        std::u16string_view code;
        std::size_t plain, cipher;
    } cases[] = {
        {u"bf", 4, 16},  {u"bf", 5, 24}, {u"bf", 0, 16},   {u"ds", 4, 16},
        {u"gst", 5, 24}, {u"sj", 0, 16}, {u"tea", 12, 24}, {u"tf", 4, 16},
        {u"tf", 5, 32},  {u"tf", 0, 16}, {u"tf", 20, 32},  {u"tf", 21, 48},
    };
    for (const auto& c : cases) {
        const std::u16string text(c.plain, u'ж');
        EXPECT_EQ(make(c.code)->EncryptString(text, u"key").size(), c.cipher)
            << narrow(c.code) << " " << c.plain;
    }
}

TEST(CommonFrame, WrongKeyGivesTheWholeBufferWithoutAnError) {
    for (auto code : kBlockCodes) {
        if (code == u"rd") continue;  // its own frame: see below
        const std::string cipher = make(code)->EncryptString(u"Секретный текст", u"right key 123");
        const std::u16string wrong = make(code)->DecryptString(cipher, u"wrong key 456");
        EXPECT_EQ(wrong.size(), cipher.size()) << narrow(code);
    }
}

// Without a frame to trust (a wrong key, or a partial block behind the last
// whole one) the text is every decrypted block and the partial block as it
// was: the same bytes DecryptInPlace leaves in its buffer, at every length,
// also past the first few KiB that the text path decrypts at once.
TEST(CommonFrame, TextWithoutAFrameIsTheWholeDecryptedBuffer) {
    std::u16string longText(20000, u'ё');
    for (std::size_t i = 0; i < longText.size(); i += 5) longText[i] = char16_t(u'a' + i % 26);
    const struct {
        std::u16string_view text, readKey;
        std::string_view tail;
    } cases[] = {
        {u"Секрет", u"wrong key", ""},
        {longText, u"wrong key", ""},
        {u"Секрет", u"right key", "ab"},
        {longText, u"right key", "abc"},
    };
    for (auto code : kBlockCodes) {
        if (code == u"rd") continue;  // its own frame
        for (const auto& c : cases) {
            const std::string cipher =
                make(code)->EncryptString(c.text, u"right key") + std::string(c.tail);
            std::string buffer = cipher;
            EXPECT_FALSE(make(code)->DecryptInPlace(buffer, c.readKey)) << narrow(code);
            EXPECT_EQ(make(code)->DecryptString(cipher, c.readKey), fromCp1251(buffer))
                << narrow(code) << " " << c.text.size() << " " << narrow(c.readKey);
        }
    }
}

TEST(CommonFrame, HexFormIsUpperCaseAndReadsBack) {
    for (auto code : kBlockCodes) {
        auto cipher = make(code);
        const std::string raw = cipher->EncryptString(u"текст", u"ключ");
        const std::string hex = cipher->EncryptString(u"текст", u"ключ", true);
        EXPECT_EQ(hex.size(), 2 * raw.size()) << narrow(code);
        EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << narrow(code);
        EXPECT_EQ(make(code)->DecryptString(hex, u"ключ", true), u"текст") << narrow(code);
    }
}

TEST(CommonFrame, TheRandomFirstBlockMakesEveryCipherTextNew) {
    for (auto code : kBlockCodes) {
        const std::string a = make(code)->EncryptString(u"same text", u"same key");
        const std::string b = make(code)->EncryptString(u"same text", u"same key");
        if (code == u"rd")
            EXPECT_EQ(a, b);  // no random block, no chaining
        else
            EXPECT_NE(a, b) << narrow(code);
    }
}

TEST(CommonFrame, FilesRoundTripAndRespectOverwrite) {
    const auto dir = std::filesystem::temp_directory_path() / "vaultrix-frame-test";
    std::filesystem::create_directories(dir);
    const std::string plain = (dir / "plain").string(), sealed = (dir / "sealed").string(),
                      opened = (dir / "opened").string();
    std::string content;
    for (int b = 0; b < 256; ++b) content.push_back(char(b));
    for (auto code : kBlockCodes) {
        std::filesystem::remove(sealed);
        std::filesystem::remove(opened);
        ASSERT_TRUE(writeFileBytes(plain, content));
        EXPECT_TRUE(make(code)->EncryptFile(plain, sealed, false, u"ключ")) << narrow(code);
        EXPECT_FALSE(make(code)->EncryptFile(plain, sealed, false, u"ключ")) << narrow(code);
        EXPECT_TRUE(make(code)->DecryptFile(sealed, opened, false, u"ключ")) << narrow(code);
        EXPECT_EQ(readFileBytes(opened), content) << narrow(code);
        EXPECT_FALSE(make(code)->EncryptFile((dir / "missing").string(), sealed, true, u"k"));
    }
    std::filesystem::remove_all(dir);
}

TEST(Dispatch, EveryCodeCarriesCyrillicEmptyAndLargeTexts) {
    std::u16string large(1 << 20, u'а');
    for (std::size_t i = 0; i < large.size(); i += 7) large[i] = char16_t(u'A' + i % 26);
    const std::u16string texts[] = {u"Раздел\x01Аккаунт\x01Пароль\x03Ещё", u"", large};
    for (auto code : kAllCodes) {
        const CipherContext context{u"мастер-пароль", code, false, u""};
        for (const auto& text : texts) {
            const auto cipher = EncryptText(text, context);
            ASSERT_TRUE(cipher) << narrow(code);
            EXPECT_EQ(DecryptText(*cipher, context), text) << narrow(code) << " " << text.size();
        }
    }
}

TEST(Dispatch, OnlyRijndaelKeepsCharactersOutsideTheCodePage) {
    const std::u16string text = u"Пароль 中文 \U0001F600";
    for (auto code : kAllCodes) {
        const CipherContext context{u"k", code, false, u""};
        const auto back = DecryptText(*EncryptText(text, context), context);
        EXPECT_EQ(back, code == u"rd" ? text : u"Пароль ?? ?") << narrow(code);
    }
}

TEST(Dispatch, InPlaceEncryptionOpensLikeEncryptText) {
    const std::u16string text = u"Раздел\x01Аккаунт\x03Ещё 中";
    for (auto code : kAllCodes) {
        const CipherContext context{u"ключ", code, false, u""};
        const bool utf16le = !worksOnCp1251(code);
        std::string buffer =
            utf16le ? std::string(reinterpret_cast<const char*>(text.data()), 2 * text.size())
                    : toCp1251(text);
        buffer.reserve(buffer.size() + kInPlaceFrameRoom);
        const char* const where = buffer.data();
        ASSERT_TRUE(EncryptPlainInPlace(buffer, context)) << narrow(code);
        // Grown where it lay: no second buffer for the frame.
        EXPECT_EQ(buffer.data(), where) << narrow(code);
        EXPECT_EQ(buffer.size(), EncryptText(text, context)->size()) << narrow(code);
        EXPECT_EQ(DecryptText(buffer, context), DecryptText(*EncryptText(text, context), context))
            << narrow(code);
        // The same text and key always give the same cipher text under Rijndael.
        if (code == u"rd") {
            EXPECT_EQ(buffer, *EncryptText(text, context));
        }
    }
    const CipherContext legacy{u"k", u"bf", true, u""};
    std::string bytes = "x";
    EXPECT_FALSE(EncryptPlainInPlace(bytes, legacy));
}

TEST(Dispatch, InPlaceDecryptionGivesTheSamePlainBytes) {
    const std::u16string text = u"Раздел\x01Аккаунт\x03Ещё 中";
    for (auto code : kAllCodes) {
        const CipherContext context{u"ключ", code, false, u""};
        std::string buffer = *EncryptText(text, context);
        const auto plain = DecryptInPlace(buffer, context);
        ASSERT_TRUE(plain) << narrow(code);
        const std::u16string back =
            plain->utf16le ? std::u16string(reinterpret_cast<const char16_t*>(plain->bytes.data()),
                                            plain->bytes.size() / 2)
                           : fromCp1251(plain->bytes);
        EXPECT_EQ(back, DecryptText(*EncryptText(text, context), context)) << narrow(code);
        EXPECT_EQ(plain->utf16le, code == u"rd");
    }
    const CipherContext unknown{u"k", u"zz", false, u""};
    std::string buffer = "x";
    EXPECT_FALSE(DecryptInPlace(buffer, unknown));
}

}  // namespace
