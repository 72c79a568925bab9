/*
 * Exercises the help side of the main window through the shared fixture: whether the tip window
 * appears at load, that the help and settings menu entries are enabled, and where ui::manualPath
 * looks for the manual. Settings slots are changed before reloading, so each load reads the new
 * value.
 */
#include <QDir>

#include "Form1Fixture.h"
#include "TempFiles.h"
#include "ui/auxiliary/sovetform.h"
#include "ui/main/Manual.h"

namespace vaultrix::test {
namespace {

using storage::Slot;

// Null means no sovetform child has been created under the window, which is how the tests tell
// that the tip never appeared.
ui::sovetform* tipWindow(ui::Form1& window) { return window.findChild<ui::sovetform*>(); }

TEST_F(Form1Fixture, TheTipOfTheDayGreetsOnlyWhenTheBaseAsksForIt) {
    // With the slot at "0", loading shows no tip, yet the menu entry still opens a visible,
    // non-modal one; the second load, with "1", shows it unprompted.
    m_state.SettingsSlots.setValue(Slot::ShowTipOfTheDay, QStringLiteral("0"));
    load();
    EXPECT_EQ(tipWindow(*m_window), nullptr);
    // The menu entry opens it all the same.
    action(QStringLiteral("sovet"))->trigger();
    ASSERT_NE(tipWindow(*m_window), nullptr);
    EXPECT_TRUE(tipWindow(*m_window)->isVisible());
    EXPECT_FALSE(tipWindow(*m_window)->isModal());

    m_state.SettingsSlots.setValue(Slot::ShowTipOfTheDay, QStringLiteral("1"));
    load();
    ASSERT_NE(tipWindow(*m_window), nullptr);
    EXPECT_TRUE(tipWindow(*m_window)->isVisible());
}

TEST_F(Form1Fixture, TheHelpAndSettingsEntriesAreLive) {
    load();
    for (const char* name : {"SettFrm", "Instr", "sovet", "about"})
        EXPECT_TRUE(action(QLatin1String(name))->isEnabled()) << name;
}

TEST(Manual, IsFoundBesideTheProgramOrInItsInstalledPlace) {
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    QDir().mkpath(bin);
    EXPECT_EQ(ui::manualPath(bin), QString());

    QDir().mkpath(root.filePath(QStringLiteral("usr/share/vaultrix")));
    const QString installed =
        root.filePath(QStringLiteral("usr/share/vaultrix/vaultrix-manual.html"));
    ASSERT_TRUE(writeFile(installed, "<html></html>"));
    EXPECT_EQ(ui::manualPath(bin), QFileInfo(installed).absoluteFilePath());

    const QString beside = bin + QStringLiteral("/vaultrix-manual.html");
    ASSERT_TRUE(writeFile(beside, "<html></html>"));
    EXPECT_EQ(ui::manualPath(bin), beside);
}

}  // namespace
}  // namespace vaultrix::test
