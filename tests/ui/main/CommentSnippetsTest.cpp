/*
 * Tests what a click on an account's comment does when the comment starts with a snippet prefix.
 * cmd runs its lines in the shell, vbs reports that there is no script host, and js writes a
 * private script and runs it with node found on PATH. file decodes base64 data and saves it
 * through a save dialog. showComment loads one record with the comment and then clears the log, so
 * calls() sees only what the click causes. messages() and fileRequests() read what the fake
 * dialogs were asked.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "Form1Fixture.h"
#include "QtPrinters.h"
#include "TempFiles.h"
#include "crypto/mBase64.h"

namespace vaultrix::test {
namespace {

using platform::MessageAnswer;
using platform::MessageIcon;

class CommentSnippetsTest : public Form1Fixture {
protected:
    void showComment(const QString& comment) {
        // The last field, report.bin, is the name the save dialog suggests for a file snippet.
        setRecords({record(
            {"S", "acc", "me", "pa55", "", "", comment, "", "", "", "", "", "report.bin"})});
        load();
        m_fake.log().clear();
    }

    void clickComment() {
        // The click goes to the viewport because the comment box takes its mouse events there.
        QTest::mouseClick(comment()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }

    // Dialog calls are left out so message boxes are checked through messages() alone.
    QStringList calls() { return callsBesideDialogs(); }
    const QList<platform::MessageRequest>& messages() { return m_fake.dialogs().messages(); }
};

TEST_F(CommentSnippetsTest, SnippetsAreGreenWithoutTheViewerTip) {
    const struct {
        const char* comment;
        bool snippet;
    } cases[] = {
        {"cmd:ls", true},  {"vbs:x", true},    {"js:x", true},        {"file:AAAA", true},
        {"CMD:ls", false}, {" cmd:ls", false}, {"just notes", false},
    };
    // Prefixes count only in lower case and at the very start. A snippet is painted (24, 124, 3)
    // and loses the tooltip that plain comments keep.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        showComment(QString::fromUtf8(c.comment));
        const QColor text = comment()->palette().color(QPalette::Text);
        EXPECT_EQ(text == QColor(24, 124, 3), c.snippet);
        EXPECT_EQ(comment()->toolTip().isEmpty(), c.snippet);
    }
}

TEST_F(CommentSnippetsTest, CommandSnippetRunsItsLinesAsLines) {
    showComment("cmd:echo one\r\necho two");
    clickComment();
    ASSERT_EQ(calls().size(), 1);
    QString snippet = calls()[0];
    // Carriage returns are dropped so the check holds whether the line breaks reach the shell as
    // CRLF or LF; both lines go in one runSnippet call.
    snippet.remove(u'\r');
    EXPECT_EQ(snippet, "shell.runSnippet echo one\necho two");
}

TEST_F(CommentSnippetsTest, CtrlClickRunsNothing) {
    showComment("cmd:echo one");
    // Holding Ctrl while clicking suppresses the run entirely.
    QTest::mouseClick(comment()->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(CommentSnippetsTest, VbsHasNoHost) {
    showComment("vbs:MsgBox 1");
    clickComment();
    // vbs makes no shell call; it shows one error message instead.
    EXPECT_TRUE(calls().isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, "Запуск сценариев");
    EXPECT_EQ(messages()[0].icon, MessageIcon::Error);
}

// The script goes to a file only its owner can read, in a folder of its own, and the command
// the shell gets runs it with the script host and then removes the folder.
TEST_F(CommentSnippetsTest, JsScriptFileIsPrivateAndRemovedAfterTheRun) {
    QTemporaryDir bin;
    const QString seen = bin.filePath("seen.txt");
    const QString host = bin.filePath("node");
    // The fake node copies its first argument, the script path, to seen.txt, which proves the real
    // shell ran that script file.
    ASSERT_TRUE(
        writeFile(host, QStringLiteral("#!/bin/sh\ncat \"$1\" > '%1'\n").arg(seen).toUtf8()));
    QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // bin goes first on PATH so the lookup finds the fake node; PATH is restored right after the
    // click so other tests are unaffected.
    qputenv("PATH", bin.path().toUtf8() + ':' + oldPath);

    showComment("js:console.log('привет')");
    clickComment();
    qputenv("PATH", oldPath);

    ASSERT_EQ(calls().size(), 1);
    ASSERT_TRUE(calls()[0].startsWith("shell.startProgram /bin/sh|-c|"));
    const QStringList arguments = calls()[0].mid(QString("shell.startProgram ").size()).split(u'|');
    // The command splits on '|' into seven pieces; the host, script and folder are the last three.
    ASSERT_EQ(arguments.size(), 7);
    const QString script = arguments[5];
    const QString folder = arguments[6];
    EXPECT_EQ(arguments[4], host);
    EXPECT_EQ(QFileInfo(script).dir().absolutePath(), QDir(folder).absolutePath());
    // The script is readable only by its owner (0600), and its folder is open only to its owner
    // (0700).
    EXPECT_EQ(unixMode(script), 0600);
    EXPECT_EQ(unixMode(folder), 0700);
    // The script is stored with one trailing newline after the snippet text.
    EXPECT_EQ(readFile(script), QString("console.log('привет')\n").toUtf8());

    // What the real shell does with that command.
    EXPECT_EQ(QProcess::execute(arguments[0], arguments.mid(1)), 0);
    // After the real run, the fake host has seen the script and the folder is gone, so the command
    // cleans up after itself.
    EXPECT_EQ(readFile(seen), QString("console.log('привет')\n").toUtf8());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(CommentSnippetsTest, JsWithoutNodeSaysSo) {
    QTemporaryDir empty;
    const QByteArray oldPath = qgetenv("PATH");
    // PATH holds only an empty folder, so node cannot be found.
    qputenv("PATH", empty.path().toUtf8());
    showComment("js:1");
    clickComment();
    qputenv("PATH", oldPath);
    EXPECT_TRUE(calls().isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, "Запуск сценариев");
}

TEST_F(CommentSnippetsTest, EmbeddedFileIsSavedBackByteForByte) {
    QByteArray bytes;
    // All 256 byte values, so any loss of control or high bytes in decoding and writing would
    // show.
    for (int i = 0; i < 256; ++i) bytes.append(char(i));
    const std::string encoded = crypto::mBase64::encodeBytes(bytes.toStdString());
    // A space follows "file:"; the test at 358 shows that without it nothing is saved.
    showComment("file: " + QString::fromStdString(encoded));
    const QString target = m_root.filePath("out.bin");
    // The queued path answers the next save dialog, so no real dialog is shown.
    m_fake.dialogs().queueFile(target);
    clickComment();

    EXPECT_EQ(readFile(target), bytes);
    // It came out of the encrypted base: its owner's alone, as an export is.
    EXPECT_EQ(unixMode(target), 0600);
    // A beep marks a successful save; the failure test expects none.
    EXPECT_TRUE(calls().contains("system.beep"));
    ASSERT_EQ(m_fake.dialogs().fileRequests().size(), 1);
    const platform::FileDialogRequest& request = m_fake.dialogs().fileRequests()[0];
    EXPECT_EQ(request.title, "Сохранить файл как...");
    EXPECT_EQ(request.fileName, "report.bin");
    EXPECT_EQ(request.filters, (platform::FileFilters{{"Все", "*.*"}}));
}

TEST_F(CommentSnippetsTest, ExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    const struct {
        MessageAnswer answer;
        QByteArray expected;
    } cases[] = {{MessageAnswer::Cancel, "old"}, {MessageAnswer::Ok, "new"}};
    for (const auto& c : cases) {
        const QString target = m_root.filePath("exists.txt");
        ASSERT_TRUE(writeFile(target, "old"));
        // The comment holds two file blocks; only the first block's data is expected in the file.
        showComment("file: " + QString::fromStdString(crypto::mBase64::encodeBytes("new")) +
                    "file: b3RoZXI=");
        m_fake.dialogs().queueFile(target);
        // The queued answer replies to the overwrite question: Cancel keeps "old", Ok writes
        // "new".
        m_fake.dialogs().queueAnswer(c.answer);
        const qsizetype before = messages().size();
        clickComment();
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().last().text, "Файл уже существует. Перезаписать?");
        EXPECT_EQ(messages().last().title, "Сохранение файла");
        EXPECT_EQ(readFile(target), c.expected);
    }
}

TEST_F(CommentSnippetsTest, FileWithoutItsBlankOrDataSavesNothing) {
    // Neither text is accepted as a file snippet, so the save dialog is never asked for.
    for (const char* text : {"file:bmV3IGRhdGE=", "file: bmV3"}) {
        SCOPED_TRACE(text);
        showComment(text);
        clickComment();
        EXPECT_TRUE(m_fake.dialogs().fileRequests().isEmpty());
    }
}

TEST_F(CommentSnippetsTest, FileThatCannotBeWrittenIsReported) {
    showComment("file: " + QString::fromStdString(crypto::mBase64::encodeBytes("data")));
    // The folder does not exist, so the write fails; one error message follows and there is no
    // beep.
    m_fake.dialogs().queueFile(m_root.filePath("no/such/folder/out.bin"));
    clickComment();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, "Сохранение файла");
    EXPECT_EQ(messages()[0].icon, MessageIcon::Error);
    EXPECT_FALSE(calls().contains("system.beep"));
}

}  // namespace
}  // namespace vaultrix::test
