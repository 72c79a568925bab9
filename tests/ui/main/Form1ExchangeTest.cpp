/*
 * Drives the main window's export, import and synchronise menu actions against a real base file in
 * a temporary folder, scripting each dialog answer, chosen file and typed password in advance
 * through the fake platform. Each test triggers a QAction by name and then checks the recorded
 * message, file and input requests, the bytes on disk, the section combo and the beep log. Export
 * output is compared byte for byte with what the command-line tool writes from the same base.
 */
#include <QDir>
#include <QFile>
#include <QProcess>

#include "Form1Fixture.h"
#include "TempFiles.h"
#include "exchange/Synchronise.h"
#include "storage/Backups.h"
#include "storage/OpenBase.h"
#include "storage/ProductInfo.h"

namespace vaultrix::test {
namespace {

using platform::MessageAnswer;
using platform::MessageIcon;

// Opens a base from disk into a fresh state that holds only the program key, so a test can check
// what was actually saved rather than what the window holds in memory; the empty default password
// matches the base written by saveRealBase.
storage::AppState reread(const QString& path, const QString& password = {}) {
    storage::AppState state;
    state.ProgramKey = QString::fromUtf16(storage::kProgramKey);
    EXPECT_TRUE(storage::openBase(state, path, password).ok()) << path.toStdString();
    return state;
}

class Form1ExchangeTest : public Form1Fixture {
protected:
    // Saves before loading so that the window starts on a real file at BasePath. The first record
    // carries a CRLF line break in its last field.
    void SetUp() override {
        setRecords({record({"Почта", "mail", "me", "secret", "", "", "раз\r\nдва"}),
                    record({"Банк", "bank", "I", "1234"})});
        // No questions unless a test asks for them.
        m_state.SettingsSlots.setValue(storage::Slot::Confirmations, QStringLiteral("0|0|0|0|0"));
        m_state.SettingsSlots.setFlag(storage::Slot::ConfirmSync, false);
        saveRealBase();
        load();
    }

