/*
 * Checks how saving and opening a base behave when things go wrong on disk. The cases are a writer
 * killed mid-write, leftover temporary copies, a file the user may not write, a base reached
 * through a symbolic link, and files that are not regular or are too big. Before each test the
 * fixture creates a base with password pw in a temporary folder. openedWithAChange opens that base
 * and adds many sections, so a save has real work to do. Parts that need another process or user
 * run in a forked child through inChild.
 */
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>

#include "QtPrinters.h"
#include "TempFiles.h"
#include "storage/AtomicFile.h"
#include "storage/BaseFileReader.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "storage/OpenBase.h"
#include "storage/SaveNotice.h"

using namespace vaultrix::storage;
using vaultrix::test::readFile;
using vaultrix::test::writeFile;

namespace {

// The id the child takes when it runs as root, so that the file's permissions apply to it.
constexpr uid_t kNobody = 65534;

class UnluckySaveTest : public ::testing::Test {
protected:
    // Every test starts from a freshly created base at base.dat in the fixture's folder.
    void SetUp() override { ASSERT_TRUE(createBase(path(), "pw", "bf", {}).ok()); }

    QString path(const QString& name = QStringLiteral("base.dat")) const {
        return m_dir.filePath(name);
    }
    QStringList filesInFolder() const { return vaultrix::test::filesLeftIn(m_dir.path()); }
    AppState openedWithAChange(const QString& file) const {
        AppState state;
        EXPECT_TRUE(openBase(state, file, u"pw").ok());
        // 2000 added sections make the saved file far larger than the 4 KiB limit the first test
        // sets, and BaseChanged marks the state as needing a save.
        for (int i = 0; i < 2000; ++i) state.RecordList.addSection(QString("Раздел %1").arg(i));
        state.BaseChanged = true;
        return state;
    }

