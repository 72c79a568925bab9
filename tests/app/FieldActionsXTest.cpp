#include "QtPrinters.h"

// Last: it brings in Xlib, whose macros clash with Qt's names.
#include "ProgramOnX.h"
// For pressing, moving and letting go of the pointer apart.
#include <X11/extensions/XTest.h>

// The real program on an X server of the test's own: the password copied out of it, dragged into
// another program's input field, and the clipboard cleared with F8, each read back from another
// process.
namespace vaultrix::test {
namespace {

constexpr char kPassword[] = "Secr3t-pw";
const QPoint kCopyPassword(396, 168);
const QPoint kPasswordValue(192, 168);

class FieldActionsOnX : public ProgramOnX {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramOnX::SetUp());
        if (IsSkipped()) return;
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_target.setProcessEnvironment(m_program.processEnvironment());
        makeBaseWith(QStringLiteral("fields.dat"), {record({"Mail", "box", "user1", kPassword})},
                     {{storage::Slot::HidePasswords, QStringLiteral("1")}});
        ASSERT_NO_FATAL_FAILURE(startProgram());
    }

    void TearDown() override {
        if (m_target.state() != QProcess::NotRunning) {
            m_target.kill();
            m_target.waitForFinished(5000);
        }
        ProgramOnX::TearDown();
    }

    // The pointer's moves and its button reach the program in the order they are sent, all to
    // the value it was pressed on, which holds the pointer until the button is let go.
    void moveTo(QPoint where) {
        XTestFakeMotionEvent(m_display.get(), -1, where.x(), where.y(), CurrentTime);
    }
    void button(bool down) { XTestFakeButtonEvent(m_display.get(), Button1, down, CurrentTime); }

    QProcess m_target;
};

TEST_F(FieldActionsOnX, HiddenPasswordIsCopiedMarkedAndClearedByF8) {
    clickOnClient(kCopyPassword);
    EXPECT_TRUE(eventually([] { return xClipboard() == kPassword; })) << xClipboard();
    EXPECT_TRUE(xClipboard({"-t", "TARGETS"}).contains("x-kde-passwordManagerHint"));

    ASSERT_NO_FATAL_FAILURE(focusOn(kMainTitle));
    key(Qt::Key_F8);
    EXPECT_TRUE(eventually([] { return xClipboard().isEmpty(); })) << xClipboard();
}

TEST_F(FieldActionsOnX, PasswordDraggedIntoAnotherProgramArrivesThere) {
    m_target.start(VAULTRIX_LINE_EDIT_BINARY, QStringList());
    ASSERT_TRUE(m_target.waitForStarted(5000));
    ASSERT_TRUE(waitForTitle("Target", 20000).contains("Target"));
    // What the user had in the clipboard before: it comes back afterwards.
    QProcess::execute("sh", {"-c", "printf before | xclip -selection clipboard"});
    ASSERT_TRUE(eventually([] { return xClipboard() == "before"; }));

    const QPoint start = onClient(kPasswordValue);
    const std::optional<QPoint> field = pointInWindow(m_display.get(), "Target", QPoint(100, 15));
    ASSERT_TRUE(field);
    moveTo(start);
    button(true);
    for (int step = 1; step <= 5; ++step) moveTo(start + QPoint(10 * step, 0));
    moveTo(*field);
    button(false);
    XFlush(m_display.get());

    QString typed;
    EXPECT_TRUE(eventually([&] {
        // Without an event loop the output is fetched only while waiting for it.
        m_target.waitForReadyRead(50);
        typed += QString::fromUtf8(m_target.readAllStandardOutput());
        return typed.split(u'\n').contains(kPassword);
    })) << typed;
    EXPECT_TRUE(eventually([] { return xClipboard() == "before"; })) << xClipboard();
}

}  // namespace
}  // namespace vaultrix::test
