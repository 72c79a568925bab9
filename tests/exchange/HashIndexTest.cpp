#include <gtest/gtest.h>

#include "exchange/HashIndex.h"

using vaultrix::exchange::HashIndex;

namespace {

// The merge trusts no hash: items whose hashes are equal, or equal in the
// bits a slot keeps, must still be told apart by the caller's comparison.
TEST(HashIndexTest, EqualHashesAreToldApartByTheCallersComparison) {
    const std::uint64_t hash = 0x1234'5678'0000'0005;
    const std::uint64_t sameTag = 0x1234'5678'0000'0006;  // next slot, same high bits
    const struct {
        const char* name;
        std::uint64_t other;
    } cases[] = {{"equal hashes", hash}, {"equal tags, neighbouring slots", sameTag}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HashIndex index(4);
        index.insert(hash, 0);
        index.insert(c.other, 1);
        index.insert(hash, 2);
        const auto is = [](qsizetype wanted) { return [=](qsizetype i) { return i == wanted; }; };
        EXPECT_EQ(index.find(hash, is(1)), 1);
        EXPECT_EQ(index.find(c.other, is(1)), 1);
        EXPECT_EQ(index.find(hash, is(2)), 2);
        EXPECT_EQ(index.find(hash, [](qsizetype) { return false; }), -1);
        // The earliest inserted of several that qualify.
        EXPECT_EQ(index.find(hash, [](qsizetype i) { return i != 1; }), 0);

        index.erase(hash, 0);
        EXPECT_EQ(index.find(hash, [](qsizetype i) { return i != 1; }), 2);
        EXPECT_EQ(index.find(c.other, is(1)), 1);
    }
}

TEST(HashIndexTest, ProbesWrapAroundTheEndOfTheTable) {
    HashIndex index(3);  // eight slots
    const std::uint64_t last = 7;
    for (qsizetype i = 0; i < 3; ++i) index.insert(last, i);
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_EQ(index.find(last, [&](qsizetype at) { return at == i; }), i);
    // Same slot, another tag: never offered to the comparison.
    EXPECT_EQ(index.find(last | std::uint64_t(1) << 32, [](qsizetype) { return true; }), -1);
}

}  // namespace
