#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Bases.h"
#include "QtPrinters.h"
#include "ScriptedConsole.h"
#include "cli/Command.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"

using vaultrix::test::record;
using vaultrix::test::ScriptedConsole;

namespace {

const QString kPassword = QStringLiteral("пароль");

class SearchCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace vaultrix::storage;
        AppState state = newBaseState(m_path, kPassword, "rc", {});
        QStringList records{record({"Ключи"})};  // a section placeholder
        for (int i = 0; i < 11; ++i) {
            records.append(record({"Почта", QString("Ящик %1").arg(i), "ivan", "", "", "",
                                   "Ключ от двери\r\nзапасной"}));
        }
        records.append(record({"Банк", "Карта", "IVAN", "", "", "", "ключевой ИВАН"}));
        state.RecordList = RecordList(records);
        ASSERT_EQ(SaveBase(state).status, SaveStatus::Saved);
    }

    struct Outcome {
        int status;
        QString out, err;
    };

    Outcome search(QStringList args, const QString& password = kPassword) const {
        args.prepend(m_path);
        args.prepend("search");
        args.append("--password-stdin");
        ScriptedConsole console({password});
        const int status = vaultrix::cli::runCli(args, console);
        return {status, console.out, console.err};
    }

    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath("base.dat");
};

// The lines printed for records of the base made in SetUp, given by their numbers: record 0 is
// the placeholder, 1 to 11 the mailboxes "Ящик 0" to "Ящик 10", 12 the card.
QString lines(std::initializer_list<int> records) {
    QString text;
    for (const int r : records)
        text += r == 12 ? QString("Банк\tКарта\n") : QString("Почта\tЯщик %1\n").arg(r - 1);
    return text;
}

TEST_F(SearchCommandTest, PrintsSectionAndAccountOfEachHitInWalkOrder) {
    // Record numbers in text order: "10", "11" and "12" come before "2".
    const QString all = lines({1, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9});
    const QString mailboxes = lines({1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9});
    const struct {
        QStringList args;
        QString out;
    } cases[] = {
        {{"ivan"}, all},
        {{"ivan", "--case"}, mailboxes},
        {{"ключ"}, all},
        {{"ключ", "--word"}, mailboxes},
        {{"ключ", "--word", "--case"}, ""},
        {{"Ключ", "--word", "--case"}, mailboxes},
        {{"Иван", "--word"}, lines({12})},
        {{"Ящик 1"}, lines({11, 2})},
        {{"Ключи"}, ""},  // section names are not searched
        {{"дверь"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome outcome = search(c.args);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, "");
    }
}

TEST_F(SearchCommandTest, WrongUsageAndFailures) {
    const struct {
        const char* name;
        QStringList args;
        QString password;
        int status;
    } cases[] = {
        {"no text", {}, kPassword, 2},
        {"empty text", {""}, kPassword, 2},
        {"two texts", {"a", "b"}, kPassword, 2},
        {"unknown option", {"a", "--regex"}, kPassword, 2},
        {"wrong password", {"ivan"}, "не тот", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = search(c.args, c.password);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err, "");
    }
}

TEST_F(SearchCommandTest, HelpSaysThatNoHitIsAnEmptySuccess) {
    ScriptedConsole console;
    ASSERT_EQ(vaultrix::cli::runCli({"search", "--help"}, console), 0);
    EXPECT_TRUE(console.out.contains("вывод пуст, а код выхода 0")) << console.out;
    EXPECT_TRUE(console.out.contains("--word")) << console.out;
}

}  // namespace
