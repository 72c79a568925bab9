/*
 * Checks the window-styling helpers. fontStyle reads one of six "name|bold|italic" entries from
 * the Fonts slot, where 0 means false and 1 or -1 means true. applyFontStyle sets the family, bold
 * and italic but keeps the size. ApplyWindowLook flattens visible buttons, gives command buttons
 * the button font and drops tooltips when they are switched off. SetTopmost toggles stay-on-top
 * without moving or hiding the window, and ChooseFontDialog takes a font from the fake dialogs.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>

#include "platform/fake/FakePlatform.h"
#include "ui/common/WindowLook.h"

namespace vaultrix::ui {
namespace {

// Font entries in the slot are joined with the character of code 1.
const QString kSeparator = QString(QChar(1));

struct FontSlotCase {
    const char* label;
    QString slot;
    FontEntry entry;
    std::optional<FontStyle> expected;
};

// The first five entries fill SectionList, AccountList, FieldTitles, FieldValues and one more; the
// sixth, given here, is the Buttons entry. The trailer is added after the join.
QString sixEntries(const QString& buttons, const QString& trailer = {}) {
    return QStringList{"Arial|0|0",   "Courier New|-1|0",    "Tahoma|0|-1",
                       "Verdana|1|1", "Times New Roman|0|0", buttons}
               .join(kSeparator) +
           trailer;
}

class FontSlotTest : public ::testing::TestWithParam<FontSlotCase> {};

TEST_P(FontSlotTest, ReadsNameBoldAndItalic) {
    const FontSlotCase& c = GetParam();
    storage::SettingsSlots settings;
    settings.setValue(storage::Slot::Fonts, c.slot);
    // The cases expect no style for an empty slot, a slot with fewer entries than the one asked
    // for, or an empty entry. A name without flags gives plain, and a trailing separator still
    // reads the sixth entry.
    const std::optional<FontStyle> style = fontStyle(settings, c.entry);
    ASSERT_EQ(style.has_value(), c.expected.has_value());
    if (!style) return;
    EXPECT_EQ(style->family, c.expected->family);
    EXPECT_EQ(style->bold, c.expected->bold);
    EXPECT_EQ(style->italic, c.expected->italic);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FontSlotTest,
    ::testing::Values(FontSlotCase{"EmptySlot", "", FontEntry::SectionList, std::nullopt},
                      FontSlotCase{"ShortSlot", "Arial|0|0" + kSeparator + "Tahoma|1|0",
                                   FontEntry::Buttons, std::nullopt},
                      FontSlotCase{"FirstEntry", sixEntries("Arial|0|0"), FontEntry::SectionList,
                                   FontStyle{"Arial", false, false}},
                      FontSlotCase{"MinusOneIsTrue", sixEntries("Arial|0|0"),
                                   FontEntry::AccountList, FontStyle{"Courier New", true, false}},
                      FontSlotCase{"ItalicOnly", sixEntries("Arial|0|0"), FontEntry::FieldTitles,
                                   FontStyle{"Tahoma", false, true}},
                      FontSlotCase{"OneIsTrue", sixEntries("Arial|0|0"), FontEntry::FieldValues,
                                   FontStyle{"Verdana", true, true}},
                      FontSlotCase{"LastEntry", sixEntries("Georgia|1|0"), FontEntry::Buttons,
                                   FontStyle{"Georgia", true, false}},
                      FontSlotCase{"TrailingSeparator", sixEntries("Georgia|0|1", kSeparator),
                                   FontEntry::Buttons, FontStyle{"Georgia", false, true}},
                      FontSlotCase{"EmptyEntry", sixEntries(""), FontEntry::Buttons, std::nullopt},
                      FontSlotCase{"NameWithoutFlags", sixEntries("Georgia"), FontEntry::Buttons,
                                   FontStyle{"Georgia", false, false}}),
    [](const ::testing::TestParamInfo<FontSlotCase>& info) { return info.param.label; });

TEST(ApplyFontStyle, KeepsTheSize) {
    QLabel label;
    QFont font = label.font();
    font.setPointSize(17);
    label.setFont(font);
    // The label's size was set to 17 points first, so the check below shows applyFontStyle left it
    // alone.
    applyFontStyle(&label, {"Courier New", true, true});
    EXPECT_EQ(label.font().family(), "Courier New");
    EXPECT_TRUE(label.font().bold());
    EXPECT_TRUE(label.font().italic());
    EXPECT_EQ(label.font().pointSize(), 17);
}

// A shown window with a push button, a tool button, a hidden push button and a check box, each
// with a tooltip.
class WindowLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_push = addButton<QPushButton>("CmdOK");
        m_tool = addButton<QToolButton>("Tool");
        m_hidden = addButton<QPushButton>("Hidden");
        m_check = addButton<QCheckBox>("Check");
        m_hidden->hide();
        m_window.setToolTip("window");
        m_window.show();
    }

    // Each button gets its own name as its tooltip, so a tooltip left behind can be traced to its
    // widget.
    template <typename Button>
    Button* addButton(const QString& name) {
        auto* button = new Button(&m_window);
        button->setObjectName(name);
        button->setToolTip(name);
        return button;
    }

    QWidget m_window;
    QPushButton* m_push = nullptr;
    QToolButton* m_tool = nullptr;
    QPushButton* m_hidden = nullptr;
    QCheckBox* m_check = nullptr;
    storage::SettingsSlots m_slots;
};

TEST_F(WindowLookTest, VisibleButtonsStayFlatOnEveryActivation) {
    // Applying twice shows a second activation does not undo the flat look. The hidden push button
    // is never flattened, and tool buttons go flat through autoRaise.
    for (int activation = 0; activation < 2; ++activation) {
        ApplyWindowLook(&m_window, m_slots);
        EXPECT_TRUE(m_push->isFlat());
        EXPECT_TRUE(m_tool->autoRaise());
        EXPECT_FALSE(m_hidden->isFlat());
    }
}

TEST_F(WindowLookTest, EmptyFontSlotKeepsTheDesignedFonts) {
    const QFont designed = m_push->font();
    ApplyWindowLook(&m_window, m_slots);
    // With an empty Fonts slot, fonts stay exactly as designed.
    EXPECT_EQ(m_push->font(), designed);
}

TEST_F(WindowLookTest, CommandButtonsTakeTheButtonFontAtTheirOwnSize) {
    QFont font = m_push->font();
    font.setPointSize(15);
    m_push->setFont(font);
    const QFont checkFont = m_check->font();
    m_slots.setValue(storage::Slot::Fonts, sixEntries("Courier New|-1|1"));
    ApplyWindowLook(&m_window, m_slots);
    // All three command buttons take the sixth entry's family and style, the hidden one too. The
    // push button keeps its own 15 points, and the check box keeps its font untouched.
    for (QWidget* button : {static_cast<QWidget*>(m_push), static_cast<QWidget*>(m_tool),
                            static_cast<QWidget*>(m_hidden)}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->font().family(), "Courier New");
        EXPECT_TRUE(button->font().bold());
        EXPECT_TRUE(button->font().italic());
    }
    EXPECT_EQ(m_push->font().pointSize(), 15);
    EXPECT_EQ(m_check->font(), checkFont);
}

TEST_F(WindowLookTest, TooltipsGoOnlyWhenSwitchedOff) {
    // An empty value and "1" both keep tooltips. Only "0" clears them, from the window and from
    // every child.
    for (const QString& value : {QString(), QStringLiteral("1")}) {
        m_slots.setValue(storage::Slot::ShowTooltips, value);
        ApplyWindowLook(&m_window, m_slots);
        EXPECT_EQ(m_window.toolTip(), "window");
        EXPECT_EQ(m_push->toolTip(), "CmdOK");
        EXPECT_EQ(m_check->toolTip(), "Check");
    }
    m_slots.setValue(storage::Slot::ShowTooltips, "0");
    ApplyWindowLook(&m_window, m_slots);
    EXPECT_TRUE(m_window.toolTip().isEmpty());
    for (QWidget* widget : m_window.findChildren<QWidget*>()) {
        EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
    }
}

TEST(SetTopmost, TogglesTheBandAndKeepsTheWindowWhereItWas) {
    QWidget window;
    window.setGeometry(120, 140, 300, 200);
    window.show();
    const QRect geometry = window.geometry();
    // Each value is given twice, so repeating a setting must also be harmless. After every call
    // the window must stay shown at the same geometry, and it must not be left with
    // WA_ShowWithoutActivating.
    for (const bool onTop : {true, true, false, false}) {
        SetTopmost(&window, onTop);
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.geometry(), geometry);
        EXPECT_FALSE(window.testAttribute(Qt::WA_ShowWithoutActivating));
    }
}

TEST(SetTopmost, LeavesAHiddenWindowHidden) {
    QWidget window;
    // On a hidden window the flag is set but the window is not shown.
    SetTopmost(&window, true);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window.isVisible());
}

class ChooseFontTest : public ::testing::Test {
protected:
    // The given font is Arial, 11 points, bold, not italic, so every property the dialog may
    // change is known.
    ChooseFontTest() {
        m_given.setFamily("Arial");
        m_given.setPointSize(11);
        m_given.setBold(true);
        m_given.setItalic(false);
    }

    QTemporaryDir m_root;
    platform::FakePlatform m_fake{m_root.path()};
    QFont m_given;
};

TEST_F(ChooseFontTest, TakesNameAndStyleButNotTheSize) {
    QFont picked("Courier New");
    picked.setPointSize(24);
    picked.setBold(false);
    picked.setItalic(true);
    m_fake.dialogs().queueFont(picked);
    QWidget owner;

    // The dialog's family and style are taken, but the size stays 11 from the given font, not the
    // picked 24. The recorded request carries the given font, the title and the owner.
    const QFont result =
        ChooseFontDialog(*m_fake.platform().dialogs, m_given, "Шрифт списка", &owner);

    EXPECT_EQ(result.family(), "Courier New");
    EXPECT_FALSE(result.bold());
    EXPECT_TRUE(result.italic());
    EXPECT_EQ(result.pointSize(), 11);
    ASSERT_EQ(m_fake.dialogs().fontRequests().size(), 1);
    const platform::FontRequest& request = m_fake.dialogs().fontRequests().first();
    EXPECT_EQ(request.font, m_given);
    EXPECT_EQ(request.title, "Шрифт списка");
    EXPECT_EQ(request.owner, &owner);
}

TEST_F(ChooseFontTest, CancelGivesTheFontBack) {
    // A queued nullopt is a cancel, and the given font comes back unchanged.
    m_fake.dialogs().queueFont(std::nullopt);
    const QFont result = ChooseFontDialog(*m_fake.platform().dialogs, m_given, "Шрифт", nullptr);
    EXPECT_EQ(result.family(), "Arial");
    EXPECT_TRUE(result.bold());
    EXPECT_FALSE(result.italic());
    EXPECT_EQ(result.pointSize(), 11);
}

}  // namespace
}  // namespace vaultrix::ui
