#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "QtPrinters.h"
#include "platform/QtClipboard.h"
#include "platform/X11Display.h"
#include "platform/X11SyntheticInput.h"
#include "platform/X11SystemInfo.h"

using namespace vaultrix::platform;

namespace {

// Synthetic input reaches whatever window has the focus, so these tests run only on the X
// server that their CMake test starts for them (xvfb-run), never on someone's desktop.
class X11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("VAULTRIX_XVFB_TESTS") != u"1" || !qtX11Display()) {
            GTEST_SKIP() << "needs the private X server of the xvfb-run test";
        }
        m_input = std::make_unique<X11SyntheticInput>(qtX11Display());
        m_system = std::make_unique<X11SystemInfo>(qtX11Display());
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(m_edit = new QLineEdit);
        layout->addWidget(m_button = new QPushButton("OK"));
        QObject::connect(m_button, &QPushButton::clicked, [this] { ++m_clicks; });
        m_window.show();
        m_window.activateWindow();
        m_edit->setFocus();
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == m_edit; }));
    }

    static bool waitFor(const std::function<bool()>& condition) {
        const QDeadlineTimer deadline(5000);
        while (!condition() && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return condition();
    }

    void tap(Qt::Key key) {
        EXPECT_TRUE(m_input->sendKey(key, KeyAction::Press));
        EXPECT_TRUE(m_input->sendKey(key, KeyAction::Release));
    }

    std::unique_ptr<X11SyntheticInput> m_input;
    std::unique_ptr<X11SystemInfo> m_system;
    QWidget m_window;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_button = nullptr;
    int m_clicks = 0;
};

TEST_F(X11Test, TypedTextArrivesInTheFocusedField) {
    ASSERT_TRUE(m_input->canSynthesize());
    EXPECT_TRUE(m_input->typeText("Ab1 x!?_Z"));
    EXPECT_TRUE(waitFor([&] { return m_edit->text() == "Ab1 x!?_Z"; })) << m_edit->text();
}

TEST_F(X11Test, ACharacterWithoutAKeyStopsTheTypingThere) {
    // The server's only layout is English (US): no key gives "ж".
    EXPECT_FALSE(m_input->typeText("abжcd"));
    EXPECT_TRUE(waitFor([&] { return m_edit->text() == "ab"; })) << m_edit->text();
}

TEST_F(X11Test, CtrlAThenBackspaceEmptiesTheField) {
    m_edit->setText("old text");
    EXPECT_TRUE(m_input->sendKey(Qt::Key_Control, KeyAction::Press));
    tap(Qt::Key_A);
    EXPECT_TRUE(m_input->sendKey(Qt::Key_Control, KeyAction::Release));
    tap(Qt::Key_Backspace);
    EXPECT_TRUE(waitFor([&] { return m_edit->text().isEmpty(); })) << m_edit->text();
}

TEST_F(X11Test, AClickLandsOnTheWidgetUnderThePoint) {
    const QPoint centre = m_button->mapToGlobal(m_button->rect().center());
    EXPECT_TRUE(m_input->clickAt(centre));
    EXPECT_TRUE(waitFor([&] { return m_clicks == 1; }));
}

TEST_F(X11Test, CapsLockStateFollowsTheKey) {
    ASSERT_TRUE(m_system->canReadKeyboardState());
    const std::optional<LockKeys> before = m_system->lockKeys();
    ASSERT_TRUE(before);
    tap(Qt::Key_CapsLock);
    EXPECT_TRUE(waitFor([&] { return m_system->lockKeys()->capsLock != before->capsLock; }));
    EXPECT_EQ(m_system->lockKeys()->numLock, before->numLock);
    tap(Qt::Key_CapsLock);
    EXPECT_TRUE(waitFor([&] { return m_system->lockKeys()->capsLock == before->capsLock; }));
}

TEST_F(X11Test, TheActiveLayoutIsNamed) {
    const std::optional<KeyboardLayout> layout = m_system->keyboardLayout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->code, "us");
    EXPECT_FALSE(layout->name.isEmpty());
}

// On X11 a selection given up is one a clipboard manager may fill again: clearing keeps both
// the clipboard and our own primary selection, holding empty text.
TEST_F(X11Test, ClearingHoldsEmptyTextInTheClipboardAndOurSelection) {
    QClipboard& system = *QGuiApplication::clipboard();
    ASSERT_TRUE(system.supportsSelection());
    QtClipboard clipboard;
    clipboard.setText("pa55", ClipboardText::Secret);
    m_edit->setText("pa55");
    m_edit->selectAll();
    ASSERT_TRUE(waitFor([&] { return system.ownsSelection(); }));

    clipboard.clear();
    EXPECT_TRUE(system.ownsClipboard());
    EXPECT_TRUE(system.ownsSelection());
    EXPECT_EQ(system.text(QClipboard::Clipboard), "");
    EXPECT_EQ(system.text(QClipboard::Selection), "");
}

}  // namespace
