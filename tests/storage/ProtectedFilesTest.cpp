/*
 * Checks protectedFile, which sorts a target path into the open base, something inside the base's
 * backup folder, or neither, and the refusal text for each kind. The fixture builds a temporary
 * root holding the base at bases/my.dat and the folder given by backupFolder with one dated copy.
 * It adds symbolic links to the base, to its folder and to the backup folder, a hard link to the
 * base, and an unrelated file. The cases then reach these targets through dots, doubled slashes
 * and links, and the kind must follow the file reached, not how its path is spelled.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "TempFiles.h"
#include "storage/Backups.h"
#include "storage/NewBase.h"
#include "storage/ProtectedFiles.h"

namespace vaultrix::test {
namespace {

using storage::ProtectedFile;

// An open base in folder "bases", its backup folder with one dated copy, and links to both.
class ProtectedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("bases")));
        m_state.AppFolder = m_root.path() + u'/';
        m_state.BasePath = path("bases/my.dat");
        ASSERT_TRUE(writeFile(m_state.BasePath, "VX276..."));
        ASSERT_TRUE(QDir().mkpath(storage::backupFolder(m_state)));
        ASSERT_TRUE(writeFile(storage::backupFolder(m_state) + "/2026.01.02_1-02-03_my.dat", "x"));
        // QFile::link makes symbolic links; these three reach the base, its folder and the backup
        // folder by other paths.
        ASSERT_TRUE(QFile::link(m_state.BasePath, path("link.dat")));
        ASSERT_TRUE(QFile::link(path("bases"), path("folder-link")));
        ASSERT_TRUE(QFile::link(storage::backupFolder(m_state), path("backup-link")));
        // A hard link is a second name for the same file with no link to resolve, so only
        // comparing the files themselves can show that it is the base.
        ASSERT_EQ(::link(QFile::encodeName(m_state.BasePath).constData(),
                         QFile::encodeName(path("hard.dat")).constData()),
                  0);
        ASSERT_TRUE(writeFile(path("other.dat"), "other"));
    }

    QString path(const QString& relative) const { return m_root.filePath(relative); }

    QTemporaryDir m_root;
    storage::AppState m_state;
};

struct TargetCase {
    const char* name;
    QString relative;  // below the test's folder; empty: the base's path as the state holds it
    ProtectedFile expected;
};

TEST_F(ProtectedFilesTest, TheOpenBaseAndItsBackupsAreKeptUnderEverySpelling) {
    // Backup covers any path inside the backup folder, even a file that does not exist yet. A new
    // file beside the base, or in a folder that does not exist, is not protected.
    const TargetCase cases[] = {
        {"as held", "", ProtectedFile::OpenBase},
        {"dot", "bases/./my.dat", ProtectedFile::OpenBase},
        {"dot dot", "bases/../bases/my.dat", ProtectedFile::OpenBase},
        {"doubled slash", "bases//my.dat", ProtectedFile::OpenBase},
        {"symbolic link", "link.dat", ProtectedFile::OpenBase},
        {"through a linked folder", "folder-link/my.dat", ProtectedFile::OpenBase},
        {"hard link", "hard.dat", ProtectedFile::OpenBase},
        {"a dated copy", "VXBackUp/2026.01.02_1-02-03_my.dat", ProtectedFile::Backup},
        {"a new file among the copies", "VXBackUp/out.txt", ProtectedFile::Backup},
        {"the copies through a link", "backup-link/new.txt", ProtectedFile::Backup},
        {"another file", "other.dat", ProtectedFile::None},
        {"a new file beside the base", "bases/out.txt", ProtectedFile::None},
        {"a new file in a new folder", "missing/my.dat", ProtectedFile::None},
    };
    for (const TargetCase& c : cases) {
        const QString target = c.relative.isEmpty() ? m_state.BasePath : path(c.relative);
        EXPECT_EQ(storage::protectedFile(target, m_state), c.expected) << c.name;
    }
}

TEST_F(ProtectedFilesTest, RefusalsAreWordedByWhatTheyKeep) {
    EXPECT_EQ(storage::protectedFileRefusal(ProtectedFile::OpenBase),
              storage::kCannotReplaceOpenBase.toString());
    EXPECT_EQ(storage::protectedFileRefusal(ProtectedFile::Backup),
              QStringLiteral("Не могу перезаписать резервную копию базы!"));
}

TEST_F(ProtectedFilesTest, WithNoBaseOpenNothingIsKept) {
    // With no base path the state protects nothing, and two empty paths never count as one file,
    // so an empty base cannot match an empty target.
    m_state.BasePath.clear();
    EXPECT_EQ(storage::protectedFile(path("other.dat"), m_state), ProtectedFile::None);
    EXPECT_FALSE(storage::isSameFile(QString(), QString()));
}

}  // namespace
}  // namespace vaultrix::test
