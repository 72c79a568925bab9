#include <gtest/gtest.h>

#include "crypto/Kode.h"

using namespace vaultrix::crypto;

namespace {

const std::u16string_view kBlockCodes[] = {u"rd", u"bf", u"ds", u"gst", u"sj", u"tea", u"tf"};

std::string narrow(std::u16string_view code) { return {code.begin(), code.end()}; }

// A stored records block that a lying length cut, lengthened or shifted must not
// decrypt into a frame: the reader refuses it instead of taking garbage for records.
TEST(FrameCheck, ACutLengthenedOrShiftedCipherTextIsNoFrame) {
    const std::u16string text(40, u'ж');
    for (auto code : kBlockCodes) {
        const CipherContext context{u"ключ", code, false, u""};
        const std::string sealed = *EncryptText(text, context);
        const std::size_t block = makeBlockCipher(code)->blockSize();
        const struct {
            const char* name;
            std::string bytes;
        } cases[] = {
            {"one byte short", sealed.substr(0, sealed.size() - 1)},
            {"a block short", sealed.substr(0, sealed.size() - block)},
            {"a block longer", sealed + std::string(block, '\x5a')},
            {"one byte later", sealed.substr(1) + "x"},
            {"one byte earlier", "x" + sealed.substr(0, sealed.size() - 1)},
        };
        for (const auto& c : cases) {
            std::string buffer = c.bytes;
            const auto plain = DecryptInPlace(buffer, context);
            ASSERT_TRUE(plain) << narrow(code);
            EXPECT_FALSE(plain->framed) << narrow(code) << ": " << c.name;
        }
        std::string whole = sealed;
        EXPECT_TRUE(DecryptInPlace(whole, context)->framed) << narrow(code);

        // The text layer keeps its documented answer: the whole buffer for the
        // six common-frame ciphers, nothing for Rijndael.
        const std::string cut = sealed.substr(0, sealed.size() - block);
        const std::u16string back = *DecryptText(cut, context);
        EXPECT_EQ(back.size(), code == u"rd" ? 0u : cut.size()) << narrow(code);
    }
}

TEST(FrameCheck, StreamCiphersHaveNoFrameToCheck) {
    for (const CipherContext& context :
         {CipherContext{u"k", u"rc", false, u""}, CipherContext{u"k", u"rc", true, u""}}) {
        std::string buffer = "any bytes at all";
        EXPECT_TRUE(DecryptInPlace(buffer, context)->framed);
    }
}

}  // namespace
