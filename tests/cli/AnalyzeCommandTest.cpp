/*
 * Runs the analyze command end to end through the in-process cli helper, which returns the exit
 * status and the text written to standard output and standard error. The fixture creates a base
 * and adds accounts with a weak, a reused, an empty and a breached password. It also writes a
 * breach list of hash:count lines. The tests compare analyze's report against that data and check
 * its exit statuses for bad options and a missing list.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <algorithm>

#include "QtPrinters.h"
#include "ScriptedConsole.h"
#include "TempFiles.h"

namespace {

using vaultrix::test::cli;
using vaultrix::test::Outcome;

// Builds one breach-list line: the uppercase hex SHA-1 of the UTF-8 password, a colon, then the
// count, for example the hash of "hunter2" followed by ":17043".
QByteArray breachedLine(const QString& password, int count) {
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper() +
           ':' + QByteArray::number(count);
}

class AnalyzeCommandTest : public ::testing::Test {
protected:
    // The base must exist before any add, so "new" runs first; in each add the first scripted
    // input line is the master password "pw" and the second is the account password.
    void SetUp() override {
        ASSERT_EQ(cli({"new", m_base, "--password-stdin"}, {"pw"}).status, 0);
        const struct {
            QString section, account, password;
        } accounts[] = {
            {"Почта", "Яндекс", "password"},       {"Почта", "Gmail", "Kx9#qL2$vM7!pR4z"},
            {"Банк", "Карта", "Kx9#qL2$vM7!pR4z"}, {"Банк", "Вклад", ""},
            {"Работа", "VPN", "hunter2"},          {"Работа", "Git", "Zq7!wE3#rT9$yU1%"},
        };
        for (const auto& a : accounts)
            ASSERT_EQ(
                cli({"add", m_base, a.section, a.account, "--password-stdin"}, {"pw", a.password})
                    .status,
                0);
        // "other" matches no account, so a listed hash that hits nothing must not show up in the
        // report.
        QList<QByteArray> lines = {breachedLine("password", 9659365),
                                   breachedLine("hunter2", 17043), breachedLine("other", 3)};
        // The lines are sorted by their hash text, then joined with CRLF, and a CRLF also follows
        // the last line.
        std::sort(lines.begin(), lines.end());
        ASSERT_TRUE(vaultrix::test::writeFile(m_breached, lines.join("\r\n") + "\r\n"));
    }

    // m_dir is declared before the two paths, and members initialise in declaration order, so
    // filePath is called on a directory that already exists.
    QTemporaryDir m_dir;
    const QString m_base = m_dir.filePath("base.dat");
    const QString m_breached = m_dir.filePath("pwned.txt");
};

TEST_F(AnalyzeCommandTest, FindsWeakReusedEmptyAndBreachedPasswords) {
    const Outcome outcome =
        cli({"analyze", m_base, "--pwned", m_breached, "--password-stdin"}, {"pw"});
    ASSERT_EQ(outcome.status, 0) << outcome.err.toStdString();
    // The new base's own sample account "Интернет / Пример" has the password "password" too.
    EXPECT_EQ(outcome.out,
              "Слабые пароли (до «слабый» включительно): 3\n"
              "  Интернет / Пример: 0 бит, очень слабый\n"
              "  Почта / Яндекс: 0 бит, очень слабый\n"
              "  Работа / VPN: 11 бит, слабый\n"
              "Повторяющиеся пароли: 2\n"
              "  Интернет / Пример; Почта / Яндекс\n"
              "  Почта / Gmail; Банк / Карта\n"
              "Пустые пароли: 1\n"
              "  Банк / Вклад\n"
              "Пароли из утечек: 3\n"
              "  Интернет / Пример: встречался 9659365 раз\n"
              "  Почта / Яндекс: встречался 9659365 раз\n"
              "  Работа / VPN: встречался 17043 раз\n");

    // "--weak 0" lowers the cutoff to «очень слабый», which drops VPN at 11 bits and takes the
    // count from 3 to 2; without --pwned no breach section is printed.
    const Outcome strict = cli({"analyze", m_base, "--weak", "0", "--password-stdin"}, {"pw"});
    EXPECT_TRUE(strict.out.startsWith("Слабые пароли (до «очень слабый» включительно): 2\n"))
        << strict.out.toStdString();
    EXPECT_FALSE(strict.out.contains("утечек"));
}

TEST_F(AnalyzeCommandTest, BadOptionsAndAMissingListAreReported) {
    // Status 2 means wrong usage: level 5 and a word instead of a level are both refused.
    EXPECT_EQ(cli({"analyze", m_base, "--weak", "5", "--password-stdin"}, {"pw"}).status, 2);
    EXPECT_EQ(cli({"analyze", m_base, "--weak", "крепкий", "--password-stdin"}, {"pw"}).status, 2);
    const Outcome missing =
        cli({"analyze", m_base, "--pwned", m_dir.filePath("none.txt"), "--password-stdin"}, {"pw"});
    // A missing breach list is a plain failure (status 1), and the message starts with the path
    // and ": ".
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.startsWith(m_dir.filePath("none.txt") + ": ")) << missing.err;
}

}  // namespace
