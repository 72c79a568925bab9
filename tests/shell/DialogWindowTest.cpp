/*
 * Checks the master password window that DialogFixture builds: its caption, its stay-on-top flag
 * and its default button. It also checks that switching tooltips off in a base's settings leaves
 * every child widget without one. The password box masks its text, and its toggle button flips the
 * echo mode while keeping focus on the box. Activating the window restores the program's caption.
 */
#include <QApplication>
#include <QFontDatabase>

#include "DialogFixture.h"

using namespace vaultrix;
using namespace vaultrix::test;

namespace {

using DialogWindowTest = DialogFixture;

TEST_F(DialogWindowTest, StaysOnTopAndEnterMeansOk) {
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Vaultrix"));
    EXPECT_TRUE(dialog().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Because Command2 is the default button, pressing Enter anywhere in the window presses it.
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("Command2"))->isDefault());
}

TEST_F(DialogWindowTest, WithTipsSwitchedOffNoControlHasOne) {
    const QString base = appPath(QStringLiteral("quiet.dat"));
    makeBase(base, QStringLiteral("secret"), {{storage::Slot::ShowTooltips, "0"}});
    openSettingsOf(base);

    dialog().show();
    QApplication::setActiveWindow(&dialog());
    // ShowPathTips is called directly, so the check covers any tips it would set. A ShowTooltips
    // slot of "0" must keep every descendant's tip empty.
    dialog().ShowPathTips();

    for (QWidget* widget : dialog().findChildren<QWidget*>())
        EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
}

TEST_F(DialogWindowTest, ThePasswordBoxHidesItsTextUntilAskedToShowIt) {
    QLineEdit* box = passwordBox();
    auto* toggle = control<QPushButton>(QStringLiteral("Check1"));
    EXPECT_EQ(box->maxLength(), 999);
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    // The font the box asks for; which face a machine's fonts resolve it to is not ours to test.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    EXPECT_EQ(box->font().family(), fixed.family());
    EXPECT_EQ(box->font().styleHint(), fixed.styleHint());

    // Each click toggles the echo mode, so two clicks bring the box back to masked text. Focus
    // returns to the box both times, so typing can go on without another click.
    toggle->click();
    EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(toggle->text(), QStringLiteral("Спрятать"));
    EXPECT_EQ(dialog().focusWidget(), box);

    toggle->click();
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_EQ(toggle->text(), QStringLiteral("Показать"));
    EXPECT_EQ(dialog().focusWidget(), box);
}

TEST_F(DialogWindowTest, ActivationKeepsTheProgramsCaption) {
    dialog().show();
    dialog().setWindowTitle(QStringLiteral("something else"));
    QApplication::setActiveWindow(&dialog());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Vaultrix"));
}

}  // namespace
