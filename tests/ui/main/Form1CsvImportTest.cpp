/*
 * Checks the main window's import of accounts from a CSV file against a base saved on disk. The
 * import first shows a summary of what would be added and writes only after Ok. Bad input is
 * checked against the command-line tool run on the same base and file, so that the window shows
 * the same error words and neither route changes the base. Before and after each test, the base's
 * bytes and the record list are compared.
 */
#include "CliProcess.h"
#include "Form1Fixture.h"
#include "SyncBases.h"
#include "TempFiles.h"
#include "storage/QtTranslation.h"

namespace vaultrix::test {
namespace {

using platform::MessageAnswer;
using platform::MessageIcon;

// Two records in two sections; the CSV tests add to "Почта", so a taken account name and a section
// spelt in another case come up.
const QStringList kRecords{record({"Почта", "mail", "me", "secret"}), record({"Банк", "bank"})};

class Form1CsvImportTest : public Form1Fixture {
protected:
    // The system's error texts in Qt's Russian, as both programs show them.
    static void SetUpTestSuite() { storage::installQtRussian(*QCoreApplication::instance()); }

    void SetUp() override {
        setRecords(kRecords);
        saveRealBase();
        // The file's bytes are kept so that every refusal or cancel can prove the base was not
        // rewritten.
        m_baseBytes = readFile(m_state.BasePath);
        loadShown();
    }

    // Chooses a CSV file holding `text` in the import's file dialog.
    QString chooseCsv(const QByteArray& text) {
        // Each call writes the same file name and overwrites it, so one test can choose files
        // twice.
        const QString path = m_root.filePath(QStringLiteral("in.csv"));
        EXPECT_TRUE(writeFile(path, text));
        m_fake.dialogs().queueFile(path);
        return path;
    }

    QStringList recordsOnDisk() const {
        // The base is reopened with an empty password, the same as the command-line run below.
        const auto state = test::openBase(m_state.BasePath, QString());
        return state ? state->RecordList.records() : QStringList();
    }

