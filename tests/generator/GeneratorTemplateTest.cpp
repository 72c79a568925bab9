#include <gtest/gtest.h>

#include <functional>

#include "CharacterSets.h"
#include "QtPrinters.h"
#include "generator/Gener.h"
#include "generator/GeneratorTemplate.h"
#include "storage/DefaultSettings.h"

using namespace vaultrix::generator;
using namespace vaultrix::test;
using vaultrix::storage::AppState;

namespace {

const QChar kCode1(1);
const QChar kCode2(2);

GeneratorTemplate templ(const QString& name, const QString& length, const QString& include = {},
                        const QString& mask = {}) {
    return {name, {"1", "1", "1", "1", length, include, {}, mask}};
}

QString text(const QStringList& fields) { return fields.join(kCode1); }

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_state.SettingsSlots.setValue(vaultrix::storage::Slot::GeneratorTemplates,
                                       vaultrix::storage::defaultTemplatesSlot());
        m_state.SettingsSlots.setValue(vaultrix::storage::Slot::CurrentTemplate, "0");
    }
    QString slot(vaultrix::storage::Slot n) const { return m_state.SettingsSlots.value(n); }

    AppState m_state;
};

TEST_F(TemplatesTest, TheThreeDefaultTemplatesReadBackFieldByField) {
    const QList<GeneratorTemplate> expected = {
        templ("Средний", "10"),
        templ("Сильный", "15", specialCharacters()),
        templ("Особый", "13", {}, "RRRrrr555@@Щщ"),
    };
    EXPECT_EQ(readTemplates(m_state.SettingsSlots), expected);
    EXPECT_EQ(readTemplate(m_state.SettingsSlots, 2), expected[2]);
    EXPECT_EQ(readTemplate(m_state.SettingsSlots, 3), std::nullopt);
    EXPECT_EQ(readTemplate(m_state.SettingsSlots, -1), std::nullopt);
}

TEST_F(TemplatesTest, TheDefaultTemplatesMakeTheirPasswords) {
    const QString letters = kCapitals + kSmall + kDigitChars;
    for (int run = 0; run < 20; ++run) {
        const QString medium = GeneratePassword({}, m_state.SettingsSlots, u"0").password;
        EXPECT_EQ(medium.size(), 10);
        EXPECT_TRUE(allIn(medium, letters) && allDistinct(medium)) << medium;

        const QString strong = GeneratePassword({}, m_state.SettingsSlots, u"1").password;
        EXPECT_EQ(strong.size(), 15);
        EXPECT_TRUE(allIn(strong, letters + specialCharacters()) && allDistinct(strong)) << strong;

        const QString special = GeneratePassword({}, m_state.SettingsSlots, u"2").password;
        ASSERT_EQ(special.size(), 13) << special;
        EXPECT_TRUE(allIn(special.left(3), kCapitals) && allIn(special.mid(3, 3), kSmall) &&
                    allIn(special.mid(6, 3), kDigitChars) && special.mid(9, 2) == "@@" &&
                    kRussianCaps.contains(special[11]) && kRussianSmall.contains(special[12]))
            << special;
    }
}

TEST_F(TemplatesTest, TemplateModeTakesTheCurrentTemplateWhenNoIndexIsGiven) {
    m_state.SettingsSlots.setValue(vaultrix::storage::Slot::CurrentTemplate, "1");
    // The other fields are not looked at once `upper` is empty.
    const GenerationSettings ignored{{}, "1", "1", "1", "3", "x", "y", "rrr"};
    EXPECT_EQ(GeneratePassword(ignored, m_state.SettingsSlots).password.size(), 15);

    for (const QString index : {"-1", "", "x"}) {
        m_state.SettingsSlots.setValue(vaultrix::storage::Slot::CurrentTemplate, index);
        EXPECT_EQ(GeneratePassword({}, m_state.SettingsSlots).failures.value(0).text,
                  QString("Не заданы условия генерации"))
            << index;
    }
    EXPECT_FALSE(GeneratePassword({}, m_state.SettingsSlots, u"3").ok());

    m_state.SettingsSlots.setValue(vaultrix::storage::Slot::GeneratorTemplates, "");
    m_state.SettingsSlots.setValue(vaultrix::storage::Slot::CurrentTemplate, "0");
    const GenerationResult none = GeneratePassword({}, m_state.SettingsSlots, u"0");
    ASSERT_EQ(none.failures.size(), 1);
    EXPECT_EQ(none.failures[0].text, QString("Не заданы условия генерации"));
    EXPECT_EQ(none.failures[0].icon, MessageIcon::Error);
}

TEST(GeneratorTemplate, FieldsMissingFromAStoredTemplateReadAsEmpty) {
    EXPECT_EQ(GeneratorTemplate::fromText(text({"Короткий", "1", "0"})),
              (GeneratorTemplate{"Короткий", {"1", "0", {}, {}, {}, {}, {}, {}}}));
    const GeneratorTemplate full = templ("Полный", "8", "!?", "RR");
    EXPECT_EQ(full.toText(), text({"Полный", "1", "1", "1", "1", "8", "!?", "", "RR"}));
    EXPECT_EQ(GeneratorTemplate::fromText(full.toText()), full);
}

TEST(GeneratorTemplate, TheCurrentIndexIsANumberOrNone) {
    vaultrix::storage::SettingsSlots settings;
    for (const auto& [stored, index] :
         {std::pair{"2", 2}, {"0", 0}, {"-1", -1}, {"", -1}, {"два", -1}}) {
        settings.setValue(vaultrix::storage::Slot::CurrentTemplate, stored);
        EXPECT_EQ(currentTemplateIndex(settings), index) << stored;
    }
    setCurrentTemplateIndex(settings, 4);
    EXPECT_EQ(settings.value(vaultrix::storage::Slot::CurrentTemplate), QString("4"));
    setCurrentTemplateIndex(settings, kNoTemplate);
    EXPECT_EQ(settings.value(vaultrix::storage::Slot::CurrentTemplate), QString("-1"));
}

