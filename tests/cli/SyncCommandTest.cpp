#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "ScriptedConsole.h"
#include "SyncBases.h"
#include "TempFiles.h"
#include "cli/Command.h"

using vaultrix::test::fileBytes;
using vaultrix::test::FileStamp;
using vaultrix::test::openBase;
using vaultrix::test::putFile;
using vaultrix::test::record;
using vaultrix::test::ScriptedConsole;
using vaultrix::test::writeBase;

namespace {

using vaultrix::test::cli;
using vaultrix::test::Outcome;

const QStringList kOpenRecords = {record("Почта", "Яндекс", "p1"), record("Работа", "VPN", "v1")};
const QStringList kExternalRecords = {record("Почта", "Яндекс", "new"), record("Дом", "Wi-Fi")};
const QStringList kMerged = {record("Почта", "Яндекс", "new"), record("Работа", "VPN", "v1"),
                             record("Дом", "Wi-Fi")};

class SyncCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeBase(base(), "pw", "rc", kOpenRecords));
        ASSERT_TRUE(writeBase(external("same.dat"), "pw", "tf", kExternalRecords));
        ASSERT_TRUE(writeBase(external("other.dat"), "другой", "bf", kExternalRecords));
    }
    QString base() const { return m_dir.filePath("base.dat"); }
    QString external(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(SyncCommandTest, MergesWithTheOpenPasswordOrTheSecondLine) {
    const struct {
        const char* name;
        QString external;
        QStringList input;
    } cases[] = {
        {"the open base's password opens both", "same.dat", {"pw"}},
        {"the external password on the second line", "other.dat", {"pw", "другой"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBase(base(), "pw", "rc", kOpenRecords));
        const FileStamp externalBefore = FileStamp::of(external(c.external));

        const Outcome run =
            cli({"sync", base(), external(c.external), "--password-stdin"}, c.input);

        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "Добавлено записей: 1, заменено: 1\n");
        const auto merged = openBase(base(), "pw");
        ASSERT_TRUE(merged.has_value());
        EXPECT_EQ(merged->RecordList.records(), kMerged);
        EXPECT_EQ(merged->SettingsSlots.value(vaultrix::storage::Slot::Algorithm), "rc");
        EXPECT_TRUE(FileStamp::of(external(c.external)) == externalBefore);
    }
}

TEST_F(SyncCommandTest, FailuresAreReportedAndChangeNothing) {
    ASSERT_TRUE(
        putFile(external("old-version.dat"), "VX275" + fileBytes(external("same.dat")).mid(5)));
    const struct {
        const char* name;
        QStringList args, input;
        int status;
        QString err;  // the whole report, when the test pins it
    } cases[] = {
        {"wrong open password",
         {"sync", base(), external("same.dat"), "--password-stdin"},
         {"x"},
         3,
         "Пароль не верный!\n"},
        {"wrong external password",
         {"sync", base(), external("other.dat"), "--password-stdin"},
         {"pw", "x"},
         3,
         "Пароль не верный!\n"},
        {"no second line",
         {"sync", base(), external("other.dat"), "--password-stdin"},
         {"pw"},
         1,
         ""},
        {"another version",
         {"sync", base(), external("old-version.dat"), "--password-stdin"},
         {"pw"},
         4,
         "Поддерживается синхронизация с базой, созданой текущей версией программы!\n"},
        {"no external base",
         {"sync", base(), external("none.dat"), "--password-stdin"},
         {"pw"},
         4,
         ""},
        {"one base only", {"sync", base(), "--password-stdin"}, {"pw"}, 2, ""},
    };
    const QByteArray before = fileBytes(base());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = cli(c.args, c.input);
        EXPECT_EQ(run.status, c.status);
        EXPECT_FALSE(run.err.isEmpty());
        if (!c.err.isEmpty()) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(fileBytes(base()), before);
    }
    EXPECT_EQ(vaultrix::test::filesLeftIn(m_dir.path()).size(), 4);
}

TEST_F(SyncCommandTest, HelpSaysHowPasswordsAreReadAndThatNoNoticeIsShown) {
    const Outcome help = cli({"sync", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("второй строкой")) << help.out;
    EXPECT_TRUE(help.out.contains("Подтверждение перед синхронизацией")) << help.out;
    EXPECT_TRUE(cli({"--help"}).out.contains("  sync")) << "listed among the commands";
}

}  // namespace
