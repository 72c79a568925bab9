/*
 * Drives the vaultrix command-line tool in two ways. One is in-process through the cli helper, fed
 * scripted input lines. The other is the built binary run through QProcess. The tests check
 * printed output, exit statuses and the bytes left on disk, each inside the fixture's own
 * temporary directory. They cover every cipher code over a base's whole life, converting an
 * old-format base, and stripping separator characters from input. They also cover failure messages
 * with their statuses, the version string, reading passwords from real standard input, creating no
 * folders of the tool's own, and output that cannot be written.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "OldBaseFixture.h"
#include "QtPrinters.h"
#include "ScriptedConsole.h"
#include "TempFiles.h"
#include "cli/Command.h"
#include "storage/MasterPasswordRule.h"
#include "storage/OpenBase.h"

using vaultrix::test::ScriptedConsole;

namespace {

using vaultrix::test::cli;
using vaultrix::test::Outcome;
using vaultrix::test::readFile;

class CliTest : public ::testing::Test {
protected:
    // Resolves a file name inside the test's temporary directory, with "base.dat" as the default.
    QString base(const QString& name = "base.dat") const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(CliTest, EveryCipherThroughTheWholeLifeOfABase) {
    // Each cipher code gets its own base file, and SCOPED_TRACE tags every failure with the code
    // being run.
    const QString codes[] = {"rc", "rd", "bf", "ds", "gst", "sj", "tea", "tf"};
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        const QString file = base(code + ".dat");
        // passwd always switches to a different cipher: "tf" when the base uses "rc", otherwise
        // "rc".
        const QString next = code == "rc" ? "tf" : "rc";
        ASSERT_EQ(cli({"new", file, "--alg", code, "--password-stdin"}, {"мастер"}).status, 0);

        // Input order is the master password, then the account password.
        Outcome add = cli({"add", file, "Почта", "Яндекс", "--login", "ivan", "--web", "ya.ru",
                           "--comment", "строка", "--password-stdin"},
                          {"мастер", "секрет 1"});
        ASSERT_EQ(add.status, 0) << add.err;
        // The lowercase "почта" lands in the existing "Почта" section: ls afterwards lists only
        // two sections, and "ПОЧТА" finds both accounts.
        ASSERT_EQ(cli({"add", file, "почта", "Gmail", "--password-stdin"}, {"мастер", "p2"}).status,
                  0);

        Outcome sections = cli({"ls", file, "--password-stdin"}, {"мастер"});
        // "Интернет" is the section of the sample account that every new base gets.
        EXPECT_EQ(sections.out, "Интернет\nПочта\n");
        EXPECT_EQ(cli({"ls", file, "ПОЧТА", "--password-stdin"}, {"мастер"}).out,
                  "Яндекс\nGmail\n");

        Outcome show = cli({"show", file, "Почта", "Яндекс", "--password-stdin"}, {"мастер"});
        // The mask is 20 asterisks while "секрет 1" has 8 characters, so the mask does not follow
        // the password's length.
        EXPECT_EQ(show.out,
                  "Аккаунт: Яндекс\nЛогин: ivan\nПароль: ********************\n"
                  "Web: ya.ru\nE-mail: \nКомментарий: строка\n");
        EXPECT_TRUE(cli({"show", file, "Почта", "Яндекс", "--show-password", "--password-stdin"},
                        {"мастер"})
                        .out.contains("Пароль: секрет 1\n"));
        // "--field 2" prints the password field alone, with no label.
        EXPECT_EQ(
            cli({"show", file, "Почта", "Яндекс", "--field", "2", "--password-stdin"}, {"мастер"})
                .out,
            "секрет 1\n");

        // passwd reads the old master password first and then the new one.
        Outcome passwd =
            cli({"passwd", file, "--alg", next, "--password-stdin"}, {"мастер", "новый"});
        ASSERT_EQ(passwd.status, 0) << passwd.err;
        Outcome info = cli({"info", file, "--password-stdin"}, {"новый"});
        // The size line varies, so only the text before it and the tail are compared; "записей: 3"
        // counts the sample plus the two added accounts.
        EXPECT_TRUE(info.out.startsWith("формат: текущий\nверсия: VX276\nшифр: " + next +
                                        "\nнастроек: 40\nразмер: "))
            << info.out;
        EXPECT_TRUE(info.out.endsWith("пароль: верный\nзаписей: 3\n")) << info.out;
        EXPECT_EQ(
            cli({"show", file, "Почта", "Gmail", "--field", "2", "--password-stdin"}, {"новый"})
                .out,
            "p2\n");
        // After passwd the old password is refused with status 3 and the exact message.
        Outcome old = cli({"ls", file, "--password-stdin"}, {"мастер"});
        EXPECT_EQ(old.status, 3);
        EXPECT_EQ(old.err, "Пароль не верный!\n");

        // rm deletes one account, after which its section lists only the other account.
        ASSERT_EQ(cli({"rm", file, "Почта", "Gmail", "--password-stdin"}, {"новый"}).status, 0);
        EXPECT_EQ(cli({"ls", file, "Почта", "--password-stdin"}, {"новый"}).out, "Яндекс\n");
    }
}

TEST_F(CliTest, ConvertsAnOldBaseKeepingTheOriginal) {
    // makeOldBase builds old-format bytes from the password and records, and they are written as
    // base.dat unchanged.
    vaultrix::test::OldBase old;
    old.password = "старый";
    // Thirteen fields: section, account, login, password, then empty fields.
    old.records = {{"Почта", "Яндекс", "ivan", "Пароль!", "", "", "", "", "", "", "", "", ""}};
    const QByteArray original = vaultrix::test::makeOldBase(old);
    QFile f(base());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(original);
    f.close();

    // info needs no password and reports the old format.
    Outcome info = cli({"info", base()});
    EXPECT_TRUE(info.out.startsWith("формат: старый\n")) << info.out;
    EXPECT_FALSE(QFile::exists(base() + ".oldversion"));  // looking changes nothing

    EXPECT_EQ(cli({"ls", base(), "--password-stdin"}, {"старый"}).out, "Почта\n");
    EXPECT_EQ(cli({"convert", base(), "--password-stdin"}, {"неверный"}).status, 3);
    // Reading the records, or a wrong password, writes nothing: only a saved conversion does.
    EXPECT_FALSE(QFile::exists(base() + ".oldversion"));
    EXPECT_EQ(readFile(base()), original);
    // A successful conversion keeps the original bytes as ".oldversion" and writes a new file that
    // begins "VX276".
    Outcome convert = cli({"convert", base(), "--password-stdin"}, {"старый"});
    ASSERT_EQ(convert.status, 0) << convert.err;
    EXPECT_EQ(readFile(base() + ".oldversion"), original);
    EXPECT_TRUE(readFile(base()).startsWith("VX276"));
    EXPECT_EQ(
        cli({"show", base(), "Почта", "Яндекс", "--field", "2", "--password-stdin"}, {"старый"})
            .out,
        "Пароль!\n");
    // Converting a base that is already current fails with status 1.
    EXPECT_EQ(cli({"convert", base(), "--password-stdin"}, {"старый"}).status, 1);
}

// The statuses are the documented ones: 1 any other failure, 2 wrong usage, 3 a wrong password,
// 4 a missing, unreadable or damaged base.
TEST_F(CliTest, AddKeepsTheBasesSeparatorsOutOfTheRecord) {
    const QString file = base();
    // The empty line makes the master password empty, so openBase below can use an empty QString.
    ASSERT_EQ(cli({"new", file, "--password-stdin"}, {""}).status, 0);
    // \x01 and \x03 are put into section, account and comment, and \x02 into the password; each
    // must be removed before the record is stored.
    const Outcome add =
        cli({"add", file, QString::fromUtf8("По\x01чта"), QString::fromUtf8("Я\x03ндекс"),
             "--comment", QString::fromUtf8("до\x01после\x03хвост"), "--password-stdin"},
            {"", QString::fromUtf8("p\x02w")});
    ASSERT_EQ(add.status, 0) << add.err;

    // Opens the base directly instead of through the cli, to see the raw record string with its
    // QChar(1) separators.
    vaultrix::storage::AppState state;
    ASSERT_TRUE(vaultrix::storage::openBase(state, file, QString()).ok());
    const QStringList records = state.RecordList.records();
    ASSERT_EQ(records.size(), 2);  // the new base's sample and the one added
    // Each control character is dropped and not replaced: "p\x02w" becomes "pw", and the comment
    // becomes "допослехвост".
    EXPECT_EQ(records.last(), QStringList({"Почта", "Яндекс", "", "pw", "", "", "допослехвост", "",
                                           "", "", "", "", ""})
                                  .join(QChar(1)));
}

TEST_F(CliTest, FailuresAreReportedWithTheirMessageAndStatus) {
    // base.dat is opened with an empty password and locked.dat with "pw".
    ASSERT_EQ(cli({"new", base(), "--password-stdin"}, {""}).status, 0);  // empty password
    ASSERT_EQ(cli({"new", base("locked.dat"), "--password-stdin"}, {"pw"}).status, 0);
    auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile f(base(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put("junk.dat", "not a base at all");
    const QByteArray whole = readFile(base());
    // The first half of a valid base gives a file whose header may be readable while the rest is
    // cut off.
    put("truncated.dat", whole.left(whole.size() / 2));

    // An empty err accepts any message, but the loop still requires standard error to be
    // non-empty.
    const struct {
        const char* name;
        QStringList args, input;
        int status;
        QString err;
    } cases[] = {
        {"missing base",
         {"ls", base("none.dat"), "--password-stdin"},
         {""},
         4,
         "База не существует!\n"},
        {"not a base",
         {"ls", base("junk.dat"), "--password-stdin"},
         {""},
         4,
         "Неизвестный формат базы!\n"},
        {"truncated base",
         {"show", base("truncated.dat"), "a", "b", "--password-stdin"},
         {""},
         4,
         ""},
        {"info on a damaged base", {"info", base("truncated.dat")}, {}, 4, ""},
        {"wrong password", {"ls", base(), "--password-stdin"}, {"x"}, 3, "Пароль не верный!\n"},
        {"wrong password to change",
         {"passwd", base("locked.dat"), "--password-stdin"},
         {"x", "y"},
         3,
         "Пароль не верный!\n"},
        {"same account twice",
         {"add", base(), "Интернет", "Пример", "--password-stdin"},
         {"", "p"},
         1,
         "Уже существует!\n"},
        {"last section",
         {"rm", base(), "Интернет", "--password-stdin"},
         {""},
         1,
         "Невозможно удалить последний раздел!\n"},
        {"no such section",
         {"ls", base(), "Нет", "--password-stdin"},
         {""},
         1,
         "Нет раздела «Нет».\n"},
        {"base already there", {"new", base(), "--password-stdin"}, {"x"}, 1, ""},
        {"no password source", {"ls", base()}, {}, 1, ""},
        {"input ends early", {"add", base(), "A", "B", "--password-stdin"}, {""}, 1, ""},
        {"no command", {}, {}, 2, ""},
        {"unknown command", {"frobnicate"}, {}, 2, ""},
        {"too few arguments", {"show", base(), "Интернет", "--password-stdin"}, {""}, 2, ""},
        {"unknown option", {"ls", base(), "--bogus"}, {}, 2, ""},
        {"unknown cipher", {"new", base("x.dat"), "--alg", "aes"}, {}, 2, ""},
        // TwoFish makes one all-zero key of every password of 1 to 4 characters.
        {"a new base any short password would open",
         {"new", base("x.dat"), "--alg", "tf", "--password-stdin"},
         {"abcd"},
         1,
         vaultrix::storage::masterPasswordRefusal(u"tf", "abcd") + "\n"},
        {"a new password any short password would match",
         {"passwd", base("locked.dat"), "--alg", "tf", "--password-stdin"},
         {"pw", "abc"},
         1,
         vaultrix::storage::masterPasswordRefusal(u"tf", "abc") + "\n"},
        // Characters the code page lacks would be stored as "?": the base would open with "?".
        {"a new base keyed on characters the code page lacks",
         {"new", base("x.dat"), "--password-stdin"},
         {"日本語のパスワード"},
         1,
         vaultrix::storage::masterPasswordRefusal(u"rc", "日本語のパスワード") + "\n"},
        {"a new password keyed on characters the code page lacks",
         {"passwd", base("locked.dat"), "--password-stdin"},
         {"pw", "café-été"},
         1,
         vaultrix::storage::masterPasswordRefusal(u"rc", "café-été") + "\n"},
        {"field out of range", {"show", base(), "a", "b", "--field", "6"}, {}, 2, ""},
    };
    // Both bases are snapshotted before each case and compared afterwards, so no failing case may
    // change either file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = readFile(base());
        const QByteArray lockedBefore = readFile(base("locked.dat"));
        Outcome run = cli(c.args, c.input);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        // A case's exact message is compared only when one is given; "input ends early" supplies
        // the master password but no account password.
        if (!c.err.isEmpty()) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_EQ(readFile(base()), before);  // a failure never writes the base
        EXPECT_EQ(readFile(base("locked.dat")), lockedBefore);
    }
    // Every refused "new" targets x.dat, and the file must never be created.
    EXPECT_FALSE(QFile::exists(base("x.dat")));
}

// A wrong password does not stop info's report: it still prints "пароль: неверный" and exits with
// status 3.
TEST_F(CliTest, InfoReportsAWrongPasswordAndSaysSoInItsStatus) {
    ASSERT_EQ(cli({"new", base(), "--password-stdin"}, {"pw"}).status, 0);
    Outcome wrong = cli({"info", base(), "--password-stdin"}, {"x"});
    EXPECT_EQ(wrong.status, 3);
    EXPECT_TRUE(wrong.out.endsWith("пароль: неверный\n")) << wrong.out;
    Outcome right = cli({"info", base(), "--password-stdin"}, {"pw"});
    EXPECT_EQ(right.status, 0);
    EXPECT_TRUE(right.out.endsWith("пароль: верный\nзаписей: 1\n")) << right.out;
}

TEST_F(CliTest, VersionComesFromTheBuild) {
    Outcome version = cli({"--version"});
    EXPECT_EQ(version.status, 0);
    // VAULTRIX_PROJECT_VERSION is a build-time macro, pasted into the expected text by
    // string-literal concatenation.
    EXPECT_EQ(version.out, QStringLiteral("vaultrix-cli " VAULTRIX_PROJECT_VERSION "\n"));
}

// Runs the real binary, each step waiting up to 20 seconds. Only the newline ends the password, so
// the trailing space is part of it.
TEST_F(CliTest, TheRealProgramReadsPasswordsFromStandardInput) {
    QProcess process;
    process.start(VAULTRIX_CLI_BINARY, {"new", base(), "--alg", "bf", "--password-stdin"});
    process.write("пароль с пробелом \n");
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    process.start(VAULTRIX_CLI_BINARY, {"ls", base(), "--password-stdin"});
    process.write("пароль с пробелом \n");
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), "Интернет\n");

    process.start(VAULTRIX_CLI_BINARY, {"info", base(), "--password-stdin"});
    process.write("пароль с пробелом\n");  // without the trailing space: another password
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput()).contains("пароль: неверный\n"));
    EXPECT_EQ(process.exitCode(), 3);  // the status reaches the shell, not only the function
}

// The tool works on the files it is given and makes no folder of the program's own: no data or
// state folder appears in a home that had none.
TEST_F(CliTest, TheToolCreatesNoFolderOfItsOwn) {
    // A fresh empty HOME with the XDG variables removed, so any default data, state or config
    // folder would have to appear under it.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    for (const char* variable : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"})
        environment.remove(variable);
    // Each run gets one empty line, which is the base's master password.
    for (const QStringList& args : {QStringList{"new", base(), "--password-stdin"},
                                    QStringList{"ls", base(), "--password-stdin"},
                                    QStringList{"info", base(), "--password-stdin"}}) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(VAULTRIX_CLI_BINARY, args);
        process.write("\n");
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
    // Hidden entries are listed too, so a dot-folder created in HOME would fail the check.
    EXPECT_TRUE(QDir(home.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
}

// Output that cannot be written is a failure with a message, whether it is standard output or a
// file, and what was written before is not left behind as if it were whole.
TEST_F(CliTest, OutputThatCannotBeWrittenFailsTheCommand) {
    ASSERT_EQ(cli({"new", base(), "--password-stdin"}, {""}).status, 0);
    const QString kept = m_dir.filePath("kept.txt");
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier export");
    }
    const struct {
        const char* name;
        QStringList args;
        QString standardOutput;  // where the process's standard output goes
        bool smallFileLimit;     // writes past a few bytes fail, as on a full disk
        QString file;            // an output file that must keep its earlier content, if any
    } cases[] = {
        {"ls to a full device", {"ls", base(), "--password-stdin"}, "/dev/full", false, {}},
        {"show to a full device",
         {"show", base(), "Интернет", "Пример", "--password-stdin"},
         "/dev/full",
         false,
         {}},
        {"help to a full device", {"--help"}, "/dev/full", false, {}},
        {"export to a full device",
         {"export", base(), "--format", "txt", "-o", "/dev/full", "--password-stdin"},
         {},
         false,
         {}},
        {"password list to a full device",
         {"generate", "--digits", "--length", "8", "-o", "/dev/full"},
         {},
         false,
         {}},
        {"export onto a full disk",
         {"export", base(), "--format", "xml", "-o", kept, "--password-stdin"},
         {},
         true,
         kept},
        {"new export file onto a full disk",
         {"export", base(), "--format", "html", "-o", m_dir.filePath("new.html"),
          "--password-stdin"},
         {},
         true,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess process;
        // Writes to /dev/full fail with ENOSPC, so every write to standard output fails.
        if (!c.standardOutput.isEmpty()) process.setStandardOutputFile(c.standardOutput);
        if (c.smallFileLimit) {
            // The modifier runs in the child before exec, so only the tool gets the 64-byte
            // file-size limit.
            process.setChildProcessModifier([] {
                // The write fails with EFBIG instead of the signal ending the process.
                ::signal(SIGXFSZ, SIG_IGN);
                // Both the soft and the hard limit are 64 bytes, so the child cannot raise the
                // soft limit again.
                const rlimit limit{64, 64};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
        process.start(VAULTRIX_CLI_BINARY, c.args);
        // The empty line is the master password for commands that read one.
        process.write("\n");
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_FALSE(process.readAllStandardError().isEmpty());
        // An existing output file keeps its earlier content when the export fails.
        if (!c.file.isEmpty()) EXPECT_EQ(readFile(c.file), "earlier export");
        // A failed export to a new path must leave no file behind.
        EXPECT_FALSE(QFile::exists(m_dir.filePath("new.html")));
        // Writing to a device never replaces the device itself.
        EXPECT_FALSE(QFileInfo("/dev/full").isFile());
    }
    // Nothing half-written is left beside the files either.
    EXPECT_EQ(vaultrix::test::filesLeftIn(m_dir.path()).size(), 2);
}

}  // namespace
