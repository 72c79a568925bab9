/*
 * Checks the settings store of a base and the helpers around it. The store is a row of numbered
 * slots, saved as one text with character code 3 between slots. The helpers split such texts into
 * parts and strip quotes. Each test builds a fresh SettingsSlots, loads or sets texts, and
 * compares what value, flag, number, confirms and storedText give back. Together the tests pin
 * that a loaded count survives saving and that reads outside the count give empty text. They also
 * pin that list values read the same with or without a trailing separator.
 */
#include <gtest/gtest.h>

#include <array>

#include "QtPrinters.h"
#include "storage/SettingsSlots.h"
#include "storage/StripQuotes.h"
#include "storage/SubFields.h"

using namespace vaultrix::storage;

namespace {

// Separators as the stored texts use them: code 3 between slots, and code 1 between the entries of
// a list value such as the fonts list below.
const QChar kCode1(1);
const QChar kCode3(3);

// Builds a stored text of `count` slots named v0, v1 and so on. For 3 this gives v0, v1 and v2
// with two code-3 characters between them, so the count is always the separators plus one.
QString slotsText(int count) {
    QStringList parts;
    for (int i = 0; i < count; ++i) parts.append(QString("v%1").arg(i));
    return parts.join(kCode3);
}

}  // namespace

TEST(SettingsSlots, StartWithFortyEmptySlotsAndReadEmptyBeyondThem) {
    const SettingsSlots settings;
    EXPECT_EQ(settings.count(), 40);
    // Each of the forty default slots reads as empty text.
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(settings.value(Slot(i)).isEmpty()) << i;
    // Slot numbers at or past the count, and negative ones, read as empty rather than failing.
    EXPECT_TRUE(settings.value(Slot(40)).isEmpty());
    EXPECT_TRUE(settings.value(Slot(1000)).isEmpty());
    EXPECT_TRUE(settings.value(Slot(-1)).isEmpty());
    // Forty empty slots saved give 39 separators and nothing else.
    EXPECT_EQ(settings.storedText(), QString(39, kCode3));
}

TEST(SettingsSlots, LoadedCountIsKeptAndSavedBackUnchanged) {
    // The count 45 shows a count above the default forty is kept, not cut back. The count 1 shows
    // a short store is not padded up to forty.
    for (const int count : {1, 3, 40, 45}) {
        const QString stored = slotsText(count);
        SettingsSlots settings;
        settings.loadStoredText(stored);
        EXPECT_EQ(settings.count(), count);
        EXPECT_EQ(settings.value(Slot(count - 1)), QString("v%1").arg(count - 1));
        // The first slot past the loaded count reads empty.
        EXPECT_TRUE(settings.value(Slot(count)).isEmpty());
        EXPECT_EQ(settings.storedText(), stored) << count;
    }
    // Empty settings in the middle and at the end are settings too.
    const QString withEmpties = QString("a") + kCode3 + kCode3 + "c" + kCode3;
    // The text is a, empty, c, empty: three separators make four slots, the trailing empty one
    // included, and saving gives the text back exactly.
    SettingsSlots settings;
    settings.loadStoredText(withEmpties);
    EXPECT_EQ(settings.count(), 4);
    EXPECT_EQ(settings.storedText(), withEmpties);
}

TEST(SettingsSlots, WritingBeyondTheCountKeepsTheValueUnderItsNumberAfterReload) {
    SettingsSlots settings;
    settings.loadStoredText(slotsText(3));
    // With only three slots loaded, writing PasswordVerifier grows the count to 6. The slots
    // between keep or gain empty values, while slot 2 keeps v2.
    settings.setValue(Slot::PasswordVerifier, "x");
    EXPECT_EQ(settings.count(), 6);
    EXPECT_EQ(settings.value(Slot::SelectedSection), "v2");
    EXPECT_TRUE(settings.value(Slot::SelectedAccount).isEmpty());

    SettingsSlots reloaded;
    // The grown text is saved with its empty padding, so after a reload the value is found under
    // the same number.
    reloaded.loadStoredText(settings.storedText());
    EXPECT_EQ(reloaded.count(), 6);
    EXPECT_EQ(reloaded.value(Slot::PasswordVerifier), "x");

    // A negative slot is not written and does not grow the store.
    settings.setValue(Slot(-1), "ignored");
    EXPECT_EQ(settings.count(), 6);
}

