#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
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
constexpr qint64 kCopyRoom = qint64(16) << 20;

qint64 addressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stoll(line.substr(7)) * 1024;
    return 0;
}

// Runs `step` in a child; true when it succeeded there. What the step frees
// stays out of this process's heap, where a later child could reuse it unseen.
bool succeedsInChild(const std::function<bool()>& step) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Every large block on a mapping of its own, given back when freed
        // (no threshold that rises with use), so the address space in use
        // is what is live.
        ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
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

// From here on the process's address space may grow by `room` bytes only.
void limitGrowth(qint64 room) {
    const rlim_t limit = rlim_t(addressSpaceInUse() + room);
    const rlimit most{limit, limit};
    ::setrlimit(RLIMIT_AS, &most);
}

QByteArray recordsBlock() {
    QByteArray records(kRecordsSize, '\0');
    for (qsizetype i = 0; i < records.size(); ++i) records[i] = char((i * 7919) >> 5);
    return records;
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
    const QByteArray tail("bytes after the records");
    ASSERT_TRUE(succeedsInChild(
        [&] { return writeFile(path, *buildBase(small->settings, recordsBlock()) + tail); }));
    const qint64 originalSize = QFileInfo(path).size();

    EXPECT_TRUE(succeedsInChild([&] {
        limitGrowth(kCopyRoom);
        return GetParam().step(path);
    }));

    if (GetParam().copySuffix.isEmpty()) {
        const QByteArray saved = readFile(path);
        const auto blocks = splitBase(saved);
        ASSERT_TRUE(blocks.has_value());
        EXPECT_TRUE(blocks->records == recordsBlock());
        EXPECT_TRUE(saved.endsWith(tail));
        EXPECT_EQ(saved.size(), originalSize);
    } else {
        const QByteArray original = *buildBase(small->settings, recordsBlock()) + tail;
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

// A full save holds the new records block beside the records in memory, and
// nothing more of its size: no joined text, no second buffer for the frame.
class LargeBaseSaveTest : public ::testing::TestWithParam<const char*> {
protected:
    static constexpr int kAccounts = 40000;  // about 5 MB in code page 1251
};

TEST_P(LargeBaseSaveTest, AFullSaveNeedsLittleMoreThanTheFileBesideTheRecords) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.dat"));
    const QString code = QString::fromLatin1(GetParam());
    ASSERT_TRUE(succeedsInChild([&] {
        AppState made = newBaseState(path, QStringLiteral("pw"), code, AppState());
        QStringList records;
        for (int i = 0; i < kAccounts; ++i)
            records << QStringList{
                QStringLiteral("Раздел %1").arg(i / 100),
                QStringLiteral("Аккаунт %1").arg(i),
                QStringLiteral("Пароль-%1 и комментарий к нему, длиннее прочих "
                               "полей, чтобы записи весили как настоящие")
                    .arg(i),
                {},
                {},
                {},
                {},
                {},
                {},
                {},
                {},
                {},
                {}}.join(QChar(1));
        made.RecordList = RecordList(records);
        made.BaseChanged = true;
        return SaveBase(made).status == SaveStatus::Saved;
    }));
    const qint64 fileSize = QFileInfo(path).size();

    EXPECT_TRUE(succeedsInChild([&] {
        AppState state;
        if (!openBase(state, path, QStringLiteral("pw")).ok()) return false;
        state.RecordList.addSection(QStringLiteral("Новый"));
        state.BaseChanged = true;
        limitGrowth(fileSize * 3 / 2);
        return SaveBase(state).status == SaveStatus::Saved;
    }));
    AppState reopened;
    ASSERT_TRUE(openBase(reopened, path, QStringLiteral("pw")).ok());
    EXPECT_EQ(reopened.RecordList.size(), kAccounts + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryCipher, LargeBaseSaveTest,
                         ::testing::Values("rc", "rd", "bf", "ds", "gst", "sj", "tea", "tf"));

}  // namespace
