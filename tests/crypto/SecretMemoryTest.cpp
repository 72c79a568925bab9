#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MemoryMaps.h"
#include "crypto/Kode.h"
#include "crypto/RC4.h"
#include "crypto/SecureMemory.h"

using namespace vaultrix::crypto;
using vaultrix::test::Mapping;
using vaultrix::test::mappingAt;

namespace {

const std::u16string_view kBlockCodes[] = {u"rd", u"bf", u"ds", u"gst", u"sj", u"tea", u"tf"};
constexpr std::u16string_view kKey = u"ключ шифра";

bool inSecretMemory(const void* address, bool lockExpected) {
    const auto mapping = mappingAt(address);
    return mapping && mapping->leftOutOfDumps && mapping->locked == lockExpected;
}

// A key schedule of each cipher, as the dispatch makes it, and RC4's.
TEST(SecretMemory, KeySchedulesAreLockedAndLeftOutOfCoreFiles) {
    for (const std::u16string_view code : kBlockCodes) {
        SCOPED_TRACE(std::string(code.begin(), code.end()));
        const auto cipher = makeBlockCipher(code);
        ASSERT_TRUE(cipher);
        cipher->Key(kKey);
        EXPECT_TRUE(inSecretMemory(cipher.get(), true));
    }
    const auto stream = std::make_unique<RC4Stream>("ключ");
    EXPECT_TRUE(inSecretMemory(stream.get(), true));
}

// Small and large requests side by side, each written full: none overlaps another, and each is
// wiped when it goes.
TEST(SecretMemory, AllocationsKeepApartAndAreWipedOnRelease) {
    const std::size_t sizes[] = {0, 1, 63, 64, 65, 4000, 33000, 70000, 1, 200000, 5};
    struct Block {
        char* data;
        std::size_t size;
    };
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        auto* data = static_cast<char*>(allocateSecret(sizes[i]));
        std::memset(data, int('a' + i), sizes[i]);
        blocks.push_back({data, sizes[i]});
        EXPECT_TRUE(inSecretMemory(data, true)) << sizes[i];
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(std::string(blocks[i].data, blocks[i].size),
                  std::string(blocks[i].size, char('a' + i)))
            << sizes[i];
    // A chunk's memory stays mapped after a release: what was there can be looked at.
    char* const small = blocks[6].data;
    releaseSecret(small, blocks[6].size);
    EXPECT_EQ(std::string(small, blocks[6].size), std::string(blocks[6].size, '\0'));
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (i != 6) releaseSecret(blocks[i].data, blocks[i].size);
}

// Under a locked-memory limit of zero the secrets still find room, out of core files though no
// longer locked, and encryption works as before.
TEST(SecretMemory, WithoutLockedMemoryEverythingStillWorks) {
    const pid_t child = ::fork();
    if (child == 0) {
        vaultrix::test::forbidLockedMemory();
        int failures = 0;
        for (const std::u16string_view code : kBlockCodes) {
            const auto cipher = makeBlockCipher(code);
            cipher->Key(kKey);
            failures += !inSecretMemory(cipher.get(), false);
            const CipherContext context{kKey, code, false, {}};
            failures += DecryptText(*EncryptText(u"текст", context), context) != u"текст";
        }
        ::_exit(failures);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks";
}

}  // namespace
