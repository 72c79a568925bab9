/*
 * Checks the editing commands edit, section, mv, attach and detach. Each test runs on a base made
 * in SetUp with master password "pw", holding the sample account plus "Почта/Яндекс" (login ivan,
 * web ya.ru, password секрет). run() puts the base path into the argument list and appends
 * --password-stdin, so each test names only the command and its operands. show() reads an account
 * back with its password visible. The refusal table checks that each rejected command leaves the
 * base file byte for byte as it was.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "ScriptedConsole.h"
#include "TempFiles.h"
#include "storage/EmbeddedFile.h"

namespace {

using vaultrix::test::cli;
using vaultrix::test::Outcome;
using vaultrix::test::readFile;
using vaultrix::test::writeFile;

// A base with the password "pw": the new base's "Интернет/Пример" and "Почта/Яндекс".
class EditingCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test, so no test runs on a base that could not be made.
        ASSERT_EQ(cli({"new", m_base, "--password-stdin"}, {"pw"}).status, 0);
        // The second input line is the new account's password.
        ASSERT_EQ(cli({"add", m_base, "Почта", "Яндекс", "--login", "ivan", "--web", "ya.ru",
                       "--password-stdin"},
                      {"pw", "секрет"})
                      .status,
                  0);
    }

    Outcome run(QStringList args, QStringList input = {"pw"}) {
        // The base comes after the command, and after the action of "section".
        args.insert(args.first() == "section" ? 2 : 1, m_base);
        args << "--password-stdin";
        return cli(args, input);
    }
    QString show(const QString& section, const QString& account) {
        // --show-password makes the Пароль line carry the value, so tests can check it.
        return run({"show", section, account, "--show-password"}).out;
    }

    QTemporaryDir m_dir;
    // m_dir is declared first, so it is constructed before this initializer uses it; swapping the
    // two members would read an unconstructed directory.
    const QString m_base = m_dir.filePath("base.dat");
};

TEST_F(EditingCommandsTest, EditChangesTheGivenFieldsAndTitlesOnly) {
    // The lowercase "почта" still finds the section. The control characters \x01 and \x03 are
    // placed inside the new login and password. --password-prompt takes the new password from the
    // second input line. A title can name its field ("login") or number it: 3 is the web field
    // here.
    Outcome edit = run({"edit", "почта", "Яндекс", "--name", "Yandex", "--login", "i\x01van",
                        "--password-prompt", "--title", "login=Имя", "--title", "3=Сайт"},
                       {"pw", "новый\x03пароль"});
    ASSERT_EQ(edit.status, 0) << edit.err.toStdString();
    // Separators never reach the stored fields: they would shift them.
    EXPECT_EQ(show("Почта", "Yandex"),
              "Аккаунт: Yandex\nИмя: ivan\nПароль: новыйпароль\nСайт: ya.ru\nE-mail: \n"
              "Комментарий: \n");
    // The rename replaced the account rather than adding one.
    EXPECT_EQ(run({"ls", "Почта"}).out, "Yandex\n");

    // An empty title gives the field its common title back; unnamed fields keep their values.
    ASSERT_EQ(
        run({"edit", "Почта", "Yandex", "--title", "web=", "--comment", "две\nстроки"}).status, 0);
    EXPECT_EQ(show("Почта", "Yandex"),
              "Аккаунт: Yandex\nИмя: ivan\nПароль: новыйпароль\nWeb: ya.ru\nE-mail: \n"
              "Комментарий: две\nстроки\n");
}

TEST_F(EditingCommandsTest, SectionsAreAddedRenamedMovedIntoAndRemoved) {
    ASSERT_EQ(run({"section", "add", "Работа"}).status, 0);
    // The target section matches regardless of letter case.
    ASSERT_EQ(run({"mv", "Почта", "Яндекс", "работа"}).status, 0);
    EXPECT_EQ(run({"ls", "Работа"}).out, "Яндекс\n");
    ASSERT_EQ(run({"section", "rename", "работа", "Служба"}).status, 0);
    // Its only account gone, "Почта" is no section any more.
    EXPECT_EQ(run({"ls"}).out, "Интернет\nСлужба\n");
    // The third line, counted from 0 as index 2, is the password, so moving and renaming kept the
    // secret.
    EXPECT_EQ(show("Служба", "Яндекс").section(u'\n', 2, 2), "Пароль: секрет");
    // The section is removed together with the account it holds.
    ASSERT_EQ(run({"section", "rm", "Служба"}).status, 0);
    EXPECT_EQ(run({"ls"}).out, "Интернет\n");
}

TEST_F(EditingCommandsTest, AFileUpToTheLimitIsAttachedAndSavedBackWhole) {
    // Exactly the limit is accepted. Random bytes cover every byte value, so any re-encoding would
    // show.
    QByteArray bytes(vaultrix::storage::kMaxEmbeddedFileSize, Qt::Uninitialized);
    for (char& byte : bytes) byte = char(QRandomGenerator::global()->bounded(256));
    const QString file = m_dir.filePath("ключ.bin");
    ASSERT_TRUE(writeFile(file, bytes));

    Outcome attach = run({"attach", "Почта", "Яндекс", file});
    ASSERT_EQ(attach.status, 0) << attach.err.toStdString();
    // The attachment shows up in the account's fields as "name: file: ...". The full page is
    // printed if the check fails.
    EXPECT_TRUE(show("Почта", "Яндекс").contains("\nключ.bin: file: "))
        << show("Почта", "Яндекс").toStdString();
    const QString saved = m_dir.filePath("saved.bin");
    Outcome detach = run({"detach", "Почта", "Яндекс", "-o", saved});
    ASSERT_EQ(detach.status, 0) << detach.err.toStdString();
    // Whole-file equality rules out truncation at the size limit.
    EXPECT_EQ(readFile(saved), bytes);
}

// Every refusal leaves the base as it was, byte for byte, with the windows' words.
TEST_F(EditingCommandsTest, BadInputIsRefusedAndTheBaseStaysAsItWas) {
    const QString tooLarge = m_dir.filePath("large.bin");
    // One byte over the limit.
    ASSERT_TRUE(writeFile(tooLarge, QByteArray(vaultrix::storage::kMaxEmbeddedFileSize + 1, 'x')));
    ASSERT_EQ(run({"add", "Почта", "Gmail"}, {"pw", "p"}).status, 0);
    // Adding "Почта/Пример" makes moving "Интернет/Пример" into "Почта" collide.
    ASSERT_EQ(run({"add", "Почта", "Пример"}, {"pw", "p"}).status, 0);
    const QString out = m_dir.filePath("out.bin");

    const struct {
        const char* name;
        QStringList args;
        QStringList input;
        // 1 is a refusal, 2 a usage error, 3 a wrong master password.
        int status;
        // Empty means only a non-empty error output is required.
        QString err;
    } cases[] = {
        {"rename to a taken name",
         {"edit", "Почта", "Gmail", "--name", "Яндекс"},
         {"pw"},
         1,
         "Уже существует!\n"},
        {"empty name",
         {"edit", "Почта", "Gmail", "--name", "  "},
         {"pw"},
         1,
         "Пустое имя аккаунта.\n"},
        {"no such account",
         {"edit", "Почта", "Нет", "--login", "x"},
         {"pw"},
         1,
         "Нет аккаунта «Нет» в разделе «Почта».\n"},
        {"wrong password",
         {"edit", "Почта", "Gmail", "--login", "x"},
         {"x"},
         3,
         "Пароль не верный!\n"},
        {"bad title", {"edit", "Почта", "Gmail", "--title", "7=x"}, {"pw"}, 2, ""},
        {"section exists in other case",
         {"section", "add", "ПОЧТА"},
         {"pw"},
         1,
         "Уже существует!\n"},
        {"blank section", {"section", "add", " "}, {"pw"}, 1, "Пустое имя раздела.\n"},
        {"rename onto itself in other case",
         {"section", "rename", "Почта", "почта"},
         {"pw"},
         1,
         "Уже существует!\n"},
        {"no such section", {"section", "rm", "Нет"}, {"pw"}, 1, "Нет раздела «Нет».\n"},
        {"unknown action",
         {"section", "drop", "Почта"},
         {"pw"},
         2,
         "section: add, rename или rm.\n"},
        {"move to no section", {"mv", "Почта", "Gmail", "Нет"}, {"pw"}, 1, "Нет раздела «Нет».\n"},
        {"move onto an equal name",
         {"mv", "Интернет", "Пример", "Почта"},
         {"pw"},
         1,
         "Уже существует!\n"},
        {"file too large",
         {"attach", "Почта", "Gmail", tooLarge},
         {"pw"},
         1,
         "Максимальный размер добавляемого файла = 45КВ\n"},
        {"file missing",
         {"attach", "Почта", "Gmail", m_dir.filePath("none")},
         {"pw"},
         1,
         "Максимальный размер добавляемого файла = 45КВ\n"},
        {"no file in the comment",
         {"detach", "Почта", "Gmail", "-o", out},
         {"pw"},
         1,
         "В комментарии аккаунта нет файла.\n"},
        {"detach without output",
         {"detach", "Почта", "Gmail"},
         {"pw"},
         2,
         "-o: укажите файл для вложения.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The snapshot is taken before each case, so every refusal is compared with the state just
        // before it.
        const QByteArray expected = readFile(m_base);
        const Outcome outcome = run(c.args, c.input);
        EXPECT_EQ(outcome.status, c.status) << outcome.err.toStdString();
        if (!c.err.isEmpty())
            EXPECT_EQ(outcome.err, c.err);
        else
            EXPECT_FALSE(outcome.err.isEmpty());
        EXPECT_EQ(readFile(m_base), expected);
    }
    // The refused detach wrote no output file.
    EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
