#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <csignal>

#include "SyncBases.h"
#include "TempFiles.h"
#include "exchange/Import.h"

using namespace vaultrix::exchange;
using vaultrix::test::fileBytes;
using vaultrix::test::FileStamp;
using vaultrix::test::openBase;
using vaultrix::test::putFile;
using vaultrix::test::record;
using vaultrix::test::writeBase;

namespace {

class ImportTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString base() const { return path("base.dat"); }
    QStringList files() const {
        return vaultrix::test::filesLeftIn(m_dir.path(),
                                           QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
};

TEST_F(ImportTest, TheChosenBaseTakesThePlaceOfTheOpenOne) {
    ASSERT_TRUE(writeBase(base(), "pw", "rc", {record("Почта", "Яндекс", "p1")}));
    ::chmod(QFile::encodeName(base()).constData(), 0640);
    ASSERT_TRUE(writeBase(path("chosen.dat"), "другой", "tf", {record("Дом", "Wi-Fi", "w")}));
    const FileStamp chosen = FileStamp::of(path("chosen.dat"));

    const ImportResult result = importBase(base(), path("chosen.dat"));

    ASSERT_TRUE(result.ok()) << result.message << result.error;
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(fileBytes(base()), chosen.bytes);
    EXPECT_EQ(FileStamp::of(base()).mode, 0640u);  // the base keeps who may read it
    EXPECT_TRUE(FileStamp::of(path("chosen.dat")) == chosen);
    const auto opened = openBase(base(), "другой");
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->RecordList.records(), QStringList{record("Дом", "Wi-Fi", "w")});
    EXPECT_EQ(files(), (QStringList{"base.dat", "chosen.dat"}));
}

TEST_F(ImportTest, ARefusedFileLeavesTheOpenBaseUntouched) {
    ASSERT_TRUE(writeBase(base(), "pw", "rc", {record("Почта", "Яндекс", "p1")}));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.dat"));
    ASSERT_TRUE(putFile(path("text.dat"), "Почта;Яндекс;p1\r\n"));
    ASSERT_TRUE(putFile(path("lying.dat"),
                        fileBytes(base()).left(5) + "449  99999     " + fileBytes(base()).mid(20)));
    ASSERT_TRUE(putFile(path("old.ini"), QByteArray("\xD5\xD3\xC9") + QByteArray(64, '\x7f')));

    const struct {
        const char* name;
        QString chosen;
        ImportStatus status;
        QString message;
    } cases[] = {
        {"no file chosen", "", ImportStatus::Missing, "Такой файл не существует!"},
        {"no such file", path("none.dat"), ImportStatus::Missing, "Такой файл не существует!"},
        {"a folder", path("folder.dat"), ImportStatus::Failed,
         "Импорт невозможен, вероятно программа запущена с неперезаписываемого носителя либо "
         "отсутствует доступ к файлу базы"},
        {"not a base", path("text.dat"), ImportStatus::NotABase, "Неизвестный формат базы!"},
        {"lengths past the end", path("lying.dat"), ImportStatus::NotABase,
         "Неизвестный формат базы!"},
        {"an old-format stream that does not decode", path("old.ini"), ImportStatus::NotABase,
         "Неизвесный формат базы!"},
    };
    const FileStamp before = FileStamp::of(base());
    const QStringList listed = files();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult result = importBase(base(), c.chosen);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.title, "Error");
        EXPECT_TRUE(FileStamp::of(base()) == before);
        EXPECT_EQ(files(), listed);  // no copy aside, no temporary left
    }
}

TEST_F(ImportTest, ACopyThatFailsHalfWayLeavesTheOpenBaseWhole) {
    ASSERT_TRUE(writeBase(base(), "pw", "rc", {record("Почта", "Яндекс", "p1")}));
    QStringList many;
    for (int i = 0; i < 500; ++i)
        many.append(record("Раздел", QString::number(i), QString(100, 'x')));
    ASSERT_TRUE(writeBase(path("chosen.dat"), "pw", "rc", many));
    const FileStamp before = FileStamp::of(base());

    // The file system refuses the write half way: files may not grow past 4 KiB.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const ImportResult result = importBase(base(), path("chosen.dat"));
    ::setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(result.status, ImportStatus::Failed);
    EXPECT_EQ(result.message, kImportImpossible.toString());
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(FileStamp::of(base()) == before);
    EXPECT_EQ(files(), (QStringList{"base.dat", "chosen.dat"}));
}

TEST(ImportQuestionTest, FollowsTheImportFlagOfSlotTwenty) {
    const struct {
        QString slot20;
        bool ask;
    } cases[] = {
        {"1|1|1|1|1", true},   // the defaults
        {"0|0|0|1|0|", true},  // as the settings window writes it
        {"1|1|1|0|1", false}, {"1|1|1", false}, {"", false},
    };
    for (const auto& c : cases) {
        vaultrix::storage::SettingsSlots settings;
        settings.setValue(vaultrix::storage::Slot::Confirmations, c.slot20);
        EXPECT_EQ(importNeedsQuestion(settings), c.ask) << c.slot20;
    }
}

}  // namespace