TEST(SettingsSlots, FlagsAreOnOnlyWhenTheySayOneButTooltipsOnlyGoOffWithZero) {
    struct Case {
        const char* text;
        bool flag;      // an ordinary flag, the clipboard line here
        bool tooltips;  // the one flag tested against "0"
    };
    // Ordinary flags are on only for exactly "1". Tooltips are on for anything but exactly "0", so
    // empty, spaced, signed or word texts leave them on.
    const Case cases[] = {
        {"1", true, true},   {"0", false, false}, {"", false, true},
        {" 1", false, true}, {"-1", false, true}, {"yes", false, true},
    };
    for (const Case& c : cases) {
        SettingsSlots settings;
        settings.setValue(Slot::ShowClipboardLine, c.text);
        settings.setValue(Slot::ShowTooltips, c.text);
        EXPECT_EQ(settings.flag(Slot::ShowClipboardLine), c.flag) << c.text;
        EXPECT_EQ(settings.flag(Slot::ShowTooltips), c.tooltips) << c.text;
    }
    // A base that stored fewer slots than the tooltips' number still shows them.
    SettingsSlots few;
    // With "0" as the only stored slot, tooltips still read as on and AlwaysOnTop as off.
    few.loadStoredText("0");
    EXPECT_TRUE(few.flag(Slot::ShowTooltips));
    EXPECT_FALSE(few.flag(Slot::AlwaysOnTop));

    SettingsSlots written;
    // setFlag writes "1" or "0", the same texts that flag reads.
    written.setFlag(Slot::AlwaysOnTop, true);
    written.setFlag(Slot::HidePasswords, false);
    EXPECT_EQ(written.value(Slot::AlwaysOnTop), "1");
    EXPECT_EQ(written.value(Slot::HidePasswords), "0");
}

TEST(SettingsSlots, NumbersFallBackWhenTheTextIsNoNumber) {
    struct Case {
        const char* text;
        int expected;
    };
    // Surrounding spaces are allowed and a minus sign is kept. Empty text, letters or a fraction
    // give the fallback, here 7.
    const Case cases[] = {{"3", 3}, {" 12 ", 12}, {"-1", -1}, {"", 7}, {"x", 7}, {"2.5", 7}};
    for (const Case& c : cases) {
        SettingsSlots settings;
        settings.setValue(Slot::AllowedFailedAttempts, c.text);
        EXPECT_EQ(settings.number(Slot::AllowedFailedAttempts, 7), c.expected) << c.text;
    }
    SettingsSlots settings;
    // setNumber stores the plain decimal text.
    settings.setNumber(Slot::SelectedAccount, 42);
    EXPECT_EQ(settings.value(Slot::SelectedAccount), "42");
}

TEST(SettingsSlots, ConfirmationsReadTheSameWithAndWithoutTheTrailingBar) {
    struct Case {
        const char* text;
        std::array<bool, 5> asks;  // delete section, account, template; import; plain export
    };
    // Confirmations is one value of five parts joined by a bar, in the order of `steps`. A missing
    // part asks nothing, and a bar after the fifth part changes no answer.
    const Case cases[] = {
        {"1|1|1|1|1", {true, true, true, true, true}},      // the defaults
        {"0|1|0|1|0|", {false, true, false, true, false}},  // as the settings window writes it
        {"1|0", {true, false, false, false, false}},        // missing parts ask nothing
        {"", {false, false, false, false, false}},
    };
    const Confirmation steps[] = {Confirmation::DeleteSection, Confirmation::DeleteAccount,
                                  Confirmation::DeleteTemplate, Confirmation::ImportBase,
                                  Confirmation::ExportUnencrypted};
    for (const Case& c : cases) {
        SettingsSlots settings;
        settings.setValue(Slot::Confirmations, c.text);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(settings.confirms(steps[i]), c.asks[i]) << c.text << i;
        // subField must agree with a plain split on the bar. Through QStringList::value, an index
        // past the end gives empty text.
        EXPECT_EQ(settings.subField(Slot::Confirmations, 1), QString(c.text).split('|').value(1));
    }
}

