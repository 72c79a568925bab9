#include <gtest/gtest.h>

#include "SyncBases.h"
#include "exchange/MergeRecords.h"

using vaultrix::exchange::mergeRecords;
using vaultrix::test::record;

namespace {

QString placeholder(const QString& section) { return section + QString(12, QChar(1)); }

const QString mailYa = record("Почта", "Яндекс", "p1");
const QString mailGmail = record("Почта", "Gmail", "p2");
const QString workVpn = record("Работа", "VPN", "v1");
const QStringList openBase = {mailYa, mailGmail, workVpn};

TEST(MergeRecordsTest, FollowsTheThreePassesInOrder) {
    const struct {
        const char* name;
        QStringList current, external, merged;
        qsizetype added, replaced;
    } cases[] = {
        {"identical copy", openBase, openBase, openBase, 0, 0},
        {"nothing external", openBase, {}, openBase, 0, 0},
        {"another password replaces the account in place; an account only the open base has stays",
         openBase,
         {record("Почта", "Яндекс", "new"), mailGmail},
         {record("Почта", "Яндекс", "new"), mailGmail, workVpn},
         0,
         1},
        {"only the own title differs: still another version",
         openBase,
         {record("Почта", "Gmail", "p2", "PIN")},
         {mailYa, record("Почта", "Gmail", "p2", "PIN"), workVpn},
         0,
         1},
        {"a new section arrives whole in the first pass, placeholder included",
         openBase,
         {record("Дом", "Wi-Fi", "w"), record("Работа", "New", "n"), placeholder("Дом"),
          record("Дом", "Роутер", "r")},
         {mailYa, mailGmail, workVpn, record("Дом", "Wi-Fi", "w"), placeholder("Дом"),
          record("Дом", "Роутер", "r"), record("Работа", "New", "n")},
         4,
         0},
        // "New" is a name nobody has (pass 2); "VPN" is known, but not in this section (pass 3).
        {"appended pass by pass, each in the external order",
         openBase,
         {record("Почта", "VPN", "x"), record("Работа", "New", "n")},
         {mailYa, mailGmail, workVpn, record("Работа", "New", "n"), record("Почта", "VPN", "x")},
         2,
         0},
        {"names are compared with their letter case",
         openBase,
         {record("Почта", "gmail", "p2")},
         {mailYa, mailGmail, workVpn, record("Почта", "gmail", "p2")},
         1,
         0},
        {"sections too",
         openBase,
         {record("почта", "Яндекс", "p1")},
         {mailYa, mailGmail, workVpn, record("почта", "Яндекс", "p1")},
         1,
         0},
        {"of two open records with one name, the first takes the external version",
         {mailYa, record("Почта", "Яндекс", "old"), workVpn},
         {record("Почта", "Яндекс", "new")},
         {record("Почта", "Яндекс", "new"), record("Почта", "Яндекс", "old"), workVpn},
         0,
         1},
        {"a version the open base already holds anywhere changes nothing",
         {mailYa, record("Почта", "Яндекс", "old")},
         {record("Почта", "Яндекс", "old")},
         {mailYa, record("Почта", "Яндекс", "old")},
         0,
         0},
        {"two external versions of one account: the last one stays",
         openBase,
         {record("Почта", "Яндекс", "a"), record("Почта", "Яндекс", "b")},
         {record("Почта", "Яндекс", "b"), mailGmail, workVpn},
         0,
         2},
        {"a text replaced during the pass is no longer held",
         {record("Почта", "Яндекс", "a")},
         {record("Почта", "Яндекс", "b"), record("Почта", "Яндекс", "a")},
         {record("Почта", "Яндекс", "a")},
         0,
         2},
        {"a text held twice is still held after one of them is replaced",
         {record("Почта", "Яндекс", "a"), record("Почта", "Яндекс", "a")},
         {record("Почта", "Яндекс", "b"), record("Почта", "Яндекс", "a")},
         {record("Почта", "Яндекс", "b"), record("Почта", "Яндекс", "a")},
         0,
         1},
        {"a shared key's first record replaced twice, its old text held no longer",
         {record("Почта", "Яндекс", "a"), record("Почта", "Яндекс", "b")},
         {record("Почта", "Яндекс", "c"), record("Почта", "Яндекс", "a"),
          record("Почта", "Яндекс", "b")},
         {record("Почта", "Яндекс", "a"), record("Почта", "Яндекс", "b")},
         0,
         2},
        {"a record holding its section alone has the empty account name of a placeholder",
         {placeholder("Дом"), workVpn},
         {"Дом"},
         {"Дом", workVpn},
         0,
         1},
        // Joined without a separator both pairs read "abc"; the open account must survive.
        {"section and name are never run together",
         {record("ab", "c", "mine"), record("a", "x"), record("q", "bc")},
         {record("a", "bc", "theirs")},
         {record("ab", "c", "mine"), record("a", "x"), record("q", "bc"),
          record("a", "bc", "theirs")},
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = mergeRecords(c.current, c.external);
        EXPECT_EQ(outcome.records, c.merged);
        EXPECT_EQ(outcome.added, c.added);
        EXPECT_EQ(outcome.replaced, c.replaced);
    }
}

TEST(MergeRecordsTest, LargeBasesMergeByKeyNotByPosition) {
    // Both lists hold the same accounts in opposite orders; every tenth external password differs.
    QStringList current, external, expected;
    const int n = 50'000;
    for (int i = 0; i < n; ++i) {
        current.append(record(QString::number(i % 97), QString::number(i), "p"));
        expected.append(current.back());
    }
    for (int i = n - 1; i >= 0; --i) {
        const bool changed = i % 10 == 0;
        external.append(record(QString::number(i % 97), QString::number(i), changed ? "q" : "p"));
        if (changed) expected[i] = external.back();
    }
    external.append(record("новый", "x"));
    expected.append(external.back());

    const auto outcome = mergeRecords(current, external);
    EXPECT_TRUE(outcome.records == expected);
    EXPECT_EQ(outcome.added, 1);
    EXPECT_EQ(outcome.replaced, n / 10);
}

}  // namespace