    const QList<platform::MessageRequest>& messages() { return m_fake.dialogs().messages(); }
    QByteArray m_baseBytes;
};

TEST_F(Form1CsvImportTest, ShowsWhatWillBeAddedAndAddsItOnlyAfterOk) {
    const QByteArray csv =
        "name,username,password,url,notes,folder\r\n"
        "mail,ivan,p1,https://mail.example,\"две,\r\nстроки\",почта\r\n"
        "vpn,root,p2,,,Работа\r\n";
    // The first pass answers Cancel: a question is shown, but neither memory nor the file may
    // change.
    chooseCsv(csv);
    m_fake.dialogs().queueAnswer(MessageAnswer::Cancel);
    action(QStringLiteral("importCsv"))->trigger();
    ASSERT_EQ(m_fake.dialogs().fileRequests().size(), 1);
    EXPECT_EQ(m_fake.dialogs().fileRequests()[0].title, QStringLiteral("Импорт из CSV..."));
    EXPECT_EQ(m_fake.dialogs().fileRequests()[0].filters.first(),
              (platform::FileFilter{QStringLiteral("CSV  *.csv"), QStringLiteral("*.csv")}));
    ASSERT_EQ(messages().size(), 1);
    // A section spelt in another letter case goes into the one the base has; a taken name is
    // marked, never replaced.
    EXPECT_EQ(messages()[0].text, QStringLiteral("Будет добавлено аккаунтов: 2\n"
                                                 "  Почта: 1\n"
                                                 "  Работа: 1\n"
                                                 "Имя уже занято, добавлена пометка «(N)»: 1\n"
                                                 "\nДобавить их в базу?"));
    EXPECT_EQ(messages()[0].icon, MessageIcon::Question);
    EXPECT_EQ(m_state.RecordList.records(), kRecords);
    EXPECT_EQ(readFile(m_state.BasePath), m_baseBytes);

    // The second pass answers Ok; the comparison below ignores record order and looks only at the
    // section plus six fields.
    chooseCsv(csv);
    m_fake.dialogs().queueAnswer(MessageAnswer::Ok);
    action(QStringLiteral("importCsv"))->trigger();
    QList<QStringList> onDisk;  // section and the six fields of each record
    // Fields are split on the character with code 1, and only the section and the first six values
    // are kept.
    for (const QString& stored : recordsOnDisk()) onDisk << stored.split(QChar(1)).mid(0, 7);
    ASSERT_EQ(onDisk.size(), 4);
    for (const QStringList& expected : {QStringList({"Почта", "mail", "me", "secret", "", "", ""}),
                                        QStringList({"Банк", "bank", "", "", "", "", ""}),
                                        QStringList({"Почта", "mail (2)", "ivan", "p1",
                                                     "https://mail.example", "", "две,\r\nстроки"}),
                                        QStringList({"Работа", "vpn", "root", "p2", "", "", ""})})
        EXPECT_TRUE(onDisk.contains(expected)) << expected.join(u'|').toStdString();
    // The import writes the base at once, so nothing stays marked as changed.
    EXPECT_FALSE(m_state.BaseChanged);
    // The lists show the new section at once, the person's choice kept.
    EXPECT_EQ(comboItems(), QStringList({"Банк", "Почта", "Работа"}));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("Банк"));
}

struct RefusalCase {
    const char* name;
    // An empty text means the file is removed after being chosen, which tests a file that is gone.
    QByteArray csv;  // empty: the chosen file is gone
};

class Form1CsvRefusalTest : public Form1CsvImportTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

// Bad input gets the terminal tool's words, and nothing of it reaches the base.
TEST_P(Form1CsvRefusalTest, RefusesWithTheTerminalsWordsAndWritesNothing) {
    // The same CSV path is then given to the command-line tool, so both are judged on the same
    // input.
    const QString path = chooseCsv(GetParam().csv);
    if (GetParam().csv.isEmpty()) QFile::remove(path);
    action(QStringLiteral("importCsv"))->trigger();

    // The password is fed on standard input as an empty line, matching the empty password of the
    // saved base.
    const CliRun tool = runCli(
        QStringLiteral(VAULTRIX_CLI_BINARY),
        {QStringLiteral("import-csv"), m_state.BasePath, path, QStringLiteral("--password-stdin")},
        "\n");
    EXPECT_EQ(tool.status, 1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].icon, MessageIcon::Error);
    // The window's whole message must appear inside the tool's error output; the tool may add more
    // text around it.
    EXPECT_TRUE(tool.err.contains(messages()[0].text))
        << tool.err.toStdString() << " / " << messages()[0].text.toStdString();
    EXPECT_EQ(m_state.RecordList.records(), kRecords);
    EXPECT_EQ(readFile(m_state.BasePath), m_baseBytes);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, Form1CsvRefusalTest,
    ::testing::Values(RefusalCase{"Gone", {}},
                      RefusalCase{"QuoteLeftOpen", "name,password\r\nmail,\"open\r\n"},
                      RefusalCase{"OutsideTheBasesCodePage",
                                  "name,password\r\nok,1\r\nsmile,\xF0\x9F\x98\x80\r\n"
                                  "日本,2\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A header with no rows is reported as an information message with a zero count, and there is no
// question to answer.
TEST_F(Form1CsvImportTest, AFileWithoutAccountsOnlySaysSo) {
    chooseCsv("name,password\r\n");
    action(QStringLiteral("importCsv"))->trigger();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Будет добавлено аккаунтов: 0\n"));
    EXPECT_EQ(messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(readFile(m_state.BasePath), m_baseBytes);
}

// No file is queued, so the dialog returns nothing and no message follows.
TEST_F(Form1CsvImportTest, ACancelledFileDialogDoesNothing) {
    action(QStringLiteral("importCsv"))->trigger();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(m_state.RecordList.records(), kRecords);
}

}  // namespace
}  // namespace vaultrix::test
