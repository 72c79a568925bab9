/*
 * Checks the main window's menus and keys through the shared fixture. Most tests cut an action's
 * connection to the window and count its triggers with a lambda, so they see which entry a popup
 * item or key runs without opening the windows those commands bring up. Others check the fixed
 * window size, the menu bar's hold on the keyboard, Esc closing through orderlyExit, F1, F8 and
 * tooltips cleared on activation.
 */
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "Form1Fixture.h"
#include "storage/ProductInfo.h"
#include "ui/main/Manual.h"

namespace vaultrix::test {
namespace {

class Form1MenusTest : public Form1Fixture {
protected:
    void SetUp() override {
        setRecords({record({"S", "a"}), record({"S", "b"})});
        load();
    }
};

TEST_F(Form1MenusTest, PopupEntriesFollowTheirMenuEntries) {
    // Each pair names a popup entry and the menu entry it mirrors. Enabling the menu entry must
    // enable the mirror, and triggering the mirror must trigger the menu entry exactly once.
    const std::pair<const char*, const char*> pairs[] = {
        {"addakk2", "addakk"}, {"Editak2", "Editak"}, {"muvakk2", "muvakk"}, {"Delakk2", "Delakk"}};
    for (const auto& [popName, menuName] : pairs) {
        QAction* original = action(menuName);
        QAction* mirror = action(popName);
        original->setEnabled(true);
        EXPECT_TRUE(mirror->isEnabled()) << popName;
        // Only the forwarding is checked here, not the windows the commands open.
        QObject::disconnect(original, &QAction::triggered, m_window.get(), nullptr);
        int triggered = 0;
        QObject::connect(original, &QAction::triggered, [&triggered] { ++triggered; });
        mirror->trigger();
        EXPECT_EQ(triggered, 1) << popName;
    }
}

TEST_F(Form1MenusTest, WindowHasAFixedClientAreaAndNoMaximiseButton) {
    EXPECT_EQ(m_window->centralWidget()->size(), QSize(420, 359));
    EXPECT_FALSE(m_window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(m_window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    m_window->show();
    // The sizes are compared only after show; equal minimum and maximum sizes mean the window
    // cannot be resized.
    EXPECT_EQ(m_window->minimumSize(), m_window->maximumSize());
}

// One key press. name labels the test instance, and action is the only entry expected to run.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* action;  // the entry the key runs
};

class Form1KeysTest : public Form1Fixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Form1KeysTest, WindowKeysRunTheirEntriesBeforeTheFocusedControl) {
    setRecords({record({"S", "a"})});
    loadShown();
    QStringList ran;
    // All five candidate entries are enabled and rewired to record their names, so a key that ran
    // two of them, or none, shows up in ran.
    for (const char* name : {"addakk", "addraz", "Editak", "Editraz", "Savebak"}) {
        QAction* entry = action(name);
        entry->setEnabled(true);
        QObject::disconnect(entry, &QAction::triggered, m_window.get(), nullptr);
        QObject::connect(entry, &QAction::triggered, [&ran, name] { ran << name; });
    }
    list()->setFocus();
    QTest::keyClick(list(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(ran, QStringList{GetParam().action});
    // No call reached m_control, so the key did not also take another path such as orderlyExit.
    EXPECT_TRUE(m_control.calls.isEmpty());
}

// Ctrl+Shift+Enter runs Editak like plain Enter, not Editraz, so the Editraz case is matched only
// without Shift.
INSTANTIATE_TEST_SUITE_P(
    Keys, Form1KeysTest,
    ::testing::Values(KeyCase{"Ins", Qt::Key_Insert, Qt::NoModifier, "addakk"},
                      KeyCase{"ShiftIns", Qt::Key_Insert, Qt::ShiftModifier, "addakk"},
                      KeyCase{"CtrlIns", Qt::Key_Insert, Qt::ControlModifier, "addraz"},
                      KeyCase{"Enter", Qt::Key_Return, Qt::NoModifier, "Editak"},
                      KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "Editak"},
                      KeyCase{"CtrlEnter", Qt::Key_Return, Qt::ControlModifier, "Editraz"},
                      KeyCase{"CtrlShiftEnter", Qt::Key_Return,
                              Qt::ControlModifier | Qt::ShiftModifier, "Editak"},
                      KeyCase{"CtrlAltS", Qt::Key_S, Qt::ControlModifier | Qt::AltModifier,
                              "Savebak"}),
    [](const auto& info) { return std::string(info.param.name); });

class Form1WindowKeysTest : public Form1Fixture {
protected:
    void SetUp() override {
        setRecords({record({"S", "a"})});
        loadShown();
    }
};

TEST_F(Form1WindowKeysTest, EnterInATitleBoxReachesTheWindowFirst) {
    QAction* editak = action("Editak");
    editak->setEnabled(true);
    int triggered = 0;
    QObject::connect(editak, &QAction::triggered, [&triggered] { ++triggered; });
    title(0)->setFocus();
    // The key goes to the title box, yet Editak still fires once, so the window sees Return before
    // the box can keep it.
    QTest::keyClick(title(0), Qt::Key_Return);
    EXPECT_EQ(triggered, 1);
}

TEST_F(Form1WindowKeysTest, EscClosesTheWindowThroughTheOrderlyExit) {
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_EQ(m_control.calls, QStringList{"orderlyExit"});
    EXPECT_FALSE(m_window->isVisible());
}

// Alt+A opens "Файл"; Esc closes it and leaves the bar holding the keyboard. The bar's keys are
// then its own: Enter opens the highlighted menu again, Esc lets go of the bar. Only after that
// does Esc reach the window.
TEST_F(Form1WindowKeysTest, KeysGoToTheMenuBarWhileItHoldsTheKeyboard) {
    QAction* editak = action("Editak");
    editak->setEnabled(true);
    int edited = 0;
    QObject::connect(editak, &QAction::triggered, [&edited] { ++edited; });
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to an open popup menu when there is one, since it holds the keyboard, and
        // otherwise to whatever has focus, which after the first Esc is the menu bar.
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    };
    list()->setFocus();
    press(Qt::Key_A, Qt::AltModifier);
    ASSERT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr);
    press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), m_window->menuBar());

    press(Qt::Key_Return);
    EXPECT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr);
    press(Qt::Key_Escape);
    // The first Esc closes the reopened menu and the second releases the bar. Neither reaches the
    // window, so nothing is edited and no exit is called.
    press(Qt::Key_Escape);
    EXPECT_EQ(edited, 0);
    EXPECT_TRUE(m_control.calls.isEmpty());
    EXPECT_TRUE(m_window->isVisible());

    press(Qt::Key_Escape);
    EXPECT_EQ(m_control.calls, QStringList{"orderlyExit"});
}