    // Every message box requested so far, in order; tests index it from 0 or read last().
    const QList<platform::MessageRequest>& messages() { return m_fake.dialogs().messages(); }
    bool beeped() { return m_fake.log().calls().contains(QStringLiteral("system.beep")); }
};

// One export format: the QAction name, the tool's --format value (also the test name suffix), and
// the title, single filter and proposed file name the save dialog must be asked with.
struct ExportCase {
    const char* action;
    const char* cliFormat;
    const char* title;
    const char* filterLabel;
    const char* filterPattern;
    const char* proposed;
};

class Form1ExportTest : public Form1ExchangeTest,
                        public ::testing::WithParamInterface<ExportCase> {};

TEST_P(Form1ExportTest, WritesWhatTheCommandLineToolWritesAfterAskingAboutThePlainText) {
    const ExportCase& c = GetParam();
    // With the last field set to 1, the export first asks the Yes/No question checked below.
    m_state.SettingsSlots.setValue(storage::Slot::Confirmations, QStringLiteral("0|0|0|0|1"));
    const QString path = m_root.filePath(QStringLiteral("out"));
    // Answers are consumed in order: Yes for the plain-text question, then this path for the save
    // dialog.
    m_fake.dialogs().queueAnswer(MessageAnswer::Yes);
    m_fake.dialogs().queueFile(path);
    action(QLatin1String(c.action))->trigger();

    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Подтверждаете экспорт базы без шифрования?"));
    EXPECT_EQ(messages()[0].title, QStringLiteral("Экспорт"));
    ASSERT_EQ(m_fake.dialogs().fileRequests().size(), 1);
    const platform::FileDialogRequest& request = m_fake.dialogs().fileRequests()[0];
    EXPECT_EQ(request.title, QString::fromUtf8(c.title));
    EXPECT_EQ(request.filters, (platform::FileFilters{{c.filterLabel, c.filterPattern}}));
    EXPECT_EQ(request.fileName, QString::fromUtf8(c.proposed));
    EXPECT_TRUE(beeped());

    const QString byTool = m_root.filePath(QStringLiteral("by-tool"));
    QProcess cli;
    cli.start(QStringLiteral(VAULTRIX_CLI_BINARY),
              {QStringLiteral("export"), m_state.BasePath, QStringLiteral("--format"),
               QLatin1String(c.cliFormat), QStringLiteral("-o"), byTool,
               QStringLiteral("--password-stdin")});
    // The base has an empty password, so a bare newline on stdin answers the tool's prompt;
    // closing the channel lets it see end of input.
    cli.write("\n");
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(30000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // Guards against both sides writing nothing, which would make the equality check below pass
    // trivially.
    EXPECT_FALSE(readFile(path).isEmpty());
    EXPECT_EQ(readFile(path), readFile(byTool));
}

// The HTML case's filter pattern "*.htm*" differs from its label; test names end in the format,
// e.g. Formats/Form1ExportTest.WritesWhat…/html.
INSTANTIATE_TEST_SUITE_P(
    Formats, Form1ExportTest,
    ::testing::Values(ExportCase{"export", "txt",
                                 "Экспорт базы в текстовый файл, (с расшифровыванием!)",
                                 "Text  *.txt", "*.txt", "Outfile.txt"},
                      ExportCase{"exportxml", "xml", "Экспорт базы в XML, (с расшифровыванием!)",
                                 "XML  *.xml", "*.xml", "Outfile.xml"},
                      ExportCase{"exporthtml", "html", "Экспорт базы в HTML файл", "HTML  *.html",
                                 "*.htm*", "Outfile.html"},
                      ExportCase{"exportcsv", "csv", "Экспорт базы в CSV, (с расшифровыванием!)",
                                 "CSV  *.csv", "*.csv", "Outfile.csv"}),
    [](const auto& info) { return std::string(info.param.cliFormat); });

// Three ways out, in turn: No to the plain-text question opens no save dialog at all; Yes followed
// by no queued file is a cancelled dialog and creates nothing; an existing file with Cancel on the
// overwrite question keeps its bytes.
TEST_F(Form1ExchangeTest, NoCancelAndADeclinedOverwriteWriteNothing) {
    m_state.SettingsSlots.setValue(storage::Slot::Confirmations, QStringLiteral("0|0|0|0|1"));
    const QString path = m_root.filePath(QStringLiteral("out.txt"));
    m_fake.dialogs().queueAnswer(MessageAnswer::No);
    action(QStringLiteral("export"))->trigger();
    EXPECT_TRUE(m_fake.dialogs().fileRequests().isEmpty());

    m_fake.dialogs().queueAnswer(MessageAnswer::Yes);
    action(QStringLiteral("export"))->trigger();  // the file dialog cancelled
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_TRUE(writeFile(path, "mine"));
    m_fake.dialogs().queueAnswer(MessageAnswer::Yes);
    m_fake.dialogs().queueFile(path);
    // Third answer in the queue: Yes was used for the plain-text question, the path for the
    // dialog, and this one for the overwrite question.
    m_fake.dialogs().queueAnswer(MessageAnswer::Cancel);
    action(QStringLiteral("export"))->trigger();
    EXPECT_EQ(messages().last().text, QStringLiteral("Файл уже существует. Перезаписать?"));
    EXPECT_EQ(readFile(path), QByteArray("mine"));
    EXPECT_FALSE(beeped());
}

// Confirmations are all 0 here, so the save dialog comes first; the folder "missing" does not
// exist, so writing fails with exactly one error box.
TEST_F(Form1ExchangeTest, AnExportThatCannotBeWrittenSaysWhy) {
    m_fake.dialogs().queueFile(m_root.filePath(QStringLiteral("missing/out.xml")));
    action(QStringLiteral("exportxml"))->trigger();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral("Невозможно выполнить, ")));
    EXPECT_EQ(messages()[0].icon, MessageIcon::Error);
}

// BaseChanged is set to prove that import does not save first: afterwards the base file must equal
// the imported one byte for byte.
TEST_F(Form1ExchangeTest, ImportReplacesTheBaseFileAndRestartsOnItWithoutSaving) {
    const QString other = m_root.filePath(QStringLiteral("other.dat"));
    ASSERT_TRUE(writeBase(other, {.records = QStringList{record({"Чужой", "their"})}}));
    m_state.SettingsSlots.setValue(storage::Slot::Confirmations, QStringLiteral("0|0|0|1|0"));
    m_state.BaseChanged = true;

    // Cancel at the import confirmation (fourth Confirmations field set) stops before any file
    // dialog.
    m_fake.dialogs().queueAnswer(MessageAnswer::Cancel);
    action(QStringLiteral("imp"))->trigger();
    EXPECT_TRUE(m_fake.dialogs().fileRequests().isEmpty());
    EXPECT_EQ(messages().last().title, QStringLiteral("Импорт базы - Vaultrix"));

    m_fake.dialogs().queueAnswer(MessageAnswer::Ok);
    m_fake.dialogs().queueFile(other);
    action(QStringLiteral("imp"))->trigger();
    const platform::FileDialogRequest& request = m_fake.dialogs().fileRequests().last();
    EXPECT_EQ(request.title, QStringLiteral("Импорт базы..."));
    EXPECT_EQ(request.filters, (platform::FileFilters{{"Базы программы  *.dat", "*.dat"},
                                                      {"Базы программы(Old)   *.ini", "*.ini"}}));
    // The restart goes through the recorded process control, on the same path, now holding the
    // imported bytes.
    EXPECT_EQ(m_control.calls,
              QStringList{QStringLiteral("openBaseInNewProcess ") + m_state.BasePath});
    EXPECT_EQ(readFile(m_state.BasePath), readFile(other));
}

// Without a confirmation the file dialog comes straight away; a path that does not exist gives one
// system-modal error, no restart and an unchanged base.
TEST_F(Form1ExchangeTest, AnImportOfAMissingFileSaysSoAndKeepsTheBase) {
    const QByteArray before = readFile(m_state.BasePath);
    m_fake.dialogs().queueFile(m_root.filePath(QStringLiteral("gone.dat")));
    action(QStringLiteral("imp"))->trigger();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Такой файл не существует!"));
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(messages()[0].systemModal);
    EXPECT_TRUE(m_control.calls.isEmpty());
    EXPECT_EQ(readFile(m_state.BasePath), before);
}

// The external base has its own password and overlaps on "Банк" with a different value (9999
// against the local 1234), and adds "Игры".
TEST_F(Form1ExchangeTest, SynchronisingMergesSavesAndRebuildsTheLists) {
    const QString external = m_root.filePath(QStringLiteral("external.dat"));
    ASSERT_TRUE(writeBase(external, {.password = QStringLiteral("другой"),
                                     .records = QStringList{record({"Банк", "bank", "I", "9999"}),
                                                            record({"Игры", "steam", "p"})}}));
    const QByteArray externalBefore = readFile(external);
    // Turned on so that the first message is the sync question, answered by the queued Ok.
    m_state.SettingsSlots.setFlag(storage::Slot::ConfirmSync, true);
    m_fake.dialogs().queueAnswer(MessageAnswer::Ok);
    m_fake.dialogs().queueFile(external);
    m_fake.dialogs().queueInput(QStringLiteral("другой"));
    action(QStringLiteral("mSynCurOunt"))->trigger();

    EXPECT_EQ(messages().first().title, QStringLiteral("Синхронизация"));
    ASSERT_EQ(m_fake.dialogs().inputRequests().size(), 1);
    EXPECT_EQ(m_fake.dialogs().inputRequests()[0].prompt,
              QStringLiteral("Напечатайте пароль от внешней базы"));
    EXPECT_TRUE(m_fake.dialogs().inputRequests()[0].secret) << "the password shows in clear";
    EXPECT_EQ(m_fake.dialogs().fileRequests().last().title,
              QStringLiteral("Синхронизировать с базой:"));
    EXPECT_TRUE(comboItems().contains(QStringLiteral("Игры")));
    EXPECT_EQ(combo()->currentIndex(), 0);
    EXPECT_TRUE(beeped());
    // Read back with the empty password: the merged base keeps the local password, not the
    // external one. Two local records plus the new one make 3, and field 3 now holds the external
    // 9999.
    const storage::AppState onDisk = reread(m_state.BasePath);
    EXPECT_EQ(onDisk.RecordList.size(), 3);
    EXPECT_EQ(onDisk.RecordList.field(1, 3), QStringLiteral("9999"));
    // The external base is only read, never written.
    EXPECT_EQ(readFile(external), externalBefore);
}

// Three failures in a row, each of which must leave the file, the combo and the record count as
// they were and never beep: a cancelled password prompt (silent), a wrong password (error) and a
// base whose leading marker differs (warning).
TEST_F(Form1ExchangeTest, AFailingSynchronisationLeavesBaseAndListsAsTheyWere) {
    const QString external = m_root.filePath(QStringLiteral("external.dat"));
    ASSERT_TRUE(writeBase(external, {.password = QStringLiteral("другой"),
                                     .records = QStringList{record({"Игры", "steam", "p"})}}));
    const QString otherVersion = m_root.filePath(QStringLiteral("old.dat"));
    // Same bytes as a valid base except the first five, which the synchronisation reports as a
    // version mismatch.
    ASSERT_TRUE(writeFile(otherVersion, "VX275" + readFile(external).mid(5)));
    const QByteArray before = readFile(m_state.BasePath);
    const QStringList sections = comboItems();
    const storage::RecordList records = m_state.RecordList;

    m_fake.dialogs().queueFile(external);
    m_fake.dialogs().queueInput(std::nullopt);
    action(QStringLiteral("mSynCurOunt"))->trigger();
    EXPECT_TRUE(messages().isEmpty());

    m_fake.dialogs().queueFile(external);
    m_fake.dialogs().queueInput(QStringLiteral("не тот"));
    action(QStringLiteral("mSynCurOunt"))->trigger();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Пароль не верный!"));
    EXPECT_EQ(messages()[0].icon, MessageIcon::Error);

    m_fake.dialogs().queueFile(otherVersion);
    action(QStringLiteral("mSynCurOunt"))->trigger();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1].text, exchange::kVersionMismatch.toString());
    EXPECT_EQ(messages()[1].icon, MessageIcon::Warning);

    EXPECT_EQ(readFile(m_state.BasePath), before);
    EXPECT_EQ(comboItems(), sections);
    EXPECT_EQ(m_state.RecordList.size(), records.size());
    EXPECT_FALSE(beeped());
}

