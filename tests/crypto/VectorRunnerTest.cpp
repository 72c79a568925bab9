#include <gtest/gtest.h>

#include "VectorFile.h"
#include "crypto/Hex.h"

using vaultrix::crypto::HexEncode;
using namespace vaultrix::test;

namespace {

std::string where(const Vector& v) { return v.file + ":" + std::to_string(v.line); }

TEST(PublishedVectors, EveryVectorPassesBothWays) {
    const auto vectors = loadVectorFiles(VAULTRIX_TEST_DATA "/vectors");
    ASSERT_FALSE(vectors.empty());
    for (const auto& v : vectors) {
        const auto found = vectorCiphers().find(v.cipher);
        if (found == vectorCiphers().end()) {
            ADD_FAILURE() << where(v) << ": no cipher registered as [" << v.cipher << "]";
            continue;
        }
        const VectorCipher& cipher = found->second;

        if (cipher.blockSize == 0) {
            // Stream cipher: Out is the output from Offset on; In defaults to zeros.
            std::string in = v.in.empty() ? std::string(v.offset + v.out.size(), '\0') : v.in;
            const std::string out = cipher.run(v.key, in, false);
            EXPECT_EQ(HexEncode(out.substr(v.offset, v.out.size())), HexEncode(v.out)) << where(v);
            EXPECT_EQ(cipher.run(v.key, out, true), in) << where(v);
            continue;
        }
        EXPECT_EQ(HexEncode(cipher.run(v.key, v.in, false)), HexEncode(v.out)) << where(v);
        EXPECT_EQ(HexEncode(cipher.run(v.key, v.out, true)), HexEncode(v.in)) << where(v);
    }
}

TEST(PublishedVectors, ManyBlocksAtOnceEqualOneAtATime) {
    for (const auto& v : loadVectorFiles(VAULTRIX_TEST_DATA "/vectors")) {
        const auto found = vectorCiphers().find(v.cipher);
        if (found == vectorCiphers().end() || found->second.blockSize == 0) continue;
        const VectorCipher& cipher = found->second;
        // Five different blocks: the vector's input, its output and mixtures of them.
        std::string blocks = v.in + v.out + v.in + v.out + v.in;
        for (std::size_t i = 0; i < blocks.size(); ++i)
            blocks[i] = char(blocks[i] ^ (i / v.in.size()));
        for (bool decrypt : {false, true}) {
            const std::string all = cipher.run(v.key, blocks, decrypt);
            std::string single;
            for (std::size_t off = 0; off < blocks.size(); off += v.in.size())
                single += cipher.run(v.key, blocks.substr(off, v.in.size()), decrypt);
            EXPECT_EQ(HexEncode(all), HexEncode(single)) << where(v);
        }
    }
}

}  // namespace