TEST(SubFields, MissingTrailingPartsReadAsEmpty) {
    const struct {
        QString text;
        QChar separator;
        qsizetype index;
        QString part;
    } cases[] = {
        {"Courier New|0|-1", u'|', 0, "Courier New"},
        {"Courier New|0|-1", u'|', 2, "-1"},
        {"Courier New|0|-1", u'|', 3, ""},
        {"1|1|", u'|', 2, ""},
        {"1|1|", u'|', 7, ""},
        {"", u'|', 0, ""},
        {QString("a") + kCode1 + "b", kCode1, 1, "b"},
        {QString("t1") + QChar(2) + "t2", QChar(2), 1, "t2"},
        {"a|b", u'|', -1, ""},
    };
    // partAt counts parts from 0 between separators. An index past the last part, or a negative
    // one, gives empty text, and a trailing separator adds an empty last part.
    for (const auto& c : cases) {
        EXPECT_EQ(partAt(c.text, c.separator, c.index), c.part) << c.text.toStdString();
    }
}

TEST(SubFields, AnEmptyTextHasNoParts) {
    // Only the wholly empty text has no parts. A lone separator still gives two empty parts.
    EXPECT_TRUE(splitParts("", kCode1).isEmpty());
    EXPECT_EQ(splitParts(QString("a") + kCode1, kCode1), (QStringList{"a", ""}));
    EXPECT_EQ(splitParts(QString(kCode1), kCode1), (QStringList{"", ""}));
}

TEST(SubFields, ListsWithAndWithoutTrailingSeparatorReadTheSame) {
    // Slot 12 as the settings window writes it (code 1 after every entry) and as the defaults
    // hold it; slot 20 likewise with "|".
    QStringList entries;
    for (int i = 0; i < 5; ++i) entries.append("Courier New|0|0");
    entries.append("Microsoft Sans Serif|0|-1");
    // Six entries joined give six parts.
    const QString fontsDefault = entries.join(kCode1);
    // The written form, with code 1 after each entry, gives a seventh, empty part.
    const QString fontsWritten = fontsDefault + kCode1;
    EXPECT_EQ(splitParts(fontsDefault, kCode1).size(), 6);
    EXPECT_EQ(splitParts(fontsWritten, kCode1).size(), 7);
    // At every entry up to the seventh and every sub-part, both forms read the same: the empty
    // seventh part reads like the missing seventh entry.
    for (int entry = 0; entry < 7; ++entry) {
        for (int part = 0; part < 3; ++part) {
            EXPECT_EQ(partAt(partAt(fontsWritten, kCode1, entry), u'|', part),
                      partAt(partAt(fontsDefault, kCode1, entry), u'|', part));
        }
    }
    // The same holds for a five-flag list joined by bars: index 5 is empty either way.
    for (int flag = 0; flag < 6; ++flag) {
        EXPECT_EQ(partAt(u"1|0|1|1|1|", u'|', flag), partAt(u"1|0|1|1|1", u'|', flag));
    }
}

TEST(StripQuotes, RemovesOneEnclosingPairOnly) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"\"abc\"", "abc"},
        {"\"\"", ""},
        {"\"\"x\"\"", "\"x\""},
        {"\"abc", "\"abc"},
        {"abc\"", "abc\""},
        {"a\"b\"", "a\"b\""},
        {"\"", "\""},
        {"", ""},
        {" \"abc\" ", " \"abc\" "},
        {"\"Пароль\"", "Пароль"},
    };
    // A quote is removed only as one pair enclosing the whole text. A lone quote, a quote on one
    // side, leading spaces or inner quotes leave the text as it is, and doubled quotes lose one
    // pair.
    for (const auto& c : cases) EXPECT_EQ(StripQuotes(c.in), c.out) << c.in.toStdString();
}