TEST_F(TemplatesTest, FindsATemplateByNameIgnoringLetterCase) {
    EXPECT_EQ(findTemplate(m_state.SettingsSlots, "Сильный"), 1);
    EXPECT_EQ(findTemplate(m_state.SettingsSlots, "ОСОБЫЙ"), 2);
    EXPECT_EQ(findTemplate(m_state.SettingsSlots, "Слабый"), kNoTemplate);
}

TEST_F(TemplatesTest, SavingChangesReplacesTheTemplateInPlace) {
    const QString before = slot(vaultrix::storage::Slot::GeneratorTemplates);
    EXPECT_EQ(writeTemplate(m_state, 1, templ("СИЛЬНЫЙ", "20")), TemplateChange::Done);
    EXPECT_TRUE(m_state.BaseChanged);
    QStringList expected = before.split(kCode2);
    expected[1] = text({"СИЛЬНЫЙ", "1", "1", "1", "1", "20", "", "", ""});
    EXPECT_EQ(slot(vaultrix::storage::Slot::GeneratorTemplates), expected.join(kCode2));
}

TEST_F(TemplatesTest, SaveAsAppendsAndMakesTheNewTemplateCurrent) {
    EXPECT_EQ(addTemplate(m_state, templ("Мой", "6")), TemplateChange::Done);
    EXPECT_TRUE(m_state.BaseChanged);
    EXPECT_EQ(slot(vaultrix::storage::Slot::GeneratorTemplates),
              vaultrix::storage::defaultTemplatesSlot() + kCode2 +
                  text({"Мой", "1", "1", "1", "1", "6", "", "", ""}));
    EXPECT_EQ(slot(vaultrix::storage::Slot::CurrentTemplate), QString("3"));

    AppState empty;  // no templates yet: the new one is the only one
    EXPECT_EQ(addTemplate(empty, templ("Первый", "9")), TemplateChange::Done);
    EXPECT_EQ(empty.SettingsSlots.value(vaultrix::storage::Slot::GeneratorTemplates),
              text({"Первый", "1", "1", "1", "1", "9", "", "", ""}));
    EXPECT_EQ(empty.SettingsSlots.value(vaultrix::storage::Slot::CurrentTemplate), QString("0"));
}

TEST_F(TemplatesTest, DeletingKeepsTheOthersInOrderAndSelectsTheFirst) {
    const QStringList before = slot(vaultrix::storage::Slot::GeneratorTemplates).split(kCode2);
    m_state.SettingsSlots.setValue(vaultrix::storage::Slot::CurrentTemplate, "1");
    EXPECT_EQ(removeTemplate(m_state, 1), TemplateChange::Done);
    EXPECT_TRUE(m_state.BaseChanged);
    EXPECT_EQ(slot(vaultrix::storage::Slot::GeneratorTemplates), before[0] + kCode2 + before[2]);
    EXPECT_EQ(slot(vaultrix::storage::Slot::CurrentTemplate), QString("0"));

    EXPECT_EQ(removeTemplate(m_state, 1), TemplateChange::Done);
    EXPECT_EQ(removeTemplate(m_state, 0), TemplateChange::Done);
    EXPECT_EQ(slot(vaultrix::storage::Slot::GeneratorTemplates), QString());
    EXPECT_EQ(slot(vaultrix::storage::Slot::CurrentTemplate), QString("-1"));
}

struct RefusedChange {
    const char* name;
    std::function<TemplateChange(AppState&)> change;
    TemplateChange expected;
};

TEST_F(TemplatesTest, ARefusedChangeLeavesEverythingAsItWas) {
    const RefusedChange cases[] = {
        {"add under a taken name",
         [](AppState& s) { return addTemplate(s, templ("сильный", "5")); },
         TemplateChange::NameTaken},
        {"add without a name", [](AppState& s) { return addTemplate(s, templ("", "5")); },
         TemplateChange::EmptyName},
        {"rename onto another",
         [](AppState& s) { return writeTemplate(s, 0, templ("ОСОБЫЙ", "5")); },
         TemplateChange::NameTaken},
        {"write past the end", [](AppState& s) { return writeTemplate(s, 3, templ("Новый", "5")); },
         TemplateChange::NoSuchTemplate},
        {"delete past the end", [](AppState& s) { return removeTemplate(s, 3); },
         TemplateChange::NoSuchTemplate},
        {"delete before the start", [](AppState& s) { return removeTemplate(s, -1); },
         TemplateChange::NoSuchTemplate},
    };
    QStringList separators;
    for (const int code : {1, 2, 3}) separators.append(QString(QChar(code)));
    for (const RefusedChange& c : cases) {
        SCOPED_TRACE(c.name);
        AppState state = m_state;
        EXPECT_EQ(c.change(state), c.expected);
        EXPECT_FALSE(state.BaseChanged);
        EXPECT_EQ(state.SettingsSlots.storedText(), m_state.SettingsSlots.storedText());
    }
    // A separator in any field would split the stored settings in the wrong place.
    for (const QString& separator : separators) {
        AppState state = m_state;
        EXPECT_EQ(addTemplate(state, templ("Новый", "5", "a" + separator)),
                  TemplateChange::Unstorable);
        EXPECT_EQ(writeTemplate(state, 0, templ("Новый" + separator, "5")),
                  TemplateChange::Unstorable);
        EXPECT_FALSE(state.BaseChanged);
        EXPECT_EQ(state.SettingsSlots.storedText(), m_state.SettingsSlots.storedText());
    }
}

}  // namespace
