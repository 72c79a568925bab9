#include <gtest/gtest.h>

#include <map>

#include "QtPrinters.h"
#include "storage/DefaultSettings.h"

using namespace vaultrix::storage;

namespace {

// These separate the parts of slot 7: code 1 goes between the fields of one preset and code 2
// between presets. Code 1 also goes between the six font entries of slot 12.
const QChar kCode1(1);
const QChar kCode2(2);
// The folder handed to every conversion; slot 21 must come back holding exactly this text.
const QString kAppFolder = "/opt/vaultrix/";
const QSize kScreen(19201, 14400);  // 1280 x 960 pixels, one odd twip to show the rounding

QString specialCharacters() {
    // The codes are appended in this order, so the second preset in slot 7 must hold these
    // characters in exactly this sequence.
    const int codes[] = {96, 126, 33, 64,  35, 36, 37, 94, 38, 42, 40, 41, 95, 45, 43, 61, 124,
                         92, 123, 91, 125, 93, 58, 59, 32, 60, 44, 62, 46, 63, 47, 39, 34};
    QString text;
    for (const int code : codes) text.append(QChar(code));
    return text;
}

QString joined(const QStringList& parts, QChar separator) { return parts.join(separator); }

// The slots every conversion sets the same way, whatever the old file holds.
std::map<int, QString> fixedDefaults() {
    // The first two numbers of slot 34 are half of kScreen's width and height: 19201 gives 9600,
    // so the halving drops the remainder. Slots 5, 6, 13 to 17, 19, 23, 26, 32 and 39 are absent
    // here because they are either kept or read from the old file.
    return {
        {0, "0"},
        {1, ""},
        {2, "0"},
        {3, "0"},
        {4, "1"},
        {7,
         joined({joined({"Средний", "1", "1", "1", "1", "10", "", "", ""}, kCode1),
                 joined({"Сильный", "1", "1", "1", "1", "15", specialCharacters(), "", ""}, kCode1),
                 joined({"Особый", "1", "1", "1", "1", "13", "", "", "RRRrrr555@@Щщ"}, kCode1)},
                kCode2)},
        {8, "0"},
        {9, "rc"},
        {10, "1"},
        {11, "9"},
        {12, joined({"Courier New|0|0", "Courier New|0|0", "Courier New|0|0", "Courier New|0|0",
                     "Courier New|0|0", "Microsoft Sans Serif|0|0"},
                    kCode1)},
        {18, "0"},
        {20, "1|1|1|1|1"},
        {21, kAppFolder},
        {22, "1"},
        {24, "0"},
        {25, "0"},
        {27, "0"},
        {28, "0"},
        {29, "0"},
        {30, "3"},
        {31, "1"},
        {33, "0|0"},
        {34, "9600|7200|6510|2415"},
        {35, "0"},
        {36, "1"},
        {37, "0"},
        {38, "3"},
    };
}

// An old file of `lineCount` lines, empty unless given.
QStringList oldFile(int lineCount, const std::map<int, QString>& lines) {
    // QStringList(lineCount) holds lineCount empty strings, so a line not given is present but
    // empty. Entries at or past lineCount are dropped, which is how a short file is built.
    QStringList result(lineCount);
    for (const auto& [number, text] : lines) {
        if (number < lineCount) result[number] = text;
    }
    return result;
}

class DefaultSettingsTest : public ::testing::Test {
protected:
    // Slots that the defaults must leave alone, and slots 5/6 to show what a skipped step keeps.
    void SetUp() override {
        // The password verifier and the format marker land in slots 5 and 6, so when "kept 5" or
        // "kept 6" survives, the step that reads them was skipped.
        for (const int slot : {5, 6, 13, 14, 15, 16, 39}) {
            m_slots.setValue(Slot(slot), QString("kept %1").arg(slot));
        }
    }

    // Compares every slot in fixedDefaults by exact text, then checks that slots 13 to 16 and 39,
    // which no step writes, still hold their seeded text.
    void expectFixedDefaults() const {
        for (const auto& [slot, text] : fixedDefaults()) {
            EXPECT_EQ(m_slots.value(Slot(slot)), text) << "slot " << slot;
        }
        for (const int slot : {13, 14, 15, 16, 39}) {
            EXPECT_EQ(m_slots.value(Slot(slot)), QString("kept %1").arg(slot));
        }
    }

    SettingsSlots m_slots;
};

}  // namespace

