/*
 * Tests the generate command through this file's own cli(), which prepends "generate", runs runCli
 * on a ScriptedConsole and returns the status and both output streams. Table-driven tests check
 * the count, length and alphabet of printed passwords with allIn and allDistinct. They also check
 * that failures write set messages to standard error and nothing to standard output.
 * GenerateFromBase creates a real base with createBase to test named templates and their
 * overrides. The last test checks the list file written by -o, including its windows-1251 CR LF
 * layout and its refusals.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CharacterSets.h"
#include "QtPrinters.h"
#include "ScriptedConsole.h"
#include "TempFiles.h"
#include "cli/Command.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "storage/TextCodec.h"

using namespace vaultrix::test;

namespace {

// The generator's messages as the tests expect them. The space before the line feed in kRepeats is
// part of the text.
const QString kNoConditions = "Ошибка генерации: Не заданы условия генерации\n";
const QString kExclusions =
    "Ошибка генерации: Невозможно выполнить, не хватает символов!\n"
    "Уберите часть символов из окна исключений.\n";
const QString kRepeats =
    "Ошибка генерации: Невозможно выполнить, не хватает символов!\n"
    "Разрешите повторы символов или уменьшите длину \n"
    "пароля до количества имеющихся символов.\n";

struct Outcome {
    int status;
    QString out, err;
};

// The default empty input suits most calls, which read nothing from standard input.
Outcome cli(QStringList args, const QStringList& input = {}) {
    ScriptedConsole console(input);
    args.prepend("generate");
    const int status = vaultrix::cli::runCli(args, console);
    return {status, console.out, console.err};
}

// Splitting "a\nb\n" gives ["a", "b", ""]; the trailing empty element is removed and checked.
// Empty output gives an empty list.
QStringList lines(const QString& out) {
    QStringList list = out.split('\n');
    EXPECT_EQ(list.takeLast(), QString());  // every line ends with a line feed
    return list;
}

struct OutputCase {
    const char* name;
    QStringList args;
    int count;
    int length;
    // Every character of each password must come from this set.
    QString allowed;
    // Whether no character may repeat within one password.
    bool distinct;
};

TEST(GenerateCommand, PrintsOnePasswordPerLineFromTheOptions) {
    const OutputCase cases[] = {
        {"digits without repeats",
         {"--digits", "--no-repeats", "--length", "10", "--count", "3"},
         3,
         10,
         kDigitChars,
         true},
        {"seven characters by default", {"--upper"}, 1, 7, kCapitals, false},
        {"include and exclude",
         {"--lower", "--include", "ЖЖ", "--exclude", "abc"},
         1,
         7,
         kSmall.mid(3) + "Ж",
         false},
        {"a mask needs no switches",
         {"--mask", "Rr-5", "--length", "50", "--count", "2"},
         2,
         4,
         kCapitals + kSmall + "-" + kDigitChars,
         false},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome result = cli(c.args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, QString());
        const QStringList passwords = lines(result.out);
        ASSERT_EQ(passwords.size(), c.count);
        for (const QString& password : passwords) {
            EXPECT_EQ(password.size(), c.length) << password;
            EXPECT_TRUE(allIn(password, c.allowed)) << password;
            // Distinctness is checked only where --no-repeats was given.
            if (c.distinct) {
                EXPECT_TRUE(allDistinct(password)) << password;
            }
        }
    }
}

struct FailureCase {
    QStringList args;
    int status;
    QString err;  // empty: only the status is checked
};

TEST(GenerateCommand, AMaskGivesWhatItCouldMakeWithItsWarnings) {
    // With every digit excluded, the mask's digit position cannot be filled, so each password is
    // '@' plus a capital. The warning appears once for one bad position, not once per password.
    const Outcome result = cli({"--mask", "@5R", "--exclude", "0123456789", "--count", "3"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, kExclusions);
    const QStringList passwords = lines(result.out);
    ASSERT_EQ(passwords.size(), 3);
    for (const QString& password : passwords)
        EXPECT_TRUE(password.size() == 2 && password.startsWith('@') && password[1].isUpper())
            << password;
}

TEST(GenerateCommand, FailuresGoToStandardErrorAndNothingIsPrinted) {
    const FailureCase cases[] = {
        {{}, 1, kNoConditions},
        {{"--include", "x"}, 1, kNoConditions},
        {{"--digits", "--exclude", "0123456789"}, 1, kExclusions},
        {{"--digits", "--no-repeats", "--length", "11"}, 1, kRepeats},
        {{"--mask", "55", "--exclude", "0123456789"}, 1, kExclusions + kExclusions},
        {{"--upper", "--length", "0"}, 2, "--length: число от 1 до 999.\n"},
        {{"--upper", "--length", "1000"}, 2, {}},
        {{"--upper", "--length", "десять"}, 2, {}},
        {{"--upper", "--count", "0"}, 2, "--count: число от 1 до 9999.\n"},
        {{"--upper", "--count", ""}, 2, {}},
        {{"--template", "Средний"}, 2, "--template и --base задаются вместе.\n"},
        {{"--base", "base.dat"}, 2, {}},
        {{"--upper", "--password-stdin"}, 2, {}},
        {{"--upper", "extra"}, 2, {}},
        {{"--bogus"}, 2, {}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome result = cli(c.args);
        EXPECT_EQ(result.status, c.status);
        // Unlike the mask case above, a failure prints no password.
        EXPECT_EQ(result.out, QString());
        if (!c.err.isEmpty()) {
            EXPECT_EQ(result.err, c.err);
        }
        // Even where only the status is checked, some message must appear.
        EXPECT_FALSE(result.err.isEmpty());
    }
}

class GenerateFromBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vaultrix::storage::createBase(m_base, "мастер", "rc", {}).ok());
    }
    Outcome fromTemplate(const QString& name, const QStringList& more = {},
                         const QString& password = "мастер") {
        return cli(QStringList{"--template", name, "--base", m_base, "--password-stdin"} + more,
                   {password});
    }

    QTemporaryDir m_dir;
    const QString m_base = m_dir.filePath("base.dat");
};

TEST_F(GenerateFromBase, UsesTheNamedTemplateWithTheOptionsOverItsFields) {
    const QString letters = kCapitals + kSmall + kDigitChars;
    // The template is found by the lowercase name "сильный". It yields 15 distinct characters from
    // letters, digits and special characters.
    Outcome strong = fromTemplate("сильный", {"--count", "5"});
    ASSERT_EQ(strong.status, 0) << strong.err;
    for (const QString& password : lines(strong.out)) {
        EXPECT_EQ(password.size(), 15);
        EXPECT_TRUE(allIn(password, letters + specialCharacters()) && allDistinct(password))
            << password;
    }

    // The template's mask cleared and its length changed; its switches stay.
    Outcome plain = fromTemplate("Особый", {"--mask", "", "--length", "62", "--exclude", "Q"});
    // A length of 62 fails and 61 succeeds, so with Q excluded the template's pool holds exactly
    // 61 characters and repeats are off.
    ASSERT_EQ(plain.status, 1) << plain.out;
    EXPECT_EQ(plain.err, kRepeats);
    plain = fromTemplate("Особый", {"--mask", "", "--length", "61", "--exclude", "Q"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // value(0) gives an empty string when no line was printed, so the size check fails instead of
    // the test crashing.
    const QString password = lines(plain.out).value(0);
    EXPECT_TRUE(password.size() == 61 && allIn(password, letters) && !password.contains('Q') &&
                allDistinct(password))
        << password;

    // The template's mask with an exclusion of the options: each digit position fails.
    const Outcome masked = fromTemplate("Особый", {"--exclude", "0123456789"});
    EXPECT_EQ(masked.status, 1);
    // Three warnings: one for each digit position of the template's mask.
    EXPECT_EQ(masked.err, kExclusions + kExclusions + kExclusions);
    ASSERT_EQ(lines(masked.out).size(), 1);  // what the mask could make, with its warnings
    // None of the mask's digit positions were filled.
    EXPECT_FALSE(masked.out.contains(QRegularExpression("[0-9]"))) << masked.out;
}

TEST_F(GenerateFromBase, AMissingTemplateOrAWrongPasswordFails) {
    const Outcome missing = fromTemplate("Слабый");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, QString("Нет шаблона «Слабый» в базе.\n"));

    const Outcome wrong = fromTemplate("Средний", {}, "не тот");
    EXPECT_EQ(wrong.status, 3);
    EXPECT_EQ(wrong.err, QString("Пароль не верный!\n"));
    // A wrong password prints no password.
    EXPECT_EQ(wrong.out, QString());

    // A base that holds no templates at all.
    vaultrix::storage::AppState state = vaultrix::storage::newBaseState(m_base, "мастер", "rc", {});
    state.SettingsSlots.setValue(vaultrix::storage::Slot::GeneratorTemplates, "");
    ASSERT_EQ(vaultrix::storage::SaveBase(state).status, vaultrix::storage::SaveStatus::Saved);
    const Outcome none = fromTemplate("Средний");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, kNoConditions);
}

TEST(GenerateCommand, WritesTheListFileInsteadOfPrinting) {
    QTemporaryDir dir;
    const QString path = dir.filePath("PassList.txt");
    const Outcome result = cli({"--digits", "--length", "5", "--count", "100", "-o", path});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, QString());

    const QByteArray bytes = readFile(path);
    // The file is windows-1251 with CR LF line ends.
    const QStringList fileLines = vaultrix::storage::fromCp1251(bytes).split("\r\n");
    // 103 lines, each ending with CR LF: the program has no page to name.
    ASSERT_EQ(fileLines.size(), 104);
    EXPECT_EQ(fileLines[0],
              QString("Список из 100 паролей, сгенерированных программой \"Vaultrix\""));
    // The asterisk line starts and ends with 24 asterisks.
    EXPECT_TRUE(fileLines[1].startsWith(QString(24, '*')) &&
                fileLines[1].endsWith(QString(24, '*')))
        << fileLines[1];
    EXPECT_EQ(fileLines[2], QString());
    for (qsizetype i = 3; i < 103; ++i)
        EXPECT_TRUE(fileLines[i].size() == 5 && allIn(fileLines[i], kDigitChars)) << fileLines[i];
    EXPECT_FALSE(bytes.contains("\n\n"));  // no bare line feeds

    const QString unwritable = dir.filePath("missing/PassList.txt");
    const Outcome failed = cli({"--digits", "-o", unwritable});
    EXPECT_EQ(failed.status, 1);
    // The message names the path that could not be opened.
    EXPECT_EQ(failed.err, "Генерация в файл: Ошибка доступа к " + unwritable + "\n");

    // A generation failure creates no file.
    const QString never = dir.filePath("never.txt");
    // --include alone fails before any file is opened.
    EXPECT_EQ(cli({"--include", "x", "-o", never}).status, 1);
    EXPECT_FALSE(QFile::exists(never));
}

}  // namespace
