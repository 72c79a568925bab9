#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <string>

#include "TempFiles.h"
#include "storage/Backups.h"
#include "storage/BaseFormat.h"
#include "storage/GetSettings.h"
#include "storage/KeptOriginal.h"
#include "storage/NewBase.h"
#include "storage/OpenBase.h"

using namespace vaultrix::storage;
using vaultrix::test::readFile;
using vaultrix::test::writeFile;

namespace {

// Far more than the room the copies get below, so a copy that reads the
// file whole cannot fit.
constexpr qsizetype kRecordsSize = qsizetype(48) << 20;
constexpr qint64 kRoom = qint64(16) << 20;

qint64 addressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stoll(line.substr(7)) * 1024;
    return 0;
}

// Runs `step` in a child whose address space may grow by kRoom only; true
// when the step succeeded there.
bool succeedsInLittleMemory(const std::function<bool()>& step) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlim_t limit = rlim_t(addressSpaceInUse() + kRoom);
        const rlimit room{limit, limit};
        ::setrlimit(RLIMIT_AS, &room);
        // Nothing may leave the child but its exit status, an exception least of all.
        try {
            ::_exit(step() ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct CopyCase {
    const char* name;
    // Does its work on the base at `base`; true when it says it succeeded.
    std::function<bool(const QString& base)> step;
    // Where the step leaves a copy of the whole file; empty when it rewrites
    // the base itself, keeping its records block and the bytes after it.
    QString copySuffix;
};

std::ostream& operator<<(std::ostream& out, const CopyCase& c) { return out << c.name; }

class LargeBaseCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(LargeBaseCopyTest, ALargeBaseIsCopiedWithoutHoldingItInMemory) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.dat"));
    ASSERT_TRUE(createBase(path, "pw", "bf", {}).ok());
    // The real settings in front of a large records block (never decrypted
    // here) and a few bytes after it.
    const auto small = splitBase(readFile(path));
    ASSERT_TRUE(small.has_value());
    QByteArray records(kRecordsSize, '\0');
    for (qsizetype i = 0; i < records.size(); ++i) records[i] = char((i * 7919) >> 5);
    const QByteArray tail("bytes after the records");
    ASSERT_TRUE(writeFile(path, *buildBase(small->settings, records) + tail));
    const QByteArray original = readFile(path);

    EXPECT_TRUE(succeedsInLittleMemory([&] { return GetParam().step(path); }));

    if (GetParam().copySuffix.isEmpty()) {
        const QByteArray saved = readFile(path);
        const auto blocks = splitBase(saved);
        ASSERT_TRUE(blocks.has_value());
        EXPECT_TRUE(blocks->records == records);
        EXPECT_TRUE(saved.endsWith(tail));
        EXPECT_EQ(saved.size(), original.size());
    } else {
        EXPECT_TRUE(readFile(path + GetParam().copySuffix) == original);
        EXPECT_TRUE(readFile(path) == original);
    }
}

bool settingsOnlySave(const QString& base) {
    AppState state;
    if (!openSettings(state, base).ok()) return false;
    state.MasterPassword = QStringLiteral("pw");
    state.BaseChanged = true;
    return SaveBase(state, true).status == SaveStatus::Saved;
}

bool backupCopy(const QString& base) {
    AppState state;
    state.BasePath = base;
    return copyBaseTo(state, base + QStringLiteral(".copy")).ok;
}

bool keptOriginal(const QString& base) { return keepOriginal(base).ok; }

INSTANTIATE_TEST_SUITE_P(
    Copies, LargeBaseCopyTest,
    ::testing::Values(CopyCase{"settingsOnlySave", settingsOnlySave, {}},
                      CopyCase{"keptOriginal", keptOriginal, QStringLiteral(".original")},
                      CopyCase{"backupCopy", backupCopy, QStringLiteral(".copy")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
