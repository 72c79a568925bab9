/*
 * Drives the command-line tool through cli() to check CSV export and import of a base. Accounts
 * added with "add" are exported, imported into a fresh base and exported again, so the two CSV
 * files can be compared byte for byte. Every call goes through run(), which appends
 * --password-stdin. The first line of the scripted input ("pw" by default) answers the master
 * password, and any later lines answer further prompts. All bases and CSV files live in the
 * fixture's temporary directory, so tests share no files.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "QtPrinters.h"
#include "ScriptedConsole.h"
#include "TempFiles.h"

namespace {

using vaultrix::test::cli;
using vaultrix::test::Outcome;
using vaultrix::test::readFile;
using vaultrix::test::writeFile;

class CsvCommandTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // args is taken by value so the flag can be appended without touching the caller's list.
    Outcome run(QStringList args, const QStringList& input = {"pw"}) {
        args << "--password-stdin";
        return cli(args, input);
    }
    // The CSV is named after the base: ".../source.dat" gives "source.csv" in the temporary
    // directory, which is why the import below can name path("source.csv"). A failed export is
    // only recorded by EXPECT_EQ, and the file is read anyway.
    QByteArray exported(const QString& base) {
        const QString out = path(QFileInfo(base).baseName() + ".csv");
        EXPECT_EQ(run({"export", base, "--format", "csv", "-o", out}).status, 0);
        return readFile(out);
    }
    // A new base whose sample account is gone: only the empty section "Интернет" is left.
    QString emptyBase(const QString& name) {
        // A new base comes with a sample account. Removing it leaves only an empty section, so
        // every account counted or exported afterwards comes from the test itself.
        const QString base = path(name);
        EXPECT_EQ(run({"new", base}).status, 0);
        EXPECT_EQ(run({"rm", base, "Интернет", "Пример"}).status, 0);
        return base;
    }

    QTemporaryDir m_dir;
};

TEST_F(CsvCommandTest, ExportAndImportIntoANewBaseGiveTheSameAccounts) {
    const QString source = emptyBase("source.dat");
    // The fields cover commas, double quotes, CR LF and bare LF inside a value, and empty values:
    // each case a CSV writer must quote or keep.
    const struct {
        QString section, account, login, password, web, comment;
    } accounts[] = {
        {"Почта", "Яндекс, личный", "ivan", "p\"w,1", "https://ya.ru", "строка 1\r\nстрока 2"},
        {"Банк", "Карта \"Мир\"", "", "", "", "одна, \"две\"\nтри"},
        {"Интернет", "Форум", "login", "x", "", ""},
    };
    // The second input line answers the account's own password prompt.
    for (const auto& a : accounts)
        ASSERT_EQ(run({"add", source, a.section, a.account, "--login", a.login, "--web", a.web,
                       "--comment", a.comment},
                      {"pw", a.password})
                      .status,
                  0);
    const QByteArray csv = exported(source);

    // The target is emptied too, so its only accounts are the imported ones.
    const QString target = emptyBase("target.dat");
    const Outcome import = run({"import-csv", target, path("source.csv")});
    ASSERT_EQ(import.status, 0) << import.err.toStdString();
    // Sections are expected in alphabetical order (Банк, Интернет, Почта), not in the order the
    // rows were added.
    EXPECT_EQ(import.out, "Будет добавлено аккаунтов: 3\n  Банк: 1\n  Интернет: 1\n  Почта: 1\n");
    // Equal exports prove the round trip is lossless. That includes the rows for "Интернет", a
    // section the target already had.
    EXPECT_EQ(exported(target), csv);
    EXPECT_EQ(run({"show", target, "Банк", "Карта \"Мир\""}).out,
              "Аккаунт: Карта \"Мир\"\nЛогин: \nПароль: \nWeb: \nE-mail: \n"
              "Комментарий: одна, \"две\"\nтри\n");
}

// Another manager's export: its column names, a folder that differs from a section only in
// letter case, a name already taken, and a column mapped by hand.
TEST_F(CsvCommandTest, OtherManagersColumnsAreMappedAndTakenNamesMarked) {
    const QString base = emptyBase("base.dat");
    ASSERT_EQ(run({"add", base, "Почта", "Gmail"}, {"pw", "p"}).status, 0);
    // Besides the renamed columns, the third row has no folder and no name.
    ASSERT_TRUE(writeFile(path("other.csv"),
                          "\xEF\xBB\xBF"
                          "folder,name,login_username,login_password,login_uri,notes,Extra Mail\n"
                          "почта,Gmail,me,s1,https://mail.google.com,,me@gmail.com\n"
                          "почта,Gmail,me2,s2,,,\n"
                          ",,anon,s3,https://example.org,без раздела,\n"));
    // Without the --map entry the "Extra Mail" column has no field to go to; here it fills the
    // E-mail field.
    const Outcome import =
        run({"import-csv", base, path("other.csv"), "--map", "Extra Mail=email"});
    ASSERT_EQ(import.status, 0) << import.err.toStdString();
    // The folderless row goes to the section "Импорт". Both Gmail rows collide with the existing
    // account, hence the count of 2 marked names.
    EXPECT_EQ(import.out,
              "Будет добавлено аккаунтов: 3\n  Импорт: 1\n  Почта: 2\n"
              "Имя уже занято, добавлена пометка «(N)»: 2\n");
    // The existing account keeps "Gmail"; the two imported rows become "(2)" and "(3)" in file
    // order.
    EXPECT_EQ(run({"ls", base, "Почта"}).out, "Gmail\nGmail (2)\nGmail (3)\n");
    EXPECT_EQ(run({"show", base, "Почта", "Gmail (2)", "--show-password"}).out,
              "Аккаунт: Gmail (2)\nЛогин: me\nПароль: s1\nWeb: https://mail.google.com\n"
              "E-mail: me@gmail.com\nКомментарий: \n");
    // A row with no name takes its web address as the account name.
    EXPECT_EQ(run({"ls", base, "Импорт"}).out, "https://example.org\n");
}

TEST_F(CsvCommandTest, WhatTheBaseCannotStoreIsReportedPerRowAndNothingIsWritten) {
    const QString base = emptyBase("base.dat");
    const QByteArray before = readFile(base);
    ASSERT_TRUE(writeFile(path("bad.csv"), "title,password\nok,1\nsmile,пароль 😀\nzh,漢字\n"));
    const Outcome import = run({"import-csv", base, path("bad.csv")});
    EXPECT_EQ(import.status, 1);
    // Every bad row is reported, not only the first.
    EXPECT_EQ(import.err,
              "строка 3: символы, которых нет в кодировке базы (windows-1251): 😀\n"
              "строка 4: символы, которых нет в кодировке базы (windows-1251): 漢字\n"
              "Ничего не добавлено.\n");
    // The import is all or nothing: one bad row means the base file is unchanged.
    EXPECT_EQ(readFile(base), before);

    ASSERT_TRUE(writeFile(path("open.csv"), "title,notes\nx,\"never closed\n"));
    const Outcome open = run({"import-csv", base, path("open.csv")});
    EXPECT_EQ(open.status, 1);
    EXPECT_EQ(open.err, path("open.csv") + ": кавычка не закрыта до конца файла.\n");
    // Mapping onto an unknown field name is a usage error, status 2.
    EXPECT_EQ(run({"import-csv", base, path("bad.csv"), "--map", "title=nothing"}).status, 2);
    EXPECT_EQ(readFile(base), before);
}

}  // namespace
