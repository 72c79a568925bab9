/*
 * Tests the automatic dated backups of the base and the manual "Save As" copy. The fixture builds
 * a temporary folder holding "app" and "data" folders and a base file, and sets a password and a
 * BackupDays value of "10". Each test seeds the backup folder with `put`, calls `BackUpBase` at a
 * fixed time, and compares the sorted folder listing with the names expected to survive thinning.
 * The copy tests call `proposedBackupCopyName` and `copyBaseTo` directly, and check the file
 * contents, permissions and error messages.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "TempFiles.h"
#include "storage/Backups.h"

using namespace vaultrix::storage;
using vaultrix::test::readFile;
using vaultrix::test::unixMode;
using vaultrix::test::writeFile;

namespace {

// The explicit length keeps the embedded NUL and 0xFF bytes, where the C-string constructor would
// stop at the NUL, so copies are compared byte for byte past it.
const QByteArray kBaseBytes("VX276 encrypted base image \x00\xFF", 30);

// Every time falls in March 2024, so only the day varies; at(5, 7) is 07:00:00 on the 5th, which
// appears in backup names as "2024.03.05_7-00-00".
QDateTime at(int day, int hour, int minute = 0, int second = 0) {
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second));
}

class BackUpBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("app"));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("data"));
        m_state.AppFolder = m_dir.filePath("app") + "/";
        m_state.BasePath = m_dir.filePath("data/base.dat");
        ASSERT_TRUE(writeFile(m_state.BasePath, kBaseBytes));
        m_state.MasterPassword = u"секрет";
        // Each test that needs another retention value overrides this default.
        m_state.SettingsSlots.setValue(Slot::BackupDays, "10");
    }

    // The backup folder may not exist yet, so this only builds a path.
    QString inFolder(const QString& name) const {
        return QDir(backupFolder(m_state)).filePath(name);
    }

    // A file already in the backup folder, as an earlier run or the user left it.
    void put(const QString& name) {
        // The folder is created here because `BackUpBase` may not have run yet in this test.
        ASSERT_TRUE(QDir().mkpath(backupFolder(m_state)));
        ASSERT_TRUE(writeFile(inFolder(name), "old"));
    }

    QStringList folderContents() const {
        // Hidden files are listed too, so a stray dot-file left by a copy would show, and sorting
        // makes the comparisons independent of directory order.
        QStringList names = QDir(backupFolder(m_state)).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }

    QTemporaryDir m_dir;
    AppState m_state;
};

// Hours carry no leading zero, so "9-05-07" sorts after "23-59-59".
TEST_F(BackUpBaseTest, EveryOpeningOfADayStaysAndTheNextDayKeepsTheLastInNameOrder) {
    for (const QDateTime& time : {at(5, 9, 5, 7), at(5, 10), at(5, 23, 59, 59)}) {
        EXPECT_EQ(BackUpBase(m_state, time), BackupOutcome::Made);
    }
    // Copies made on the same day are never thinned while that day is still today.
    EXPECT_EQ(folderContents(),
              (QStringList{"2024.03.05_10-00-00_base.dat", "2024.03.05_23-59-59_base.dat",
                           "2024.03.05_9-05-07_base.dat"}));
    EXPECT_EQ(readFile(inFolder("2024.03.05_9-05-07_base.dat")), kBaseBytes);

    // Name order, not time order: the 9 o'clock copy sorts last and is the one kept.
    EXPECT_EQ(BackUpBase(m_state, at(6, 0, 0, 1)), BackupOutcome::Made);
    // Of the 5th's three copies, only the one last in name order survives once the 6th begins.
    EXPECT_EQ(folderContents(),
              (QStringList{"2024.03.05_9-05-07_base.dat", "2024.03.06_0-00-01_base.dat"}));
}

// With "3", both March 1st copies and the one from February 28th go. With "0", no past day stays.
// With "10", every past day stays, but March 1st keeps only its 8-00-00 copy.
TEST_F(BackUpBaseTest, Slot30LimitsThePastDaysKeptAndTodayIsAlwaysKept) {
    const struct {
        QString days;
        QStringList kept;
    } cases[] = {
        {"3",
         {"2024.03.02_8-00-00_base.dat", "2024.03.03_8-00-00_base.dat",
          "2024.03.04_8-00-00_base.dat"}},
        {"0", {}},
        {"10",
         {"2024.02.28_8-00-00_base.dat", "2024.03.01_8-00-00_base.dat",
          "2024.03.02_8-00-00_base.dat", "2024.03.03_8-00-00_base.dat",
          "2024.03.04_8-00-00_base.dat"}},
    };
    // Two copies on March 1st, one on each other past day, one from earlier today.
    const QStringList existing = {
        "2024.02.28_8-00-00_base.dat", "2024.03.01_7-00-00_base.dat", "2024.03.01_8-00-00_base.dat",
        "2024.03.02_8-00-00_base.dat", "2024.03.03_8-00-00_base.dat", "2024.03.04_8-00-00_base.dat",
        "2024.03.05_6-00-00_base.dat",
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days.toStdString());
        // Each case starts from an empty folder so copies from the previous case cannot leak in;
        // removing a folder that does not exist also returns true.
        ASSERT_TRUE(QDir(backupFolder(m_state)).removeRecursively());
        for (const QString& name : existing) put(name);
        m_state.SettingsSlots.setValue(Slot::BackupDays, c.days);

        EXPECT_EQ(BackUpBase(m_state, at(5, 7)), BackupOutcome::Made);

        QStringList expected = c.kept;
        expected << "2024.03.05_6-00-00_base.dat"
                 << "2024.03.05_7-00-00_base.dat";
        EXPECT_EQ(folderContents(), expected);
    }
}

TEST_F(BackUpBaseTest, FilesThatAreNotStampedCopiesOfThisBaseAreLeftAlone) {
    // "0" makes thinning remove every past stamped copy, so the survivors below show what the
    // thinning leaves alone.
    m_state.SettingsSlots.setValue(Slot::BackupDays, "0");
    const QStringList others = {
        "mybase.dat",                       // ends with the file name, no "_" before it
        "2024.03.01_7-00-00base.dat",       // likewise
        "2024.03.01_7-00-00_old_base.dat",  // a copy of the base "old_base.dat"
        "notes_base.dat",                   // ends in "_base.dat" but carries no stamp
        "2024.03.01_7-00-00_base.dat.bak",  // another file name
    };
    for (const QString& name : others) put(name);
    // This is the only stamped copy of base.dat from a past day, so it is the one that must
    // disappear.
    put("2024.03.01_7-00-00_base.dat");

    EXPECT_EQ(BackUpBase(m_state, at(5, 7)), BackupOutcome::Made);

    QStringList expected = others;
    expected << "2024.03.05_7-00-00_base.dat";
    expected.sort();
    EXPECT_EQ(folderContents(), expected);
}

// Both an empty password and "Kiwo" count as having no real password when
// SkipBackupWithoutPassword is "1"; with "0" an empty password still gets a backup.
TEST_F(BackUpBaseTest, NothingHappensWithoutSlot30OrWhenSlot36AsksForARealPassword) {
    const struct {
        QString slot30;
        QString slot36;
        QString password;
        BackupOutcome outcome;
    } cases[] = {
        {"", "0", "секрет", BackupOutcome::Skipped}, {"5", "1", "", BackupOutcome::Skipped},
        {"5", "1", "Kiwo", BackupOutcome::Skipped},  {"5", "1", "секрет", BackupOutcome::Made},
        {"5", "0", "", BackupOutcome::Made},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.slot30 + "/" + c.slot36 + "/" + c.password).toStdString());
        QDir(backupFolder(m_state)).removeRecursively();
        m_state.SettingsSlots.setValue(Slot::BackupDays, c.slot30);
        m_state.SettingsSlots.setValue(Slot::SkipBackupWithoutPassword, c.slot36);
        m_state.MasterPassword = c.password;

        EXPECT_EQ(BackUpBase(m_state, at(5, 7)), c.outcome);
        // The copy exists exactly when the outcome is Made, so a skip leaves nothing behind.
        EXPECT_EQ(QFileInfo::exists(inFolder("2024.03.05_7-00-00_base.dat")),
                  c.outcome == BackupOutcome::Made);
    }
}

TEST_F(BackUpBaseTest, CopiesAndFolderAreTheOwnersOnly) {
    ASSERT_EQ(BackUpBase(m_state, at(5, 7)), BackupOutcome::Made);
    EXPECT_EQ(unixMode(backupFolder(m_state)), 0700);
    EXPECT_EQ(unixMode(inFolder("2024.03.05_7-00-00_base.dat")), 0600);
}

TEST_F(BackUpBaseTest, FailuresEndQuietlyAndLeaveNoPartialFiles) {
    put("2024.03.01_7-00-00_base.dat");
    put("2024.03.01_8-00-00_base.dat");
    m_state.BasePath = m_dir.filePath("data/missing.dat");
    // The backup folder already exists here, yet the missing base yields Failed rather than a
    // partial copy.
    EXPECT_EQ(BackUpBase(m_state, at(5, 7)), BackupOutcome::Failed);
    // Nothing copied, so nothing thinned either.
    EXPECT_EQ(folderContents(),
              (QStringList{"2024.03.01_7-00-00_base.dat", "2024.03.01_8-00-00_base.dat"}));

    AppState blocked = m_state;
    blocked.BasePath = m_dir.filePath("data/base.dat");
    // The trailing slash makes the program folder path run through a regular file, so the backup
    // folder cannot be created.
    blocked.AppFolder = blocked.BasePath + "/";  // a file where the program folder should be
    EXPECT_EQ(BackUpBase(blocked, at(5, 7)), BackupOutcome::Failed);
}

class BackupCopyTest : public BackUpBaseTest {};

TEST_F(BackupCopyTest, ProposedNameIsTodaysDateAndTheBaseFileName) {
    // Unlike automatic copies, the proposed name carries the date but no time.
    EXPECT_EQ(proposedBackupCopyName(m_state, QDate(2024, 3, 5)), "2024.03.05_base.dat");
}

TEST_F(BackupCopyTest, CopyIsCreatedForTheOwnerOnlyAndReplacesAnExistingFile) {
    // A Cyrillic file name checks that non-ASCII paths are written correctly.
    const QString target = m_dir.filePath("копия.dat");
    const BackupCopyResult result = copyBaseTo(m_state, target);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(readFile(target), kBaseBytes);
    EXPECT_EQ(unixMode(target), 0600);

    // Because the old file is longer than the base, any bytes left after the copy would show that
    // the target was not truncated.
    ASSERT_TRUE(writeFile(target, "an older, longer file that was there before"));
    EXPECT_TRUE(copyBaseTo(m_state, target).ok);
    EXPECT_EQ(readFile(target), kBaseBytes);
}

TEST_F(BackupCopyTest, FailureNamesThePathAndTheSystemErrorAndKeepsTheOldFile) {
    const QString existing = m_dir.filePath("keep.dat");
    ASSERT_TRUE(writeFile(existing, "keep me"));
    const struct {
        QString base;
        QString target;
    } cases[] = {
        {m_state.BasePath, m_dir.filePath("no such folder/copy.dat")},
        {m_dir.filePath("data/missing.dat"), existing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        AppState state = m_state;
        state.BasePath = c.base;
        const BackupCopyResult result = copyBaseTo(state, c.target);
        EXPECT_FALSE(result.ok);
        // The message is "Save As...Файл: ", the target path and a space, followed by the system
        // error text; the size check below proves that text is not empty.
        const QString prefix = "Save As...Файл: " + c.target + " ";
        EXPECT_TRUE(result.message.startsWith(prefix)) << result.message.toStdString();
        EXPECT_GT(result.message.size(), prefix.size());
    }
    EXPECT_EQ(readFile(existing), "keep me");
    // Neither failure leaves a temporary or partial file beside the one kept.
    EXPECT_EQ(vaultrix::test::filesLeftIn(m_dir.path()), QStringList{"keep.dat"});
}

}  // namespace