TEST_F(Form1WindowKeysTest, F1OpensTheManual) {
    QTest::keyClick(list(), Qt::Key_F1);
    // The fake platform logs each shell open. The expected path is what manualPath resolves for
    // the running program's folder, so F1 must open exactly that file.
    EXPECT_TRUE(m_fake.log().calls().contains(
        "shell.open " + ui::manualPath(QCoreApplication::applicationDirPath())));
}

TEST_F(Form1WindowKeysTest, F8ClearsTheClipboardWhateverItHolds) {
    // ClearOnlyOwnClipboard is on and text from outside is in the clipboard, yet F8 empties both
    // the text and the selection and leaves the clipboard marked as the program's own.
    m_state.SettingsSlots.setValue(storage::Slot::ClearOnlyOwnClipboard, "1");
    m_fake.clipboard().setOutsideText("not ours");
    m_fake.clipboard().setOwnSelection("pa55");
    QTest::keyClick(title(1), Qt::Key_F8);
    EXPECT_EQ(m_fake.clipboard().text(), "");
    EXPECT_TRUE(m_fake.clipboard().isOwn());
    EXPECT_EQ(m_fake.clipboard().selectionText(), "");
}

TEST_F(Form1WindowKeysTest, ActivationRemovesTooltipsWhenTheyAreOff) {
    // The first load shows the default tooltip. The empty ones after reloading with ShowTooltips
    // "0" therefore come from the setting, on both a title box and the Im(6) picture.
    EXPECT_EQ(title(0)->toolTip(), "Быстрое редактирование");
    m_state.SettingsSlots.setValue(storage::Slot::ShowTooltips, "0");
    loadShown();
    EXPECT_TRUE(title(0)->toolTip().isEmpty());
    EXPECT_TRUE(picture("Im(6)")->toolTip().isEmpty());
}

}  // namespace
}  // namespace vaultrix::test