TEST_F(DefaultSettingsTest, FullOldFileGivesItsSixSlots) {
    const QStringList lines = oldFile(43, {{0, "\"Old marker !!!\""},
                                           {5, "\"x\""},
                                           {7, ""},
                                           {11, "\"\""},  // empty once its quotes are gone
                                           {14, "y"},
                                           {19, "\"Сайт|Вход|Пин|URL|Почта|Заметки\""},
                                           {28, "\"Ж1q\x02z\""}});
    SetDefaultSettings(m_slots, lines, kAppFolder, kScreen);

    expectFixedDefaults();
    // Forty slots, numbered 0 to 39.
    EXPECT_EQ(m_slots.count(), 40);
    EXPECT_EQ(m_slots.value(Slot::PasswordVerifier), "Ж1q\x02z");
    EXPECT_EQ(m_slots.value(Slot::FormatMarker), "Old marker !!!");
    EXPECT_EQ(m_slots.value(Slot::AlwaysOnTop), "1");
    EXPECT_EQ(m_slots.value(Slot::LogFailedAttempts), "0");
    EXPECT_EQ(m_slots.value(Slot::MinimiseToTray), "0");
    EXPECT_EQ(m_slots.value(Slot::ShowTooltips), "1");
    EXPECT_EQ(m_slots.value(Slot::DefaultTitles), "Сайт|Вход|Пин|URL|Почта|Заметки");
}

TEST_F(DefaultSettingsTest, ShortOldFileSkipsOnlyTheLinesItLacks) {
    // Twelve lines: line 11 exists, lines 14, 19 and 28 do not.
    const QStringList lines = oldFile(12, {{0, "marker"}, {5, "a"}, {7, "b"}, {11, "c"}});
    SetDefaultSettings(m_slots, lines, kAppFolder, kScreen);

    expectFixedDefaults();
    EXPECT_EQ(m_slots.value(Slot::PasswordVerifier), "kept 5");
    EXPECT_EQ(m_slots.value(Slot::FormatMarker), "marker");
    EXPECT_EQ(m_slots.value(Slot::AlwaysOnTop), "1");
    EXPECT_EQ(m_slots.value(Slot::LogFailedAttempts), "1");
    EXPECT_EQ(m_slots.value(Slot::MinimiseToTray), "1");
    EXPECT_EQ(m_slots.value(Slot::ShowTooltips), "0");
    EXPECT_EQ(m_slots.value(Slot::DefaultTitles), "Аккаунт|Логин|Пароль|Web|E-mail|Комментарий");
}

TEST_F(DefaultSettingsTest, NoOldLinesAtAllStillSetsEveryOtherSlot) {
    // An empty list is handled as an old file with no lines at all.
    SetDefaultSettings(m_slots, {}, kAppFolder, kScreen);
    expectFixedDefaults();
    EXPECT_EQ(m_slots.value(Slot::PasswordVerifier), "kept 5");
    EXPECT_EQ(m_slots.value(Slot::FormatMarker), "kept 6");
    // Slots 17, 19, 23 and 26 are written "0" even though there is nothing to read.
    for (const int flag : {17, 19, 23, 26}) EXPECT_EQ(m_slots.value(Slot(flag)), "0") << flag;
}

TEST_F(DefaultSettingsTest, TitlesLineWithoutBarGivesTheBuiltInTitles) {
    // The same m_slots is reused across runs, so each run must overwrite the titles. The titles
    // line is used only when it holds a bar once its quotes are stripped: an empty line, a single
    // title and a quoted empty string all give the built-in titles.
    for (const QString& line : {QString(""), QString("Аккаунт"), QString("\"\"")}) {
        SetDefaultSettings(m_slots, oldFile(30, {{19, line}}), kAppFolder, kScreen);
        EXPECT_EQ(m_slots.value(Slot::DefaultTitles), "Аккаунт|Логин|Пароль|Web|E-mail|Комментарий")
            << line.toStdString();
    }
    // A lone bar is enough: "\"|\"" loses its quotes and is stored as "|", with no check that each
    // title is non-empty.
    SetDefaultSettings(m_slots, oldFile(30, {{19, "\"|\""}}), kAppFolder, kScreen);
    EXPECT_EQ(m_slots.value(Slot::DefaultTitles), "|");
}

TEST(DefaultSettings, SlotCountGrowsToFortyAndNeverShrinks) {
    SettingsSlots few;
    // The store is loaded from text holding one code-3 character. However few slots that gives,
    // the conversion pads the store to forty, and slot 39, which no step writes, stays empty.
    few.loadStoredText(QString("a") + QChar(3) + "b");
    SetDefaultSettings(few, {}, kAppFolder, kScreen);
    EXPECT_EQ(few.count(), 40);
    EXPECT_TRUE(few.value(Slot(39)).isEmpty());

    SettingsSlots many;
    // Setting slot 44 makes a store of 45 slots. The conversion neither trims it to 40 nor clears
    // the slots past 39.
    many.setValue(Slot(44), "extra");
    SetDefaultSettings(many, {}, kAppFolder, kScreen);
    EXPECT_EQ(many.count(), 45);
    EXPECT_EQ(many.value(Slot(44)), "extra");
}
