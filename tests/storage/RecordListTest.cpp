/*
 * Tests RecordList and the plain-byte form of its records. A record is a string of fields joined
 * by code 1: field 0 is the section, 1 to 6 are the account's values, and 7 to 12 hold titles only
 * where they differ from the '|'-separated defaults passed in. Records are joined by code 3 and
 * stored one byte per character or as UTF-16LE. A section with no accounts is kept as a
 * placeholder record. The tests cover adding, editing, moving and deleting accounts and sections,
 * how placeholders and empty records are reused, the locale-independent section order, and the
 * name checks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "QtPrinters.h"
#include "crypto/BlockCipher.h"
#include "storage/RecordList.h"
#include "storage/RecordsText.h"

using namespace vaultrix::storage;

namespace {

const QChar kCode1(1);
const QChar kCode3(3);
// Default titles in the form addAccount and title take them: six names joined by '|'.
const QString kTitles = "Аккаунт|Логин|Пароль|Web|E-mail|Комментарий";

// A placeholder is the section followed by twelve code-1 separators: thirteen fields, all empty
// after the section.
QString placeholderOf(const QString& section) { return section + QString(12, kCode1); }

// A record with the given section, account name and login; the other fields empty.
QString account(const QString& section, const QString& name, const QString& login = "") {
    // Thirteen fields, so twelve separators; account("A", "a1") gives A, a1, then eleven empty
    // fields.
    return QStringList{section, name, login, "", "", "", "", "", "", "", "", "", ""}.join(kCode1);
}

AccountEntry entry(const QString& name,
                   std::array<QString, 6> titles = {"Аккаунт", "Логин", "Пароль", "Web", "E-mail",
                                                    "Комментарий"}) {
    // The comment holds CRLF, so a multi-line value must survive inside one field.
    return {{name, "login", "pw", "https://example.org", "a@example.org", "line 1\r\nline 2"},
            titles};
}

}  // namespace

TEST(RecordList, PlainBytesRoundTripInBothFormsAndNoBytesAreNoRecords) {
    const QStringList records{account("Почта", "x"), placeholderOf("B"), account("Почта", "y")};
    for (const bool utf16le : {false, true}) {
        // No records give no bytes, and no bytes read back as no records rather than one empty
        // record.
        std::string empty = recordsToPlainBytes({}, utf16le);
        EXPECT_TRUE(empty.empty());
        EXPECT_TRUE(recordsFromPlainBytes(empty, utf16le).value().isEmpty());

        std::string bytes = recordsToPlainBytes(records, utf16le);
        const std::size_t unit = utf16le ? 2 : 1;
        // Joined by one code 3 each, and room left for a cipher frame in place.
        EXPECT_EQ(bytes.size(), unit * std::size_t(records.join(kCode3).size()));
        EXPECT_GE(bytes.capacity(), bytes.size() + vaultrix::crypto::kInPlaceFrameRoom);
        const RecordList list(recordsFromPlainBytes(bytes, utf16le).value());
        EXPECT_EQ(list.records(), records);
        EXPECT_EQ(list.field(2, 1), "y");
    }
}

// In UTF-16LE, characters such as U+0103 and U+0301 hold the bytes of the separators (03 01,
// 01 03): only whole code units separate records and fields.
TEST(RecordList, Utf16CharactersHoldingSeparatorBytesStayInsideTheirField) {
    // Only reading back the exact strings proves that no record or field was split inside one of
    // these characters.
    const QStringList records{account(QStringLiteral("\u0103\u0301"), QStringLiteral("x\u0300")),
                              account("B", QStringLiteral("\u0103"))};
    std::string bytes = recordsToPlainBytes(records, true);
    const auto read = recordsFromPlainBytes(bytes, true);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, records);
}

// A placeholder lists its section but gives no account, so no current record is found for it.
TEST(RecordList, PlaceholderIsASectionWithoutAccounts) {
    RecordList list;
    list.addSection("Почта");
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.record(0), placeholderOf("Почта"));
    EXPECT_EQ(list.sections(), QStringList{"Почта"});
    EXPECT_TRUE(list.accounts(u"Почта").isEmpty());
    EXPECT_EQ(list.findCurrentRecord(u"Почта", u""), -1);
}

// B has placeholders at 1 and 2. The new B account takes index 1, the size stays 4 and the second
// placeholder is left. A has none, so its account is appended at 4, and "b" is appended at 5.
TEST(RecordList, AddAccountFillsTheSectionsFirstPlaceholderElseAppends) {
    RecordList list(
        {account("A", "a1"), placeholderOf("B"), placeholderOf("B"), placeholderOf("C")});
    EXPECT_EQ(list.addAccount("B", entry("b1"), kTitles), 1);
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(list.field(1, 1), "b1");
    EXPECT_EQ(list.record(2), placeholderOf("B"));
    EXPECT_EQ(list.record(3), placeholderOf("C"));

    EXPECT_EQ(list.addAccount("A", entry("a2"), kTitles), 4);
    EXPECT_EQ(list.accounts(u"A"), (QStringList{"a1", "a2"}));
    // A section name is matched exactly: "b" has no placeholder of its own.
    EXPECT_EQ(list.addAccount("b", entry("x"), kTitles), 5);
}

TEST(RecordList, AddAccountDropsEmptyRecordsFirst) {
    // The empty texts at 0 and 2 go first, leaving [A a1, placeholder B], so the index returned,
    // 1, is counted in the compacted list.
    RecordList list({"", account("A", "a1"), "", placeholderOf("B")});
    EXPECT_EQ(list.addAccount("B", entry("b1"), kTitles), 1);
    EXPECT_EQ(list.records(), (QStringList{account("A", "a1"), list.record(1)}));
}

// Once an account was added, the list keeps count of its placeholders and empty texts instead of
// looking for them at every addition: every way a placeholder or an empty text comes about after
// that must still be found by the next one.
TEST(RecordList, AnAdditionAfterAnyChangeStillFindsPlaceholdersAndEmptyTexts) {
    // Every case starts from [A a1, B b1, A a2]. For example, "the last account deleted" ends with
    // only Z's placeholder, so Z's new account lands at 0 with size 1. "Another list" drops the
    // empty text and fills E's placeholder at 1.
    const struct {
        const char* name;
        std::function<void(RecordList&)> change;
        QString section;         // where the next account goes
        qsizetype expectedAt;    // where it lands
        qsizetype expectedSize;  // the list's size afterwards
    } cases[] = {
        {"a section added", [](RecordList& l) { l.addSection("N"); }, "N", 3, 4},
        {"an account emptied of its name",
         [](RecordList& l) { l.editAccount(1, entry(""), kTitles); }, "B", 1, 3},
        {"a placeholder moved",
         [](RecordList& l) {
             l.addSection("P");
             l.moveAccount(3, "C");
         },
         "C", 3, 4},
        {"its section renamed",
         [](RecordList& l) {
             l.addSection("B2");
             l.renameSection(u"B2", "D");
         },
         "D", 3, 4},
        {"the last account deleted",
         [](RecordList& l) {
             // Assigning a new list has to reset whatever counts were kept for the old one.
             l = RecordList({account("Z", "z")});
             l.addAccount("Z", entry("y"), kTitles);
             l.deleteAccount(1);
             // Deleting the only record leaves Z's placeholder, which the next addition must take.
             l.deleteAccount(0);
         },
         "Z", 0, 1},
        {"another list put in its place",
         [](RecordList& l) {
             l = RecordList({account("A", "a"), "", placeholderOf("E")});
         },
         "E", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordList list({account("A", "a1"), account("B", "b1")});
        // This addition starts the kept counts, so each change below acts on a list whose counts
        // are already in use.
        list.addAccount("A", entry("a2"), kTitles);
        c.change(list);
        const QStringList before = list.records();
        EXPECT_EQ(list.addAccount(c.section, entry("new"), kTitles), c.expectedAt);
        EXPECT_EQ(list.size(), c.expectedSize);
        EXPECT_EQ(list.field(c.expectedAt, 1), "new");
        // After the addition no empty text may be left anywhere in the list.
        EXPECT_FALSE(list.records().contains(QString())) << before.join('|').toStdString();
    }
}

// listedSection looks a name up ignoring case and returns the spelling of the first record that
// has it. The leading empty record is skipped, and a prefix such as "Mai" is no match.
TEST(RecordList, ASectionIsListedUnderTheSpellingMetFirst) {
    const RecordList list({"", account("Mail", "a"), account("mail", "b"), placeholderOf("Банк")});
    EXPECT_EQ(list.listedSection(u"mail"), "Mail");
    EXPECT_EQ(list.listedSection(u"MAIL"), "Mail");
    EXPECT_EQ(list.listedSection(u"БАНК"), "Банк");
    EXPECT_EQ(list.listedSection(u"Почта"), std::nullopt);
    EXPECT_EQ(list.listedSection(u"Mai"), std::nullopt);
}

// An entry whose titles all equal the defaults is stored with fields 7 to 12 empty.
TEST(RecordList, StoredRecordHoldsValuesAndOnlyTitlesThatDifferFromTheDefaults) {
    RecordList list({placeholderOf("S")});
    list.addAccount("S", entry("name"), kTitles);
    EXPECT_EQ(list.record(0),
              QStringList({"S", "name", "login", "pw", "https://example.org", "a@example.org",
                           "line 1\r\nline 2", "", "", "", "", "", ""})
                  .join(kCode1));

    // Exact comparison: another letter case or a trailing blank is a title of its own.
    list.editAccount(
        0, entry("name", {"Аккаунт", "логин", "Пин--", "Web ", "E-mail", "Комментарий"}), kTitles);
    // "Аккаунт" and "Комментарий" equal the defaults and are stored empty; "логин" differs only in
    // case and "Web " only by a trailing blank, and both are kept.
    const QString expectedTitles[] = {"", "логин", "Пин--", "Web ", "", ""};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(list.field(0, 7 + k), expectedTitles[k]) << k;

    // title returns the stored title when there is one, otherwise the default at that index in the
    // list passed in.
    EXPECT_EQ(list.title(0, 2, kTitles), "Пин--");
    EXPECT_EQ(list.title(0, 5, kTitles), "Комментарий");
    // Kept defaults follow a later change of slot 32.
    EXPECT_EQ(list.title(0, 0, u"Сайт|Вход|Пароль|Web|E-mail|Заметки"), "Сайт");
    // When the defaults list has no sixth entry, an unstored sixth title comes back empty.
    EXPECT_EQ(list.title(0, 5, u"Сайт|Вход"), "");
}

TEST(RecordList, EditAccountKeepsTheSectionAndThePlace) {
    RecordList list({account("A", "a1"), account("B", "b1"), account("A", "a2")});
    ASSERT_TRUE(list.editAccount(2, entry("renamed"), kTitles));
    EXPECT_EQ(list.field(2, 0), "A");
    EXPECT_EQ(list.accounts(u"A"), (QStringList{"a1", "renamed"}));
    // Indices past the end or below zero are refused without a change.
    EXPECT_FALSE(list.editAccount(3, entry("x"), kTitles));
    EXPECT_FALSE(list.editAccount(-1, entry("x"), kTitles));
}

// Bases written by other builds may carry fields past the thirteenth.
TEST(RecordList, EditAccountKeepsFieldsBeyondTheThirteenth) {
    // Joined by code 1 this is three separators. Appended after field 12 it makes field 13 "x1",
    // field 14 empty and field 15 "x3", for 12 + 3 separators in all.
    const QString extra = QStringList{"", "x1", "", "x3"}.join(kCode1);
    RecordList list({account("A", "a1") + extra, account("A", "a2")});
    ASSERT_TRUE(list.editAccount(0, entry("renamed"), kTitles));
    EXPECT_EQ(list.field(0, 1), "renamed");
    EXPECT_TRUE(list.record(0).endsWith(extra));
    EXPECT_EQ(list.record(0).count(kCode1), 12 + 3);
    EXPECT_EQ(list.field(0, 13), "x1");

    ASSERT_TRUE(list.editAccount(1, entry("other"), kTitles));
    // A record without extra fields gains none from an edit: it keeps its twelve separators.
    EXPECT_EQ(list.record(1).count(kCode1), 12);
}

TEST(RecordList, MovedAccountKeepsItsPlaceAndAnEmptiedSectionDisappears) {
    RecordList list({account("A", "a1", "L"), account("B", "b1"), account("B", "a1")});
    // The record's section is rewritten in place. A had only this account, so A drops out of the
    // sections.
    ASSERT_TRUE(list.moveAccount(0, "B"));
    EXPECT_EQ(list.record(0), account("B", "a1", "L"));
    // No uniqueness test on moving: the target section now has two "a1".
    EXPECT_EQ(list.accounts(u"B"), (QStringList{"a1", "b1", "a1"}));
    EXPECT_EQ(list.sections(), QStringList{"B"});
    EXPECT_FALSE(list.moveAccount(3, "A"));
}

TEST(RecordList, RenameSectionChangesExactMatchesOnly) {
    RecordList list({account("Mail", "a"), account("mail", "b"), account("Mailbox", "c"),
                     placeholderOf("Mail")});
    // Only records whose section is exactly "Mail" change, the placeholder among them; the new
    // name keeps its trailing blank.
    list.renameSection(u"Mail", "Почта ");
    EXPECT_EQ(list.records(), (QStringList{account("Почта ", "a"), account("mail", "b"),
                                           account("Mailbox", "c"), placeholderOf("Почта ")}));
}

TEST(RecordList, DeletingTheOnlyRecordLeavesAPlaceholder) {
    RecordList list({account("Почта", "box", "me")});
    ASSERT_TRUE(list.deleteAccount(0));
    EXPECT_EQ(list.records(), QStringList{placeholderOf("Почта")});
    EXPECT_EQ(list.sections(), QStringList{"Почта"});
    EXPECT_TRUE(list.accounts(u"Почта").isEmpty());
}

TEST(RecordList, DeletingAnAccountRemovesItsRecordAndKeepsTheOrder) {
    RecordList list({account("A", "1"), account("B", "2"), account("A", "3")});
    ASSERT_TRUE(list.deleteAccount(1));
    EXPECT_EQ(list.records(), (QStringList{account("A", "1"), account("A", "3")}));
    EXPECT_EQ(list.sections(), QStringList{"A"});
    EXPECT_FALSE(list.deleteAccount(2));
    EXPECT_EQ(list.size(), 2);
}

// Deleting "Mail" removes its account and placeholder but not "Mailbox". Once "Web" is gone,
// "Mailbox" is the last section and stays.
TEST(RecordList, DeleteSectionRemovesExactMatchesAndRefusesTheLastSection) {
    RecordList list({account("Mail", "a"), account("Mailbox", "b"), placeholderOf("Mail"),
                     account("Web", "c")});
    EXPECT_EQ(list.deleteSection(u"Mail"), DeleteSectionResult::Deleted);
    EXPECT_EQ(list.records(), (QStringList{account("Mailbox", "b"), account("Web", "c")}));
    EXPECT_EQ(list.deleteSection(u"Nothing"), DeleteSectionResult::NoSuchSection);
    EXPECT_EQ(list.deleteSection(u"Web"), DeleteSectionResult::Deleted);
    EXPECT_EQ(list.deleteSection(u"Mailbox"), DeleteSectionResult::LastSection);
    EXPECT_EQ(list.records(), QStringList{account("Mailbox", "b")});

    // Two spellings of one listed section are still the last section.
    RecordList spellings({account("Mail", "a"), account("mail", "b")});
    // "Mail" and "mail" list as one section, so deleting either is refused and both records stay.
    EXPECT_EQ(spellings.deleteSection(u"mail"), DeleteSectionResult::LastSection);
    EXPECT_EQ(spellings.size(), 2);
    EXPECT_EQ(RecordList().deleteSection(u""), DeleteSectionResult::NoSuchSection);
}

// Empty records are dropped in order, but a list made only of empty records is left as it is.
TEST(RecordList, CompactRecordsKeepsOrderAndLeavesAnAllEmptyListAlone) {
    RecordList list({"", "a", "", "b", ""});
    list.CompactRecords();
    EXPECT_EQ(list.records(), (QStringList{"a", "b"}));

    RecordList empties({"", ""});
    empties.CompactRecords();
    EXPECT_EQ(empties.size(), 2);
}

// Sections are listed once whatever their case, under the spelling met first; the empty record
// adds none, and "alpha2" sorts after "Alpha".
TEST(RecordList, SectionsAreDistinctIgnoringCaseAndSortedIgnoringCase) {
    const RecordList list({account("beta", "1"), account("Почта", "2"), account("Alpha", "3"),
                           placeholderOf("ПОЧТА"), account("ALPHA", "4"), account("alpha2", "5"),
                           "", placeholderOf("Ёлка"), account("ёЛКА", "6")});
    // The spelling met first wins; Cyrillic compares ignoring case like Latin.
    EXPECT_EQ(list.sections(), (QStringList{"Alpha", "alpha2", "beta", "Ёлка", "Почта"}));
}

// The base keeps the selected section by its place in this list, so the order may not depend on
// the machine: Ё stands with Е, letter case does not count, whatever the locale.
TEST(RecordList, SectionsAreInTheOrderOfTheRussianAlphabet) {
    // Ё sorts with Е and Й after И. Digits compare character by character, so "10" comes before "2
    // банк", then Latin, then Cyrillic. In the second case "ЕЖ" comes first although it was given
    // last, so a tie after folding case is not settled by input order.
    const struct {
        QStringList names;
        QStringList sorted;
    } cases[] = {
        {{"Яндекс", "Ёлка", "Жук", "Ель", "ежи"}, {"ежи", "Ёлка", "Ель", "Жук", "Яндекс"}},
        {{"ёж", "Ежи", "ЕЖ"}, {"ЕЖ", "ёж", "Ежи"}},
        {{"Йогурт", "Игра", "Кот", "яблоко", "Банк", "ааа"},
         {"ааа", "Банк", "Игра", "Йогурт", "Кот", "яблоко"}},
        {{"почта", "Mail", "2 банк", "10", "zeta"}, {"10", "2 банк", "Mail", "zeta", "почта"}},
    };
    for (const auto& order : cases) {
        SCOPED_TRACE(order.names.join(", ").toStdString());
        QStringList records;
        for (const QString& name : order.names) records << placeholderOf(name);
        EXPECT_EQ(RecordList(records).sections(), order.sorted);
    }
}

// Only records whose section is exactly the name count: "mail" and "Mail " are other sections, and
// the placeholder adds no account.
TEST(RecordList, AccountsOfASectionMatchTheNameExactly) {
    const RecordList list({account("Mail", "a"), placeholderOf("Mail"), account("mail", "b"),
                           account("Mail ", "c"), account("Mail", "d")});
    EXPECT_EQ(list.accounts(u"Mail"), (QStringList{"a", "d"}));
    EXPECT_EQ(list.accounts(u"mail"), QStringList{"b"});
}

// The section is the whole first field: a record of one bare field has it too, a longer or
// shorter name does not, and a name holding the separator is no section at all.
TEST(RecordList, ASectionIsTheWholeFirstField) {
    // Record 0 is the bare field "Mail": it lies in section Mail but names no account.
    RecordList list({"Mail", account("Mail", "a"), account("Mailbox", "b"), account("Mai", "c"),
                     account("mail", "d")});
    const struct {
        QString section;
        std::array<bool, 5> in;
        QStringList accounts;
    } cases[] = {
        {"Mail", {true, true, false, false, false}, {"a"}},
        {"Mai", {false, false, false, true, false}, {"c"}},
        {"Mail" + QString(kCode1) + "a", {false, false, false, false, false}, {}},
        {"", {false, false, false, false, false}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        for (qsizetype i = 0; i < list.size(); ++i)
            EXPECT_EQ(list.isInSection(i, c.section), c.in[i]);
        EXPECT_EQ(list.accounts(c.section), c.accounts);
    }
    // A section name that holds the separator matches no record, even with the right account.
    EXPECT_EQ(list.findCurrentRecord(QString("Mail") + kCode1, u"a"), -1);
    // The bare record names no account: a new account of its section goes there.
    EXPECT_EQ(list.addAccount("Mail", entry("new"), kTitles), 0);
}

// Both names must match exactly. Where two records match, as indices 0 and 3 do, the first is
// returned; B's placeholder names no account, so B with an empty name also finds nothing.
TEST(RecordList, CurrentRecordIsTheFirstExactMatch) {
    const RecordList list({account("A", "x", "first"), account("a", "x"), account("A", "X"),
                           account("A", "x", "second"), placeholderOf("B")});
    const struct {
        const char16_t* section;
        const char16_t* account;
        qsizetype index;
    } cases[] = {
        {u"A", u"x", 0},  {u"a", u"x", 1}, {u"A", u"X", 2},
        {u"B", u"x", -1}, {u"B", u"", -1}, {u"A", u"y", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.findCurrentRecord(c.section, c.account), c.index)
            << QStringView(c.section).toString().toStdString();
    }
}

// Account names are checked only within the given section and by exact case; a name of blanks only
// is Empty, and the account being edited does not clash with its own name.
TEST(RecordList, AccountNamesAreUniqueWithinTheSectionCaseSensitively) {
    const RecordList list({account("Mail", "Mail"), account("Mail", "Почта"),
                           account("Other", "Web"), placeholderOf("Mail")});
    const struct {
        const char16_t* name;
        const char16_t* current;
        NameCheck result;
    } cases[] = {
        {u"Mail", u"", NameCheck::Exists},
        {u"mail", u"", NameCheck::Ok},
        {u"ПОЧТА", u"", NameCheck::Ok},
        {u"Почта", u"", NameCheck::Exists},
        {u" Mail", u"", NameCheck::Ok},
        {u"Web", u"", NameCheck::Ok},  // another section's account
        {u"", u"", NameCheck::Empty},
        {u"   ", u"", NameCheck::Empty},
        {u"Mail", u"Mail", NameCheck::Ok},       // editing without renaming
        {u"Почта", u"Mail", NameCheck::Exists},  // renaming onto another account
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.checkAccountName(u"Mail", c.name, c.current), c.result)
            << QStringView(c.name).toString().toStdString();
    }
}

// Section names clash ignoring case, Cyrillic too, but leading or trailing blanks make a new name;
// the empty record is not a section.
TEST(RecordList, SectionNamesAreUniqueIgnoringCase) {
    const RecordList list({account("Mail", "a"), placeholderOf("Почта"), ""});
    const struct {
        const char16_t* name;
        NameCheck result;
    } cases[] = {
        {u"Mail", NameCheck::Exists},  // renaming a section to its own name too
        {u"mail", NameCheck::Exists},  {u"MAIL", NameCheck::Exists}, {u"ПОЧТА", NameCheck::Exists},
        {u"почта", NameCheck::Exists}, {u" Mail", NameCheck::Ok},    {u"Mail ", NameCheck::Ok},
        {u"Web", NameCheck::Ok},       {u"", NameCheck::Empty},      {u"  ", NameCheck::Empty},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.checkSectionName(c.name), c.result)
            << QStringView(c.name).toString().toStdString();
    }
}
