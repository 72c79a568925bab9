#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "OldBaseFixture.h"
#include "ScriptedConsole.h"
#include "SyncBases.h"
#include "cli/Command.h"

using vaultrix::test::fileBytes;
using vaultrix::test::openBase;
using vaultrix::test::putFile;
using vaultrix::test::record;
using vaultrix::test::ScriptedConsole;
using vaultrix::test::writeBase;

namespace {

using vaultrix::test::cli;
using vaultrix::test::Outcome;

class ImportCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeBase(path("base.dat"), "pw", "rc", {record("Почта", "Яндекс", "p1")}));
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(ImportCommandTest, ReplacesTheBaseWithoutAPassword) {
    ASSERT_TRUE(writeBase(path("chosen.dat"), "другой", "gst", {record("Дом", "Wi-Fi", "w")}));

    const Outcome run = cli({"import", path("base.dat"), path("chosen.dat")});

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fileBytes(path("base.dat")), fileBytes(path("chosen.dat")));
    const auto opened = openBase(path("base.dat"), "другой");
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->RecordList.records(), QStringList{record("Дом", "Wi-Fi", "w")});
}

TEST_F(ImportCommandTest, AnOldBaseIsPutInPlaceAndConvertedAtItsFirstOpening) {
    vaultrix::test::OldBase old;
    old.password = "старый";
    old.records = {{"Почта", "Яндекс", "ivan", "Пароль!", "", "", "", "", "", "", "", "", ""}};
    const QByteArray original = vaultrix::test::makeOldBase(old);
    ASSERT_TRUE(putFile(path("old.ini"), original));

    ASSERT_EQ(cli({"import", path("base.dat"), path("old.ini")}).status, 0);
    EXPECT_EQ(fileBytes(path("base.dat")), original);
    const Outcome convert = cli({"convert", path("base.dat"), "--password-stdin"}, {"старый"});
    ASSERT_EQ(convert.status, 0) << convert.err;
    EXPECT_EQ(cli({"show", path("base.dat"), "Почта", "Яндекс", "--field", "2", "--password-stdin"},
                  {"старый"})
                  .out,
              "Пароль!\n");
}

TEST_F(ImportCommandTest, ARefusedImportKeepsTheBase) {
    ASSERT_TRUE(putFile(path("notes.txt"), "just some text"));
    const struct {
        const char* name;
        QStringList args;
        int status;
        QString err;
    } cases[] = {
        {"no such file",
         {"import", path("base.dat"), path("none.dat")},
         4,
         "Такой файл не существует!\n"},
        {"not a base",
         {"import", path("base.dat"), path("notes.txt")},
         4,
         "Неизвестный формат базы!\n"},
        {"no base to replace", {"import", path("new.dat"), path("notes.txt")}, 4, ""},
        {"one file only", {"import", path("base.dat")}, 2, ""},
    };
    const QByteArray before = fileBytes(path("base.dat"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = cli(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_FALSE(run.err.isEmpty());
        if (!c.err.isEmpty()) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_EQ(fileBytes(path("base.dat")), before);
    }
    EXPECT_FALSE(QFile::exists(path("new.dat")));
    EXPECT_TRUE(cli({"import", "--help"}).out.contains("Вопрос перед импортом"));
}

}  // namespace
