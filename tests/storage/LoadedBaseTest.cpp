#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "TempFiles.h"
#include "storage/LoadedBase.h"

using namespace vaultrix::storage;

namespace {

// Bytes of the file a hash may take from memory are worth exactly what the file holds there,
// wherever they lie against the steps the file is read in.
TEST(FileContentHash, BytesKnownFromMemoryCountAsTheFilesOwn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    const std::size_t step = std::size_t(1) << 20;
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
        {"the start", 0, 20},
        {"across the first step's end", step - 5, 10},
        {"most of the file", 7, content.size() - 20},
        {"the end", content.size() - 300, 300},
        {"all of it", 0, content.size()},
        {"nothing", 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BytesAt known{std::int64_t(c.offset),
                            std::string_view(content).substr(c.offset, c.length)};
        EXPECT_EQ(fileContentHash(path, known), whole);
    }

    // Taken from memory indeed, not read again: bytes other than the file's give another hash.
    std::string other = content.substr(step, 64);
    other[10] ^= 1;
    EXPECT_NE(fileContentHash(path, {std::int64_t(step), other}), whole);
}

TEST(FileContentHash, AFileThatCannotBeReadHasNone) {
    QTemporaryDir dir;
    EXPECT_FALSE(fileContentHash(dir.filePath(QStringLiteral("missing"))));
}

}  // namespace
