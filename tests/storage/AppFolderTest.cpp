/*
 * Tests where the program keeps its data and state. For each test, XDG_DATA_HOME and
 * XDG_STATE_HOME point into a temporary home, and the fixture builds a QCoreApplication so that
 * applicationDirPath names the test program's folder. A portable-marker file beside the program
 * switches defaultAppFolder to that folder; TearDown removes it so it cannot reach other tests.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TempFiles.h"
#include "storage/AppFolder.h"
#include "storage/PrivateFolder.h"

namespace {

using namespace vaultrix::storage;
using vaultrix::test::unixMode;

class AppFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.filePath("data").toLocal8Bit());
        qputenv("XDG_STATE_HOME", m_home.filePath("state").toLocal8Bit());
    }
    void TearDown() override { QFile::remove(marker()); }

    static QString marker() {
        return QDir(QCoreApplication::applicationDirPath())
            .filePath(QString::fromUtf16(kPortableMarker));
    }

    QTemporaryDir m_home;
    int m_argc = 1;
    // The argv storage is declared before m_application, so it is initialised first and lives as
    // long as the application does.
    char m_name[16] = "storage_tests";
    char* m_argv[1] = {m_name};
    QCoreApplication m_application{m_argc, m_argv};
};

// The test program's folder is writable, as /usr/bin is for root: that alone makes no portable
// copy, and nothing is created by asking.
TEST_F(AppFolderTest, OnlyAMarkerBesideTheProgramMakesAPortableCopy) {
    // The data folder is named with a trailing slash, and asking for it creates nothing.
    EXPECT_EQ(defaultAppFolder(), m_home.filePath("data/vaultrix") + u'/');
    EXPECT_FALSE(QFile::exists(m_home.filePath("data")));

    QFile file(marker());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(defaultAppFolder(), QCoreApplication::applicationDirPath() + u'/');
}

TEST_F(AppFolderTest, StateFolderFollowsXdgStateHomeOrDefaultsBelowHome) {
    EXPECT_EQ(userStateFolder(), m_home.filePath("state/vaultrix"));
    // A relative XDG_STATE_HOME is ignored, and the folder falls back to .local/state under the
    // home folder.
    qputenv("XDG_STATE_HOME", "relative/is/ignored");
    EXPECT_EQ(userStateFolder(), QDir::home().filePath(".local/state/vaultrix"));
}

TEST_F(AppFolderTest, OwnFoldersAreMadeAndTightenedToTheOwner) {
    const QString made = m_home.filePath("data/vaultrix");
    ASSERT_TRUE(makeOwnFolder(made));
    EXPECT_EQ(unixMode(made), 0700);

    const QString open = m_home.filePath("state/vaultrix");
    ASSERT_TRUE(QDir().mkpath(open));
    // Group and others may read and enter (0755); makeOwnFolder must narrow an existing folder to
    // 0700.
    ASSERT_TRUE(QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ExeOther));
    ASSERT_TRUE(makeOwnFolder(open));
    EXPECT_EQ(unixMode(open), 0700);

    const QString file = m_home.filePath("a-file");
    QFile(file).open(QIODevice::WriteOnly);
    // A path that is a plain file is refused.
    EXPECT_FALSE(makeOwnFolder(file));
}

}  // namespace
