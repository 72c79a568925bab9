/*
 * Checks PictureButton, a named control that shows a Picture icon and uses its frame style for the
 * pressed look. A left press inside draws a frame and a release clears it; released is emitted
 * only when the release lands inside. The right button draws no frame and emits rightReleased with
 * the global release point. The fixture puts the button at (10, 10) in a shown 100 by 100 window.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "ui/common/Icons.h"
#include "ui/common/PictureButton.h"

namespace vaultrix::ui {
namespace {

class PictureButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_button = new PictureButton("Im(3)", &m_window);
        m_button->setPicture(picture(Picture::Lock));
        m_button->move(10, 10);
        m_window.resize(100, 100);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // Both points are in button coordinates; the tests expect (8, 8) to land on the picture and
    // (60, 60) to miss it.
    const QPoint m_inside{8, 8};
    const QPoint m_outside{60, 60};
    QWidget m_window;
    PictureButton* m_button = nullptr;
};

TEST_F(PictureButtonTest, IsFoundByNameAndShowsTheSixteenPixelPicture) {
    EXPECT_EQ(m_window.findChild<PictureButton*>("Im(3)"), m_button);
    EXPECT_EQ(m_button->pixmap().deviceIndependentSize().toSize(), QSize(16, 16));
    // The cursor stays the plain arrow.
    EXPECT_EQ(m_button->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PictureButtonTest, ABiggerButtonGetsABiggerPicture) {
    m_button->resize(34, 26);
    // Resizing to 34 by 26 must give a 24-pixel picture instead of 16.
    EXPECT_EQ(m_button->pixmap().deviceIndependentSize().toSize(), QSize(24, 24));
}

TEST_F(PictureButtonTest, LeftReleaseOverThePictureActs) {
    QSignalSpy released(m_button, &PictureButton::released);
    QTest::mousePress(m_button, Qt::LeftButton, {}, m_inside);
    EXPECT_NE(m_button->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(released.count(), 0);
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, m_inside);
    EXPECT_EQ(m_button->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(released.count(), 1);
}

TEST_F(PictureButtonTest, PressedLookKeepsThePictureInPlace) {
    const QRect up = m_button->contentsRect();
    QTest::mousePress(m_button, Qt::LeftButton, {}, m_inside);
    // The pressed frame must not shrink the contents rectangle, so the picture does not shift.
    EXPECT_EQ(m_button->contentsRect(), up);
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, m_inside);
}

TEST_F(PictureButtonTest, ReleaseAwayFromThePictureDoesNothing) {
    QSignalSpy released(m_button, &PictureButton::released);
    QSignalSpy rightReleased(m_button, &PictureButton::rightReleased);
    QTest::mousePress(m_button, Qt::LeftButton, {}, m_inside);
    // A release away from the picture still clears the frame but emits nothing.
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, m_outside);
    EXPECT_EQ(m_button->frameStyle(), QFrame::NoFrame);
    QTest::mousePress(m_button, Qt::RightButton, {}, m_inside);
    QTest::mouseRelease(m_button, Qt::RightButton, {}, m_outside);
    EXPECT_EQ(released.count(), 0);
    EXPECT_EQ(rightReleased.count(), 0);
}

TEST_F(PictureButtonTest, RightButtonGivesWhereItWasReleased) {
    QSignalSpy released(m_button, &PictureButton::released);
    QSignalSpy rightReleased(m_button, &PictureButton::rightReleased);
    QTest::mousePress(m_button, Qt::RightButton, {}, m_inside);
    EXPECT_EQ(m_button->frameStyle(), QFrame::NoFrame);
    QTest::mouseRelease(m_button, Qt::RightButton, {}, m_inside);
    EXPECT_EQ(released.count(), 0);
    ASSERT_EQ(rightReleased.count(), 1);
    // The signal's point is the local release point mapped to global coordinates.
    EXPECT_EQ(rightReleased.first().first().toPoint(), m_button->mapToGlobal(m_inside));
}

TEST_F(PictureButtonTest, DisabledButtonIsGreyAndSilent) {
    const QImage enabled = m_button->grab().toImage();
    m_button->setEnabled(false);
    // The grey look is checked only as a difference from the enabled grab.
    EXPECT_NE(m_button->grab().toImage(), enabled);
    QSignalSpy released(m_button, &PictureButton::released);
    QTest::mouseClick(m_button, Qt::LeftButton, {}, m_inside);
    EXPECT_EQ(m_button->frameStyle(), QFrame::NoFrame);
    EXPECT_EQ(released.count(), 0);
}

}  // namespace
}  // namespace vaultrix::ui
