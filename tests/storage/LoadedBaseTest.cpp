#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "TempFiles.h"
#include "storage/BaseFormat.h"
#include "storage/LoadedBase.h"

using namespace vaultrix::storage;

namespace {

// A range taken while the hash reads the file gets exactly the file's bytes there, in order,
// wherever it lies against the steps the file is read in; what the taker does to a piece in
// place does not change the hash, which stays the whole file's.
TEST(FileContentHash, ARangeIsTakenAsTheFileIsHashed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    const std::size_t step = std::size_t(1) << 20;
    const std::size_t header = kHeaderSize;
    std::string content(2 * step + 300, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = char((i * 131 + i / 7) & 0xFF);
    ASSERT_TRUE(vaultrix::test::writeFile(
        path, QByteArray::fromRawData(content.data(), qsizetype(content.size()))));
    const auto whole = fileContentHash(path);
    ASSERT_TRUE(whole);

    const struct {
        const char* name;
        std::size_t offset, length;
    } cases[] = {
        {"part of the header", 3, 10},
        {"the header", 0, header},
        {"across the first step's end", step - 5, 10},
        {"most of what follows the header", header + 7, content.size() - header - 20},
        {"the end", content.size() - 300, 300},
        {"all that follows the header", header, content.size() - header},
        {"nothing", 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string taken;
        const RangeTaker range{std::int64_t(c.offset), std::int64_t(c.length),
                               [&](std::span<char> piece) {
                                   taken.append(piece.data(), piece.size());
                                   piece[0] ^= 1;
                                   return true;
                               }};
        EXPECT_EQ(fileContentHash(path, range), whole);
        EXPECT_TRUE(taken == content.substr(c.offset, c.length));
    }

    // A taker that stops the reading leaves no hash.
    EXPECT_FALSE(fileContentHash(path, {0, 10, [](std::span<char>) { return false; }}));
}

TEST(FileContentHash, AFileThatCannotBeReadHasNone) {
    QTemporaryDir dir;
    EXPECT_FALSE(fileContentHash(dir.filePath(QStringLiteral("missing"))));
}

}  // namespace
