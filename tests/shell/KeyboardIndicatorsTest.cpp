#include <optional>

#include "DialogFixture.h"

using namespace vaultrix;
using namespace vaultrix::test;

namespace {

// Expected backgrounds: blue for the ru layout, purple for any other code, brown when no code is
// known. A lock key that is on is green and one that is off is grey.
const QColor kBlue{0, 0, 255};
const QColor kPurple{192, 0, 192};
const QColor kBrown{125, 43, 7};
const QColor kGreen{0, 192, 0};
const QColor kGrey{128, 128, 128};

class KeyboardIndicatorsTest : public DialogFixture {
protected:
    QLabel* indicator(const char* name) { return control<QLabel>(QString::fromLatin1(name)); }
    static QColor background(const QLabel* label) {
        // Colours are read from the Window and WindowText roles of each label's palette.
        return label->palette().color(QPalette::Window);
    }
    static QColor foreground(const QLabel* label) {
        return label->palette().color(QPalette::WindowText);
    }
};

TEST_F(KeyboardIndicatorsTest, TheLayoutShowsAsItsDriverFilesCountryCode) {
    using Layout = std::optional<platform::KeyboardLayout>;
    const struct {
        const char* name;
        Layout layout;
        const char* text;
        QColor colour;
    } cases[] = {
        {"Russian", platform::KeyboardLayout{"ru", "Russian"}, "RU", kBlue},
        {"US English", platform::KeyboardLayout{"us", "English (US)"}, "EN", kPurple},
        {"British English", platform::KeyboardLayout{"gb", "English (UK)"}, "EN", kPurple},
        {"German", platform::KeyboardLayout{"de", "German"}, "DE", kPurple},
        {"a three-letter code", platform::KeyboardLayout{"ara", "Arabic"}, "ARA", kPurple},
        {"a longer code keeps three letters", platform::KeyboardLayout{"brai", "Braille"}, "BRA",
         kPurple},
        {"a layout without a code", platform::KeyboardLayout{"", "Custom"}, "??", kBrown},
        {"no layout readable", std::nullopt, "??", kBrown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_fake.systemInfo().setKeyboardLayout(c.layout);
        dialog().chl();
        QLabel* label = indicator("Label2");
        EXPECT_EQ(label->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(background(label), c.colour);
        EXPECT_EQ(foreground(label), QColor(Qt::white));
    }
}

TEST_F(KeyboardIndicatorsTest, LockKeysAreGreenWhenOnAndKeepTheirColourWhenUnreadable) {
    m_fake.systemInfo().setLockKeys(platform::LockKeys{true, false});
    dialog().chl();
    EXPECT_EQ(background(indicator("Label6")), kGreen);
    EXPECT_EQ(background(indicator("Label7")), kGrey);

    m_fake.systemInfo().setLockKeys(platform::LockKeys{false, true});
    dialog().chl();
    EXPECT_EQ(background(indicator("Label6")), kGrey);
    EXPECT_EQ(background(indicator("Label7")), kGreen);

    // When the lock keys cannot be read, both labels keep the colours of the previous reading
    // rather than turning grey.
    m_fake.systemInfo().setLockKeys(std::nullopt);
    dialog().chl();
    EXPECT_EQ(background(indicator("Label6")), kGrey);
    EXPECT_EQ(background(indicator("Label7")), kGreen);
    EXPECT_EQ(foreground(indicator("Label6")), QColor(Qt::white));
}

TEST_F(KeyboardIndicatorsTest, EveryKeyReleaseInTheWindowRefreshesThem) {
    dialog();
    m_fake.systemInfo().setKeyboardLayout(platform::KeyboardLayout{"ru", "Russian"});
    m_fake.systemInfo().setLockKeys(platform::LockKeys{true, true});

    for (const char* name : {"Text1", "Combo1"}) {
        SCOPED_TRACE(name);
        // The text is cleared first, which shows that the key release, not an earlier refresh, put
        // "RU" back.
        indicator("Label2")->setText(QString());
        QTest::keyRelease(control<QWidget>(QString::fromLatin1(name)), Qt::Key_CapsLock);
        EXPECT_EQ(indicator("Label2")->text(), QStringLiteral("RU"));
        EXPECT_EQ(background(indicator("Label6")), kGreen);
    }
}

}  // namespace
