/*
 * Tests the printing of a viewer note by printing a NotePrintout through printNote to a PDF file
 * in a temporary folder. The text is then read back with the external pdftotext tool. printNote
 * gives an empty string on success and an error text otherwise. The tests check that lines come
 * out in order, that only the failed-attempt log carries the computer and user lines, where on the
 * page lines start, that long text runs onto new pages and that lines wrap. They also check that
 * printer failures reach the user as an error message owned by the viewer.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "QtPrinters.h"
#include "platform/fake/FakePlatform.h"
#include "ui/viewer/Form5Window.h"
#include "ui/viewer/NotePrinter.h"

using vaultrix::platform::FakePlatform;
using vaultrix::platform::MessageIcon;
using vaultrix::ui::Form5;
using vaultrix::ui::NotePrintout;

namespace {

class NotePrinterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    // Prints to a PDF file whose page origin is the paper's corner.
    QString printToPdf(const NotePrintout& note, const QString& name = "note.pdf") {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_root.filePath(name));
        // With a full page the PDF's coordinates are measured from the paper's corner, which the
        // position test needs.
        printer.setFullPage(true);
        return vaultrix::ui::printNote(printer, note);
    }

    // The words of the printed PDF; with `boxes`, as poppler's word boxes in points.
    QString pdfText(const QStringList& options = {}) {
        QProcess pdftotext;
        // The "-" operand makes pdftotext write the text to standard output.
        pdftotext.start("pdftotext", options + QStringList{m_root.filePath("note.pdf"), "-"});
        // This is false when pdftotext cannot start or does not finish, and the test then fails
        // instead of comparing empty text.
        if (!pdftotext.waitForFinished()) {
            ADD_FAILURE() << "pdftotext (package poppler-utils) did not run";
            return {};
        }
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    std::unique_ptr<Form5> form(bool isLog) {
        auto viewer = std::make_unique<Form5>(m_state, m_fake.platform());
        viewer->setNote("строка один\r\nline two", "Комментарий", false, isLog);
        return viewer;
    }

    QTemporaryDir m_root;
    FakePlatform m_fake{m_root.path()};
    vaultrix::storage::AppState m_state;
};

TEST_F(NotePrinterTest, OnlyTheFailedAttemptLogNamesTheComputerAndTheUser) {
    for (const bool isLog : {false, true}) {
        SCOPED_TRACE(isLog ? "log" : "comment");
        // An empty string from printNote means the printing worked.
        ASSERT_EQ(printToPdf(form(isLog)->printout()), "");
        const QString text = pdfText();
        const QStringList inOrder{"Vaultrix",          "Комментарий", "Computer Name: TESTPC",
                                  "User Name: tester", "строка один", "line two"};
        // Each line is searched for from where the last one was found, so the check also covers
        // their order.
        qsizetype from = 0;
        for (const QString& line : inOrder) {
            const bool machineLine = line.contains("Name: ");
            const qsizetype at = text.indexOf(line, from);
            // The two lines with "Name: " are expected only in the log; every other line is
            // expected in both kinds of note.
            EXPECT_EQ(at >= 0, isLog || !machineLine) << line << " in " << text;
            if (at >= 0) from = at;
        }
    }
}

// A computer with no name still gets its line, so the log's reader sees the name was unknown.
TEST_F(NotePrinterTest, AComputerWithoutANameIsPrintedAsNotKnown) {
    // Only the computer and user names matter here; the other members return empty or neutral
    // values.
    class NamelessSystem final : public vaultrix::platform::SystemInfo {
        qint64 tickCount() const override { return 0; }
        QPoint pointerPosition() const override { return {}; }
        bool canReadKeyboardState() const override { return false; }
        std::optional<vaultrix::platform::KeyboardLayout> keyboardLayout() const override {
            return {};
        }
        std::optional<vaultrix::platform::LockKeys> lockKeys() const override { return {}; }
        bool reportsMinimising() const override { return true; }
        QString computerName() const override { return {}; }
        QString userName() const override { return "кто-то"; }
        QString defaultPrinter() const override { return {}; }
        void beep() override {}
    };
    // Built from the system alone, with no printing, so the machine lines can be compared as they
    // are.
    const NotePrintout note = vaultrix::ui::notePrintout(NamelessSystem(), "Журнал", "", true);
    EXPECT_EQ(note.machineLines, QStringList({"Computer Name: (Not Known)", "User Name: кто-то"}));
}

// 2000 twips are 100 points.
TEST_F(NotePrinterTest, LinesStart2000TwipsFromTheLeftAndTheFirstOne2000FromTheTop) {
    ASSERT_EQ(printToPdf({"Комментарий", "первая\r\nвторая", {}}), "");
    const QString boxes = pdfText({"-bbox"});
    // Picks the heading word and the two note lines out of poppler's word boxes, keeping each
    // one's left and top edges in points.
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>(Vaultrix|первая|вторая)</word>)re");
    int found = 0;
    for (const QRegularExpressionMatch& match : word.globalMatch(boxes)) {
        SCOPED_TRACE(match.captured(3).toStdString());
        // Twips are a twentieth of a point, so 2000 twips give 100 points; one point of slack
        // allows for rounding.
        EXPECT_NEAR(match.captured(1).toDouble(), 100, 1);
        if (match.captured(3) == "Vaultrix") {
            EXPECT_NEAR(match.captured(2).toDouble(), 100, 1);
        }
        ++found;
    }
    // Three matches show that no word was missing from the boxes, since the loop alone would pass
    // on none.
    EXPECT_EQ(found, 3) << boxes;
}

// Lone LFs end lines too: text typed into the viewer has no CRs.
TEST_F(NotePrinterTest, ALongTextGoesOnOverNewPagesAndLongLinesWrapWithNothingLost) {
    QStringList lines;
    for (int i = 1; i <= 150; ++i) lines << QString("строка %1").arg(i);
    QStringList words;
    for (int i = 1; i <= 60; ++i) words << QString("слово%1").arg(i);
    // 150 CRLF lines, then an LF and one line of 60 words too long for a single printed line.
    const QString text = lines.join("\r\n") + "\n" + words.join(' ');
    ASSERT_EQ(printToPdf({"Комментарий", text, {}}), "");
    const QString printed = pdfText();
    // pdftotext ends each page with a form feed, so at least three of them means at least three
    // pages.
    EXPECT_GE(printed.count('\f'), 3) << "pages";
    qsizetype from = 0;
    for (const QString& line : lines + words) {
        // Word boundaries keep "строка 1" from matching inside "строка 10"; the Unicode option
        // lets the boundaries work for Cyrillic letters.
        const QRegularExpression whole("\\b" + line + "\\b",
                                       QRegularExpression::UseUnicodePropertiesOption);
        from = printed.indexOf(whole, from);
        ASSERT_GE(from, 0) << line;
    }
}

TEST_F(NotePrinterTest, AnOutputThatCannotBeWrittenIsReportedAsAFailure) {
    // The folder does not exist, so the file cannot be opened and printNote must return an error
    // text.
    EXPECT_NE(printToPdf({"Комментарий", "text", {}}, "no such folder/note.pdf"), "");
}

// The fake system has no printer unless the test names one; a named one this machine lacks
// fails as any broken printer would.
TEST_F(NotePrinterTest, PrintingWithoutAWorkingPrinterTellsTheUserWhy) {
    const struct {
        QString printer;
        bool byKeys;
    } cases[] = {{"", true}, {"", false}, {"vaultrix-test-no-such-printer", false}};
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.printer.toStdString() + (failure.byKeys ? " Ctrl+P" : " button"));
        m_fake.systemInfo().setDefaultPrinter(failure.printer);
        const auto viewer = form(false);
        viewer->show();
        if (failure.byKeys)
            QTest::keyClick(viewer->findChild<QPlainTextEdit*>("Text1"), Qt::Key_P,
                            Qt::ControlModifier);
        else
            QTest::mouseClick(viewer->findChild<QPushButton*>("Command3"), Qt::LeftButton);
        ASSERT_FALSE(m_fake.dialogs().messages().isEmpty());
        const auto message = m_fake.dialogs().messages().last();
        if (failure.printer.isEmpty()) {
            EXPECT_EQ(message.text, "Принтер не установлен");
        } else {
            EXPECT_TRUE(message.text.startsWith("Ошибка печати: ")) << message.text;
            EXPECT_TRUE(message.text.contains(failure.printer)) << message.text;
        }
        EXPECT_EQ(message.title, "Ошибка печати");
        EXPECT_EQ(message.icon, MessageIcon::Error);
        // The error message is owned by the viewer window, not by the application at large.
        EXPECT_EQ(message.owner, viewer.get());
    }
}

}  // namespace
