#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "QtPrinters.h"
#include "XClipboard.h"
#include "XWindows.h"
#include "platform/X11SyntheticInput.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "storage/OpenBase.h"

// X11 headers come last: their macros clash with Qt's names.
#include <X11/extensions/XTest.h>

#include "XWindows.h"

// The real program on an X server of the test's own: the password copied out of it, dragged into
// another program's input field, and the clipboard cleared with F8, each read back from another
// process.
namespace {

namespace storage = vaultrix::storage;
using namespace vaultrix::test;
using vaultrix::platform::KeyAction;

constexpr char kPassword[] = "Secr3t-pw";
// The main window's client area is 420 by 359 pixels under its menu bar, whose height depends
// on the font: places are counted from the client area's top, found from the window's height.
constexpr int kClientHeight = 359;
const QPoint kCopyPassword(396, 168);
const QPoint kPasswordValue(192, 168);

class FieldActionsOnX : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        const QProcessEnvironment environment = ownUserEnvironment(m_home.path());
        m_program.setProcessEnvironment(environment);
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_target.setProcessEnvironment(environment);

        const QString path = m_home.filePath("fields.dat");
        storage::AppState current;
        current.AppFolder = m_home.path() + u'/';
        ASSERT_TRUE(storage::createBase(path, QString(), "rc", current).ok());
        storage::AppState state;
        ASSERT_TRUE(storage::openBase(state, path, QString()).ok());
        state.SettingsSlots.setValue(storage::Slot::HidePasswords, "1");
        state.RecordList = storage::RecordList(
            {QStringList{"Mail", "box", "user1", kPassword, "", "", ""}.join(QChar(1)) +
             QString(6, QChar(1))});
        state.BaseChanged = true;
        ASSERT_EQ(storage::SaveBase(state).status, storage::SaveStatus::Saved);

        m_display.reset(XOpenDisplay(nullptr));
        ASSERT_TRUE(m_display);
        m_program.start(VAULTRIX_GUI_BINARY, {path});
        ASSERT_TRUE(m_program.waitForStarted(5000));
        ASSERT_TRUE(waitForTitle(m_caption, 20000).contains(m_caption));
        const std::optional<int> height = windowHeight(m_display.get(), m_caption);
        ASSERT_TRUE(height);
        m_client = QPoint(0, *height - kClientHeight);
    }

    void TearDown() override {
        for (QProcess* process : {&m_program, &m_target}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->kill();
            process->waitForFinished(5000);
        }
    }

    QPoint onMainWindow(QPoint place) {
        return pointInWindow(m_display.get(), m_caption, m_client + place).value_or(QPoint());
    }

    void moveTo(QPoint where) {
        XTestFakeMotionEvent(m_display.get(), -1, where.x(), where.y(), CurrentTime);
        XFlush(m_display.get());
        QThread::msleep(30);
    }

    void button(bool down) {
        XTestFakeButtonEvent(m_display.get(), Button1, down, CurrentTime);
        XFlush(m_display.get());
        QThread::msleep(30);
    }

    QTemporaryDir m_home;
    QProcess m_program;
    QProcess m_target;
    const QString m_caption = storage::windowCaption(false);
    std::unique_ptr<Display, DisplayCloser> m_display;
    QPoint m_client;
};

TEST_F(FieldActionsOnX, HiddenPasswordIsCopiedMarkedAndClearedByF8) {
    vaultrix::platform::X11SyntheticInput input(m_display.get());
    input.clickAt(onMainWindow(kCopyPassword));
    EXPECT_TRUE(eventually([] { return xClipboard() == kPassword; })) << xClipboard();
    EXPECT_TRUE(xClipboard({"-t", "TARGETS"}).contains("x-kde-passwordManagerHint"));

    ASSERT_TRUE(waitForFocus(m_display.get(), m_caption, 20000));
    input.sendKey(Qt::Key_F8, KeyAction::Press);
    input.sendKey(Qt::Key_F8, KeyAction::Release);
    EXPECT_TRUE(eventually([] { return xClipboard().isEmpty(); })) << xClipboard();
}

TEST_F(FieldActionsOnX, PasswordDraggedIntoAnotherProgramArrivesThere) {
    m_target.start(VAULTRIX_LINE_EDIT_BINARY, QStringList());
    ASSERT_TRUE(m_target.waitForStarted(5000));
    ASSERT_TRUE(waitForTitle("Target", 20000).contains("Target"));
    // What the user had in the clipboard before: it comes back afterwards.
    QProcess::execute("sh", {"-c", "printf before | xclip -selection clipboard"});
    ASSERT_TRUE(eventually([] { return xClipboard() == "before"; }));

    const QPoint start = onMainWindow(kPasswordValue);
    const std::optional<QPoint> field = pointInWindow(m_display.get(), "Target", QPoint(100, 15));
    ASSERT_TRUE(field);
    moveTo(start);
    button(true);
    for (int step = 1; step <= 5; ++step) moveTo(start + QPoint(10 * step, 0));
    moveTo(*field);
    button(false);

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