// Two forbidden targets per format: the open base reached through a "/./" path, so the check has
// to compare normalised paths, and a file inside the backup folder. Three formats times two
// targets give the 6 messages counted below.
TEST_F(Form1ExchangeTest, NoExportReplacesTheOpenBaseOrItsBackups) {
    const QString backups = storage::backupFolder(m_state);
    ASSERT_TRUE(QDir().mkpath(backups));
    const QString copy = backups + QStringLiteral("/2026.01.02_1-02-03_current.dat");
    ASSERT_TRUE(writeFile(copy, "copy"));
    const QByteArray base = readFile(m_state.BasePath);
    const struct {
        QString target;
        QString refusal;
    } targets[] = {
        {m_root.path() + QStringLiteral("/./current.dat"),
         QStringLiteral("Не могу перезаписать текущую открытую базу!")},
        {copy, QStringLiteral("Не могу перезаписать резервную копию базы!")},
    };
    for (const char* format : {"export", "exportxml", "exporthtml"}) {
        for (const auto& t : targets) {
            m_fake.dialogs().queueFile(t.target);
            action(QLatin1String(format))->trigger();
            ASSERT_FALSE(messages().isEmpty());
            EXPECT_EQ(messages().last().text, t.refusal) << format;
            EXPECT_EQ(messages().last().icon, MessageIcon::Error);
        }
    }
    // Refused before the question about overwriting: nothing was there to answer it.
    EXPECT_EQ(messages().size(), 6);
    EXPECT_EQ(readFile(m_state.BasePath), base);
    EXPECT_EQ(readFile(copy), QByteArray("copy"));
    EXPECT_FALSE(beeped());
}

// No password is set on the external base, so an empty string is queued as the typed password.
TEST_F(Form1ExchangeTest, AMergeKeptInMemoryIsListed) {
    const QString external = m_root.filePath(QStringLiteral("external.dat"));
    ASSERT_TRUE(writeBase(external, {.records = QStringList{record({"Игры", "steam", "p"})}}));
    // The base's folder is gone: the merge cannot be written and stays in memory.
    m_state.BasePath = m_root.filePath(QStringLiteral("gone/current.dat"));
    m_fake.dialogs().queueFile(external);
    m_fake.dialogs().queueInput(QString());
    action(QStringLiteral("mSynCurOunt"))->trigger();

    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last().text, exchange::kSyncKeptReadOnly.toString());
    // The merged sections are listed in sorted order and the first is selected, so the list shows
    // the one "Банк" record.
    EXPECT_EQ(comboItems(), QStringList({"Банк", "Игры", "Почта"}));
    EXPECT_EQ(combo()->currentIndex(), 0);
    EXPECT_EQ(listItems(), QStringList{"bank"});
}

}  // namespace
}  // namespace vaultrix::test
