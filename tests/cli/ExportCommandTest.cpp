/*
 * Exercises the export command in txt, xml and html formats. Bases come from makeBase, which holds
 * the sample account plus one whose section, password and comment carry XML/HTML special
 * characters and a CR LF. exportAs passes the master password on standard input. The written files
 * are then read back: txt decoded from windows-1251, xml with QXmlStreamReader, html by byte
 * search. Other tests check that refusals and write failures leave no output file and the base
 * unchanged.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "QtPrinters.h"
#include "ScriptedConsole.h"
#include "TempFiles.h"
#include "cli/Command.h"
#include "exchange/XmlExport.h"
#include "storage/TextCodec.h"

using vaultrix::test::ScriptedConsole;

namespace {

using vaultrix::test::cli;
using vaultrix::test::Outcome;
using vaultrix::test::readFile;

class ExportCommandTest : public ::testing::Test {
protected:
    // A base under `password` with the sample account of a new base and one of ours.
    QString makeBase(const QString& name, const QString& password) {
        const QString path = m_dir.filePath(name);
        EXPECT_EQ(cli({"new", path, "--password-stdin"}, {password}).status, 0);
        // "&", "<", ">" and both quote kinds exercise each format's escaping; the comment's CR LF
        // tests line-break handling.
        const Outcome add = cli({"add", path, "Почта & <Co>", "Яндекс", "--login", "иван",
                                 "--comment", "раз\r\nдва", "--password-stdin"},
                                {password, "секрет'\"<>"});
        EXPECT_EQ(add.status, 0) << add.err;
        return path;
    }

    Outcome exportAs(const QString& base, const QString& format, const QString& output,
                     const QString& password) {
        return cli({"export", base, "--format", format, "-o", output, "--password-stdin"},
                   {password});
    }

    QString file(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(ExportCommandTest, TextExportOfARealBase) {
    const QString base = makeBase("base.dat", "мастер");
    const Outcome done = exportAs(base, "txt", file("out.txt"), "мастер");
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.err, "");
    // Each field is written as a tab-indented title line followed by a double-tab value line, and
    // each section ends with two blank CR LF lines. Яндекс has no Web or E-mail lines because
    // those fields are empty. Its comment's CR LF is dropped, giving "раздва".
    EXPECT_EQ(vaultrix::storage::fromCp1251(readFile(file("out.txt"))),
              "Интернет\r\n"
              "\tАккаунт\r\n\t\tПример\r\n"
              "\tЛогин\r\n\t\tlogin\r\n"
              "\tПароль\r\n\t\tpassword\r\n"
              "\tWeb\r\n\t\thttps://example.org\r\n"
              "\tE-mail\r\n\t\tuser@example.org\r\n"
              "\tКомментарий\r\n\t\tПример записи. Её можно изменить или удалить.\r\n"
              "\r\n\r\n"
              "Почта & <Co>\r\n"
              "\tАккаунт\r\n\t\tЯндекс\r\n"
              "\tЛогин\r\n\t\tиван\r\n"
              "\tПароль\r\n\t\tсекрет'\"<>\r\n"
              "\tКомментарий\r\n\t\tраздва\r\n"
              "\r\n\r\n");
}

TEST_F(ExportCommandTest, XmlExportReadsBackWithAnXmlReader) {
    const QString base = makeBase("base.dat", "мастер");
    ASSERT_EQ(exportAs(base, "xml", file("out.xml"), "мастер").status, 0);
    QXmlStreamReader reader(readFile(file("out.xml")));
    QStringList sections, passwords;
    while (!reader.atEnd()) {
        // Only start elements carry the section names and item values.
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const auto attributes = reader.attributes();
        if (reader.name() == u"Section") sections.append(attributes.value("name").toString());
        // readElementText consumes the element, returning its text as the password value.
        if (reader.name() == u"Item" && attributes.value("name") == u"Пароль")
            passwords.append(reader.readElementText());
    }
    // A clean parse shows that "&" and "<" in the section name were escaped; unescaped they would
    // break the document.
    EXPECT_FALSE(reader.hasError()) << reader.errorString();
    EXPECT_EQ(sections, QStringList({"Интернет", "Почта & <Co>"}));
    EXPECT_EQ(passwords, QStringList({"password", "секрет'\"<>"}));
    const QString source = "Source=\"file://" + vaultrix::exchange::GetComputerNameText() + base;
    EXPECT_TRUE(readFile(file("out.xml")).contains(source.toUtf8() + "\">\r\n")) << source;
}

TEST_F(ExportCommandTest, HtmlPageIsEncryptedExactlyWhenTheBaseHasItsOwnPassword) {
    const QString locked = makeBase("locked.dat", "мастер");
    // An empty master password counts as the base having no password of its own.
    const QString open = makeBase("open.dat", "");
    ASSERT_EQ(exportAs(locked, "html", file("locked.html"), "мастер").status, 0);
    ASSERT_EQ(exportAs(open, "html", file("open.html"), "").status, 0);

    const QByteArray encrypted = readFile(file("locked.html"));
    // The locked page carries the chkp function and none of the account text in plain form.
    EXPECT_TRUE(encrypted.contains("function chkp(){"));
    EXPECT_FALSE(encrypted.contains("https://example.org"));
    const QByteArray plain = readFile(file("open.html"));
    EXPECT_FALSE(plain.contains("function chkp(){"));
    // The open page holds values as plain single-quoted attributes.
    EXPECT_TRUE(plain.contains("value='https://example.org'"));
    EXPECT_TRUE(plain.contains(">\xCF\xEE\xF7\xF2\xE0 &amp; &lt;Co&gt;</a>"));  // Почта, escaped
}

TEST_F(ExportCommandTest, RefusalsWriteNothing) {
    const QString base = makeBase("base.dat", "мастер");
    const QByteArray stored = readFile(base);

    const Outcome wrong = exportAs(base, "txt", file("out.txt"), "не тот");
    // A wrong password is status 3, and no out.txt is written.
    EXPECT_EQ(wrong.status, 3);
    EXPECT_EQ(wrong.err, "Пароль не верный!\n");

    // An unknown format and a missing -o are both usage errors, status 2.
    EXPECT_EQ(exportAs(base, "pdf", file("out.txt"), "мастер").status, 2);
    EXPECT_EQ(cli({"export", base, "--format", "txt", "--password-stdin"}, {"мастер"}).status, 2);

    // Refused under any spelling of the base's path, before the password is asked.
    for (const QString& spelled :
         {base, QFileInfo(base).path() + "/./" + QFileInfo(base).fileName()}) {
        const Outcome self = exportAs(base, "txt", spelled, "");
        EXPECT_EQ(self.status, 1);
        // The error echoes the path as it was spelled.
        EXPECT_EQ(self.err, "Не могу перезаписать текущую открытую базу! " + spelled + "\n");
    }

    // None of the refusals above created the output file.
    EXPECT_FALSE(QFile::exists(file("out.txt")));
    EXPECT_EQ(readFile(base), stored);
}

TEST_F(ExportCommandTest, AnUnwritableTargetIsReportedWithTheExportsPrefix) {
    const QString base = makeBase("base.dat", "мастер");
    // Each format reports a failed write with its own prefix.
    const std::pair<QString, QString> cases[] = {
        {"txt", "Export TXT. Невозможно выполнить, "},
        {"xml", "Невозможно выполнить, "},
        {"html", "Невозможно выполнить экспорт, "},
    };
    for (const auto& [format, prefix] : cases) {
        // The "missing" directory does not exist, so the file cannot be opened.
        const Outcome failed = exportAs(base, format, file("missing/out"), "мастер");
        EXPECT_EQ(failed.status, 1);
        EXPECT_TRUE(failed.err.startsWith(prefix)) << failed.err;
    }
}

}  // namespace
