/*
 * Tests MakeComboFlat, RemoveComboFlat and comboLook on a QComboBox in a shown window. The look
 * moves between Flat, Hot and Pressed with pointer enter and leave, keyboard focus, left-button
 * presses and the drop list. Tests read it both through comboLook and through single pixels of a
 * grab. Focus goes to the line edit before registration, so every test starts Flat.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "ui/common/FlatCombo.h"
#include "ui/common/WindowLook.h"

namespace vaultrix::ui {
namespace {

// Each colour uses a different channel, so one pixel shows which of the three was painted.
const QColor kFace(200, 0, 0);
const QColor kShadow(0, 150, 0);
const QColor kHighlight(0, 0, 250);

// A shown window with the flat list and a second control to take the focus away.
class FlatComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_window);
        m_list = new QComboBox(&m_window);
        m_list->addItems({"Почта", "Банк"});
        m_other = new QLineEdit(&m_window);
        layout->addWidget(m_list);
        layout->addWidget(m_other);
        m_window.show();
        // Focus can only settle in an exposed, active window, so the fixture waits for exposure
        // before moving focus.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        focus(m_other);
        MakeComboFlat(m_list, kFace, kShadow, kHighlight);
    }

    void TearDown() override {
        // Closes a drop list a test left open before the window is destroyed.
        if (m_list->view()->isVisible()) m_list->hidePopup();
    }

    void sendEnter() {
        // Sent straight to the list instead of moving the real cursor, so results do not depend on
        // where the pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), m_list->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(m_list, &enter);
    }

    void sendLeave() {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_list, &leave);
    }

    void focus(QWidget* widget) {
        m_window.activateWindow();
        widget->setFocus(Qt::OtherFocusReason);
        // Focus arrives through window activation, which may happen later, so this waits until the
        // widget actually reports focus.
        ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }));
    }

    QImage painted() const { return m_list->grab().toImage(); }

    QWidget m_window;
    QComboBox* m_list = nullptr;
    QLineEdit* m_other = nullptr;
};

TEST_F(FlatComboTest, PointerOverTheListMakesItHot) {
    EXPECT_EQ(comboLook(m_list), ComboLook::Flat);
    EXPECT_EQ(painted().pixelColor(0, 0), kFace);
    sendEnter();
    EXPECT_EQ(comboLook(m_list), ComboLook::Hot);
    const QImage hot = painted();
    // Hot paints the shadow at the top-left corner, the highlight at the bottom-right corner and
    // the face one pixel in.
    EXPECT_EQ(hot.pixelColor(0, 0), kShadow);
    EXPECT_EQ(hot.pixelColor(hot.width() - 1, hot.height() - 1), kHighlight);
    EXPECT_EQ(hot.pixelColor(1, 1), kFace);
    sendLeave();
    EXPECT_EQ(comboLook(m_list), ComboLook::Flat);
}

TEST_F(FlatComboTest, FocusKeepsItHotAfterThePointerLeft) {
    focus(m_list);
    EXPECT_EQ(comboLook(m_list), ComboLook::Hot);
    sendEnter();
    sendLeave();
    EXPECT_EQ(comboLook(m_list), ComboLook::Hot);
    focus(m_other);
    EXPECT_EQ(comboLook(m_list), ComboLook::Flat);
    EXPECT_EQ(painted().pixelColor(0, 0), kFace);
}

TEST_F(FlatComboTest, AListFocusedBeforeRegisteringStartsHot) {
    // Removing, focusing and registering again shows the starting look comes from the focus the
    // list already has.
    RemoveComboFlat(m_list);
    focus(m_list);
    MakeComboFlat(m_list, kFace, kShadow, kHighlight);
    EXPECT_EQ(comboLook(m_list), ComboLook::Hot);
}

TEST_F(FlatComboTest, LeftButtonHeldLooksPressedUntilReleased) {
    sendEnter();
    // A right-button press does not count as pressed; the look stays Hot.
    QTest::mousePress(m_list, Qt::RightButton);
    EXPECT_EQ(comboLook(m_list), ComboLook::Hot);
    QTest::mouseRelease(m_list, Qt::RightButton);

    // Through the window, as the system delivers them, so the drop list opened by the press
    // grabs the release (and stays open, the release coming so soon).
    const QPoint centre = m_list->mapTo(&m_window, m_list->rect().center());
    QTest::mousePress(m_window.windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(comboLook(m_list), ComboLook::Pressed);
    EXPECT_EQ(painted().pixelColor(0, 0), kShadow);
    QTest::mouseRelease(m_window.windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(m_list->view()->isVisible());
    EXPECT_NE(comboLook(m_list), ComboLook::Pressed);
}

TEST_F(FlatComboTest, ClosingTheDropListEndsThePressedLook) {
    sendEnter();
    QTest::mousePress(m_list, Qt::LeftButton);
    ASSERT_EQ(comboLook(m_list), ComboLook::Pressed);
    m_list->hidePopup();
    EXPECT_NE(comboLook(m_list), ComboLook::Pressed);
}

TEST_F(FlatComboTest, DisabledListIsFlatWithAHighlightedInnerFrame) {
    sendEnter();
    m_list->setEnabled(false);
    // Disabling wins over the earlier enter: the look is Flat, with the face outside and the
    // highlight one pixel in.
    EXPECT_EQ(comboLook(m_list), ComboLook::Flat);
    const QImage image = painted();
    EXPECT_EQ(image.pixelColor(0, 0), kFace);
    EXPECT_EQ(image.pixelColor(1, 1), kHighlight);
}

TEST_F(FlatComboTest, RegisteringTwiceKeepsOneLook) {
    // The child count shows a second registration adds no second watcher. Calling it without
    // colours keeps the first colours, since the corner still paints kFace.
    const auto watchers = m_list->children().size();
    MakeComboFlat(m_list);
    EXPECT_EQ(m_list->children().size(), watchers);
    EXPECT_EQ(painted().pixelColor(0, 0), kFace);
}

TEST_F(FlatComboTest, RemovingGivesTheListItsOwnLookBack) {
    sendEnter();
    RemoveComboFlat(m_list);
    EXPECT_EQ(comboLook(m_list), ComboLook::None);
    // The look lives in a child object named flatComboLook, which removal takes away.
    EXPECT_EQ(m_list->findChild<QObject*>("flatComboLook"), nullptr);
    const QImage own = painted();
    EXPECT_NE(own.pixelColor(0, 0), kShadow);
    EXPECT_NE(own.pixelColor(1, 1), kFace);
    sendLeave();
    focus(m_list);
    EXPECT_EQ(comboLook(m_list), ComboLook::None);
    // A second removal on a list that is no longer registered must do nothing harmful.
    RemoveComboFlat(m_list);
}

// Without explicit colours, the face, shadow and highlight come from the palette's Button, Dark
// and Light roles. The list is never shown, so grab renders it offscreen.
TEST(FlatComboDefaults, DrawsInThePaletteColours) {
    QComboBox list;
    QPalette palette = list.palette();
    palette.setColor(QPalette::Button, kFace);
    palette.setColor(QPalette::Dark, kShadow);
    palette.setColor(QPalette::Light, kHighlight);
    list.setPalette(palette);
    list.resize(120, 24);
    MakeComboFlat(&list);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&list, &enter);
    const QImage image = list.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), kShadow);
    // The top-right corner takes the highlight, the same as the bottom-right corner in the fixture
    // test.
    EXPECT_EQ(image.pixelColor(image.width() - 1, 0), kHighlight);
    EXPECT_EQ(image.pixelColor(1, 1), kFace);
}

}  // namespace
}  // namespace vaultrix::ui
