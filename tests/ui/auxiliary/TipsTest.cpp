/*
 * Checks the tip-of-the-day helpers and the sovetform window that displays them. nextTip,
 * previousTip and tipFromUnit work on indices 0 to kTipCount-1. tipText builds the text for an
 * index and puts the given program name into the first tip. The sovetform fixture creates a new
 * base in a temporary folder, switches the tip setting on and clears BaseChanged, so each test
 * sees only the changes it causes.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "storage/BaseFormat.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "ui/auxiliary/Tips.h"
#include "ui/auxiliary/sovetform.h"

namespace vaultrix::test {
namespace {

using storage::Slot;

TEST(Tips, PagingGoesRoundTheTwentyTipsBothWays) {
    // From every start, kTipCount steps in either direction must come back to the start. Forward
    // steps must not return early, so one cycle passes through every tip.
    for (int start = 0; start < ui::kTipCount; ++start) {
        int forward = start;
        int backward = start;
        for (int step = 0; step < ui::kTipCount; ++step) {
            forward = ui::nextTip(forward);
            backward = ui::previousTip(backward);
            if (step + 1 < ui::kTipCount) {
                EXPECT_NE(forward, start);
            }
        }
        EXPECT_EQ(forward, start);
        EXPECT_EQ(backward, start);
    }
    // Both ends wrap: with twenty tips, 19 is the last index.
    EXPECT_EQ(ui::nextTip(19), 0);
    EXPECT_EQ(ui::previousTip(0), 19);
}

TEST(Tips, TheRandomPickRoundsHalvesToEven) {
    struct Case {
        double unit;
        int tip;
    };
    // The unit value is scaled by 19 and rounded half to even: 0.5/19 gives 0.5 and rounds to 0,
    // 1.5/19 gives 1.5 and rounds to 2, 2.5/19 gives 2.5 and rounds to 2, 18.4/19 rounds to 18,
    // and 0.999999 gives about 18.99998, which rounds to 19.
    const Case cases[] = {{0.0, 0},      {0.5 / 19, 0},  {1.5 / 19, 2},
                          {2.5 / 19, 2}, {0.999999, 19}, {18.4 / 19, 18}};
    for (const Case& c : cases) EXPECT_EQ(ui::tipFromUnit(c.unit), c.tip) << c.unit;
}

TEST(Tips, TheFirstTipNamesTheProgramAsTypedHere) {
    // The name is used exactly as passed, so the example line shows it with no ".exe" added.
    const QString tip = ui::tipText(0, QStringLiteral("vaultrix"));
    EXPECT_TRUE(tip.endsWith(QStringLiteral("\r\nПример:  vaultrix -g"))) << tip.toStdString();
    EXPECT_FALSE(tip.contains(QStringLiteral(".exe")));
    for (int i = 1; i < ui::kTipCount; ++i) {
        // The other tips take an empty name, yet each must be non-empty with no "%1" placeholder
        // left.
        EXPECT_FALSE(ui::tipText(i, {}).isEmpty()) << i;
        EXPECT_FALSE(ui::tipText(i, {}).contains(u"%1")) << i;
    }
    EXPECT_TRUE(ui::tipText(7, {}).endsWith(QStringLiteral("во время работы Vaultrix.")));
}

class SovetformTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        storage::AppState folder;
        // AppFolder ends with a separator, the folder form the dialog tests also use.
        folder.AppFolder = m_dir.path() + u'/';
        m_state = storage::newBaseState(m_dir.filePath(QStringLiteral("b.dat")),
                                        QStringLiteral("пароль"), QStringLiteral("rc"), folder);
        // The setting is stored as the text "1"; unticking the box is expected to store "0".
        m_state.SettingsSlots.setValue(Slot::ShowTipOfTheDay, QStringLiteral("1"));
        // Cleared so the later BaseChanged checks reflect only the box clicks.
        m_state.BaseChanged = false;
    }

    QTemporaryDir m_dir;
    storage::AppState m_state;
};

TEST_F(SovetformTest, NextTwentyTimesComesBackToTheSameTip) {
    ui::sovetform window(m_state, nullptr);
    auto* text = window.findChild<QLabel*>(QStringLiteral("Label1"));
    const QString first = text->text();
    const int index = window.tipIndex();
    // The window fills the first tip with the running executable's file name, not with a fixed
    // name.
    EXPECT_EQ(first,
              ui::tipText(index, QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    auto* next = window.findChild<QPushButton*>(QStringLiteral("Command2"));
    // kTipCount clicks on Command2 make one full cycle, so both the index and the text come back.
    for (int i = 0; i < ui::kTipCount; ++i) next->click();
    EXPECT_EQ(window.tipIndex(), index);
    EXPECT_EQ(text->text(), first);
}

TEST_F(SovetformTest, TheHeadingHasItsPictureBesideIt) {
    ui::sovetform window(m_state, nullptr);
    window.show();
    auto* image = window.findChild<QLabel*>(QStringLiteral("Image1"));
    auto* heading = window.findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());
    // On the heading's line, before it.
    EXPECT_LT(image->geometry().right(), heading->geometry().left());
    EXPECT_LT(image->geometry().top(), heading->geometry().bottom());
    EXPECT_GT(image->geometry().bottom(), heading->geometry().top());
}

TEST_F(SovetformTest, TheStartUpBoxIsStoredOnlyForTheRightPassword) {
    ui::sovetform window(m_state, nullptr);
    auto* box = window.findChild<QCheckBox*>(QStringLiteral("Check1"));
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_EQ(m_state.SettingsSlots.value(Slot::ShowTipOfTheDay), QStringLiteral("0"));
    EXPECT_TRUE(m_state.BaseChanged);

    m_state.BaseChanged = false;
    // A password that differs from the one the base was created with makes the click fail: the box
    // stays ticked, the slot keeps "0" and BaseChanged stays false.
    m_state.MasterPassword = QStringLiteral("чужой");
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(m_state.SettingsSlots.value(Slot::ShowTipOfTheDay), QStringLiteral("0"));
    EXPECT_FALSE(m_state.BaseChanged);
}

}  // namespace
}  // namespace vaultrix::test