    // QTemporaryDir removes the folder and everything in it when the fixture ends.
    QTemporaryDir m_dir;
};

// Runs `body` in a child process and gives its exit status (-signal when killed).
template <class Body>
int inChild(Body body) {
    const pid_t child = ::fork();
    // The child runs on a copy of the test process, so its changes never reach the parent. _exit
    // ends it without running destructors or exit handlers.
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    // For example, a child killed by SIGXFSZ gives -SIGXFSZ, while a normal exit gives its exit
    // code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST_F(UnluckySaveTest, AWriterKilledMidWriteLeavesATempFileTheNextOpeningRemoves) {
    const QByteArray before = readFile(path());
    AppState state = openedWithAChange(path());
    // The system kills the writer half way: files may not grow past 4 KiB.
    const int killed = inChild([&] {
        // With default handling, a write past the file size limit kills the process instead of
        // just failing.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        SaveBase(state);
        return 0;
    });
    ASSERT_EQ(killed, -SIGXFSZ);
    // The base itself is unchanged, so the save writes to a separate file first, and that
    // cut-short copy stays next to the base.
    EXPECT_EQ(readFile(path()), before);
    ASSERT_EQ(filesInFolder().size(), 2);  // the base and the dead writer's copy

    // A live writer's file and files that are not ours stay.
    ASSERT_TRUE(writeFile(path(".base.dat.Live01"), "live"));
    QFile live(path(".base.dat.Live01"));
    ASSERT_TRUE(live.open(QIODevice::ReadOnly));
    // An exclusive flock marks this temporary file as held by a live writer.
    ASSERT_EQ(::flock(live.handle(), LOCK_EX), 0);
    ASSERT_TRUE(writeFile(path(".base.dat.notes"), "mine"));
    ASSERT_TRUE(writeFile(path(".other.dat.Ab12Cd"), "other base"));

    AppState reopened;
    ASSERT_TRUE(openBase(reopened, path(), u"pw").ok());
    // Opening removes only the dead writer's copy. The locked file, a same-prefix file with
    // another suffix, and another base's copy all stay.
    EXPECT_EQ(filesInFolder(), (QStringList{".base.dat.Live01", ".base.dat.notes",
                                            ".other.dat.Ab12Cd", "base.dat"}));
}

TEST_F(UnluckySaveTest, ASaveRemovesStaleTempFilesToo) {
    // Stale copies made before and after opening are both removed by a successful save, leaving
    // only the base.
    ASSERT_TRUE(writeFile(path(".base.dat.XyZ123"), "old copy"));
    AppState state = openedWithAChange(path());
    ASSERT_TRUE(writeFile(path(".base.dat.AbC456"), "old copy"));
    ASSERT_EQ(SaveBase(state).status, SaveStatus::Saved);
    EXPECT_EQ(filesInFolder(), QStringList{"base.dat"});
}

TEST_F(UnluckySaveTest, AFileTheUserCannotWriteIsReadOnlyAndStaysUntouched) {
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0777);
    ::chmod(QFile::encodeName(path()).constData(), 0444);
    const QByteArray before = readFile(path());
    // Root may write anything; an ordinary user is what the check is for.
    const int status = inChild([&] {
        // Return codes 10 to 13 tell which step failed. 0 means the save was refused as ReadOnly
        // and the state still counts as changed, so the unsaved edits are kept.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return 10;
        AppState state = openedWithAChange(path());
        if (baseIsWritable(path())) return 11;
        const SaveResult saved = SaveBase(state);
        if (saved.status != SaveStatus::ReadOnly) return 12;
        return state.BaseChanged ? 0 : 13;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(path()), before);
    // No temporary copy is left behind either.
    EXPECT_EQ(filesInFolder(), QStringList{"base.dat"});
}

TEST(WriteFailureText, EachCauseHasItsOwnWordsAndNoneBlamesAReadOnlyBase) {
    QStringList texts;
    for (int code : {ENOSPC, EDQUOT, EIO, EACCES, EFBIG, EROFS}) {
        const QString text = writeFailureText(code);
        // Only EROFS may mention a read-only base, and no two codes may share a message.
        EXPECT_FALSE(text.contains("только для чтения") && code != EROFS) << code;
        EXPECT_FALSE(texts.contains(text)) << code;
        texts << text;
    }
    EXPECT_EQ(writeFailureText(ENOSPC), "на диске не осталось места");
}

TEST_F(UnluckySaveTest, ABaseReachedThroughASymbolicLinkIsSavedThroughIt) {
    ASSERT_TRUE(QDir().mkdir(path("synced")));
    ASSERT_TRUE(QFile::rename(path(), path("synced/base.dat")));
    // link.dat points into the subfolder. Saving must write the target, keep the link a link, and
    // leave no temporary copy in the target's folder.
    ASSERT_TRUE(QFile::link(path("synced/base.dat"), path("link.dat")));

    AppState state = openedWithAChange(path("link.dat"));
    ASSERT_EQ(SaveBase(state).status, SaveStatus::Saved);
    EXPECT_TRUE(QFileInfo(path("link.dat")).isSymLink());
    AppState target;
    ASSERT_TRUE(openBase(target, path("synced/base.dat"), u"pw").ok());
    EXPECT_EQ(target.RecordList.records(), state.RecordList.records());
    EXPECT_EQ(vaultrix::test::filesLeftIn(path("synced")), QStringList{"base.dat"});

    // A settings-only save goes the same way.
    state.SettingsSlots.setValue(Slot::PasswordHint, "подсказка");
    state.BaseChanged = true;
    // SaveBase with true, the settings-only save, follows the link the same way.
    ASSERT_EQ(SaveBase(state, true).status, SaveStatus::Saved);
    EXPECT_TRUE(QFileInfo(path("link.dat")).isSymLink());
    ASSERT_TRUE(openBase(target, path("synced/base.dat"), u"pw").ok());
    EXPECT_EQ(target.SettingsSlots.value(Slot::PasswordHint), "подсказка");
}

TEST_F(UnluckySaveTest, OnlyRegularFilesOfAPossibleSizeAreRead) {
    const QString fifo = path("fifo.dat");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = path("huge.dat");
    ASSERT_TRUE(writeFile(huge, readFile(path())));
    // Truncating past kMaxBaseFileSize makes a sparse file that is one byte too big without using
    // disk space.
    ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), kMaxBaseFileSize + 1), 0);  // sparse
    ASSERT_TRUE(QFile::link(path(), path("link.dat")));

    // A FIFO, an endless device and an oversized file are each refused by openSettings and by
    // readWholeFile, which leaves its buffer empty. A link to the regular base still opens.
    for (const QString& file : {fifo, QStringLiteral("/dev/zero"), huge}) {
        SCOPED_TRACE(file.toStdString());
        AppState state;
        const OpenResult result = openSettings(state, file);
        EXPECT_FALSE(result.ok());
        std::string bytes;
        EXPECT_FALSE(readWholeFile(file, bytes).ok);
        EXPECT_TRUE(bytes.empty());
    }
    AppState linked;
    EXPECT_TRUE(openBase(linked, path("link.dat"), u"pw").ok());
}

}  // namespace
