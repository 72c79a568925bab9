#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "OldBaseFixture.h"
#include "TempFiles.h"
#include "crypto/clsBom.h"

// Old-format bases made to cost the reader far more than their size: the
// terminal tool, a real process, must read them in memory bounded by the file
// and write nothing before a conversion is saved.
namespace {

using vaultrix::test::readFile;
using vaultrix::test::writeFile;

constexpr char kPassword[] = "старый";

// Bits packed from the least significant bit of each byte up, as HE3 packs them.
struct Bits {
    std::string bytes;
    std::size_t count = 0;

    void put(bool bit) {
        if (count % 8 == 0) bytes.push_back('\0');
        if (bit) bytes.back() = char(bytes.back() | (1 << (count % 8)));
        ++count;
    }
};

// The stream of `text` followed by `zeros` zero bytes, with NUL coded as a
// single 0 bit (every other value as 1 and its eight bits) and a length that
// takes every zero bit of the tail for one more NUL. The checksum holds: NULs
// do not change an XOR.
QByteArray withNulTail(const std::string& text, std::size_t zeros) {
    std::vector<bool> used(256);
    used[0] = true;
    for (const char c : text) used[static_cast<unsigned char>(c)] = true;
    auto code = [](int value, Bits& bits) {
        bits.put(value != 0);
        if (value != 0)
            for (int i = 7; i >= 0; --i) bits.put((value >> i) & 1);
    };
    std::string table;
    Bits codes, data;
    for (int value = 0; value < 256; ++value) {
        if (!used[value]) continue;
        table += char(value);
        table += char(value == 0 ? 1 : 9);
        code(value, codes);
    }
    std::uint8_t checksum = 0;
    for (const char c : text) {
        checksum ^= static_cast<unsigned char>(c);
        code(static_cast<unsigned char>(c), data);
    }
    const std::uint32_t length =
        std::uint32_t(text.size() + (data.bytes.size() * 8 - data.count) + zeros * 8);
    const int count = int(table.size() / 2);
    std::string stream = "\xD5\xD3\xC9\x0D";
    stream += char(checksum);
    for (int shift = 0; shift < 32; shift += 8) stream += char(length >> shift);
    stream += char(count);
    stream += char(count >> 8);
    stream += table + codes.bytes + data.bytes + std::string(zeros, '\0');
    return QByteArray(stream.data(), qsizetype(stream.size()));
}

struct CliRun {
    int status = -1;
    long peakBytes = 0;
};

// `vaultrix-cli ls BASE --password-stdin` as a process of its own, the
// password on its standard input: its exit status and peak resident memory.
CliRun listAsProcess(const QString& base) {
    int input[2];
    if (::pipe(input) != 0) return {};
    const std::string path = QFile::encodeName(base).toStdString();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::close(input[0]);
        ::close(input[1]);
        std::FILE* null = std::fopen("/dev/null", "w");
        if (null) ::dup2(::fileno(null), STDOUT_FILENO);
        ::execl(VAULTRIX_CLI_BINARY, VAULTRIX_CLI_BINARY, "ls", path.c_str(), "--password-stdin",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    const std::string line = std::string(kPassword) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(input[1], line.data(), line.size());
    ::close(input[1]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss * 1024};
}

// A real old base whose stream goes on into 4 MiB of zeros that decode as
// 32 Mi NULs: the old-file rule cuts them off, so the base opens as it is,
// but a reader that holds them (and their text, twice as large) needs tens
// of times the file.
TEST(HostileOldBase, ANulTailCostsNoMoreThanTheFileAndNothingIsWritten) {
    QTemporaryDir dir;
    vaultrix::test::OldBase old;
    old.password = QString::fromUtf8(kPassword);
    old.records = {{"Почта", "Яндекс", "ivan", "Пароль!", "", "", "", "", "", "", "", "", ""}};
    std::string text = vaultrix::test::makeOldBase(old).toStdString();
    ASSERT_TRUE(vaultrix::crypto::clsBom::DecodeByte(text));

    const QString plain = dir.filePath(QStringLiteral("plain.dat"));
    const QString hostile = dir.filePath(QStringLiteral("hostile.dat"));
    ASSERT_TRUE(writeFile(plain, withNulTail(text, 0)));
    const QByteArray image = withNulTail(text, std::size_t(4) << 20);
    ASSERT_TRUE(writeFile(hostile, image));

    const CliRun baseline = listAsProcess(plain);
    ASSERT_EQ(baseline.status, 0);
    const CliRun run = listAsProcess(hostile);
    EXPECT_EQ(run.status, 0);
    const double fileSize = double(QFileInfo(hostile).size());
    EXPECT_LE(double(run.peakBytes - baseline.peakBytes), 2.5 * fileSize)
        << "peak " << run.peakBytes << " against " << baseline.peakBytes << " for a file of "
        << fileSize;
    EXPECT_FALSE(QFile::exists(hostile + QStringLiteral(".oldversion")));
    EXPECT_EQ(readFile(hostile), image);
}

// A stream that declares more bytes than its data bits can hold is refused at
// once, whatever it promises.
TEST(HostileOldBase, ALengthTheDataCannotHoldIsRefused) {
    QTemporaryDir dir;
    QByteArray image = withNulTail("Old base\r\n", 16);
    image[5] = '\xFF';  // length 0x7FFFFFFF, far past 8 NULs a byte
    image[6] = '\xFF';
    image[7] = '\xFF';
    image[8] = '\x7F';
    const QString path = dir.filePath(QStringLiteral("lying.dat"));
    ASSERT_TRUE(writeFile(path, image));
    const CliRun run = listAsProcess(path);
    EXPECT_EQ(run.status, 4);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".oldversion")));
    EXPECT_EQ(readFile(path), image);
}

}  // namespace
