#include <QMenu>
#include <QTest>

#include "Form1Fixture.h"

namespace vaultrix::test {
namespace {

struct TrayCommandCase {
    const char* name;
    bool reportsMinimising;
    bool trayAvailable;
    const char* minimiseToTray;  // slot 23
    bool visible;
    // Empty when the entry is on; otherwise a word of the tooltip that says why it is off.
    const char* reason;
};

class MinimiseToTrayCommandTest : public Form1Fixture,
                                  public ::testing::WithParamInterface<TrayCommandCase> {
protected:
    void SetUp() override {
        setRecords({record({"S", "a", "login", "pa55"})});
        const TrayCommandCase& given = GetParam();
        m_fake.systemInfo().setReportsMinimising(given.reportsMinimising);
        m_fake.tray().setAvailable(given.trayAvailable);
        m_state.SettingsSlots.setValue(storage::Slot::MinimiseToTray, given.minimiseToTray);
        loadShown();
    }
};

// The entry is there only where minimising goes unnoticed, and on only where it can lead to the
// tray; the key follows the entry.
TEST_P(MinimiseToTrayCommandTest, OfferedOnlyWhereMinimisingGoesUnnoticedAndATrayExists) {
    const TrayCommandCase& expected = GetParam();
    QAction* entry = action("mtray");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->isVisible(), expected.visible);
    const QString reason = QString::fromUtf8(expected.reason);
    // An entry out of sight is off as well, with nothing to explain.
    const bool on = expected.visible && reason.isEmpty();
    EXPECT_EQ(entry->isEnabled(), on);
    if (reason.isEmpty()) {
        // No reason set: the action's tooltip is its caption.
        EXPECT_EQ(entry->toolTip(), entry->text()) << entry->toolTip().toStdString();
    } else {
        EXPECT_TRUE(entry->toolTip().contains(reason)) << entry->toolTip().toStdString();
    }

    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(m_control.calls, on ? QStringList{"gotomin"} : QStringList{});
    EXPECT_TRUE(m_window->isVisible()) << "the window itself leaves only through its owner";
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, MinimiseToTrayCommandTest,
    ::testing::Values(TrayCommandCase{"WaylandWithTray", false, true, "1", true, ""},
                      TrayCommandCase{"WaylandWithoutTray", false, false, "1", true,
                                      "области уведомлений"},
                      TrayCommandCase{"WaylandTrayTurnedOff", false, true, "0", true, "Разное 2"},
                      TrayCommandCase{"X11", true, true, "1", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class MinimiseToTrayLaterTest : public Form1Fixture {};

// A tray host that comes up after the window opened, or a setting changed meanwhile, counts the
// next time the menu opens.
TEST_F(MinimiseToTrayLaterTest, TheEntryFollowsTheTrayAndTheSettingWhenTheMenuOpens) {
    setRecords({record({"S", "a"})});
    m_fake.systemInfo().setReportsMinimising(false);
    m_fake.tray().setAvailable(false);
    m_state.SettingsSlots.setValue(storage::Slot::MinimiseToTray, "1");
    loadShown();
    QAction* entry = action("mtray");
    ASSERT_FALSE(entry->isEnabled());

    QMenu* menu = qobject_cast<QMenu*>(entry->parent());
    ASSERT_NE(menu, nullptr);
    m_fake.tray().setAvailable(true);
    emit menu->aboutToShow();
    EXPECT_TRUE(entry->isEnabled());

    m_state.SettingsSlots.setValue(storage::Slot::MinimiseToTray, "0");
    emit menu->aboutToShow();
    EXPECT_FALSE(entry->isEnabled());
    EXPECT_TRUE(entry->toolTip().contains("Разное 2"));
}

}  // namespace
}  // namespace vaultrix::test
