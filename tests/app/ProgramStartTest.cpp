#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <optional>

#include "CliProcess.h"
#include "ProgramFixture.h"
#include "platform/X11SyntheticInput.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"

// Starts the real program on an X server of the test's own (xvfb-run) and looks for its windows
// by their titles, as a person would see them.
namespace {

namespace storage = vaultrix::storage;
using namespace vaultrix::test;

TEST_F(ProgramStart, BaseWithoutPasswordOpensInTheMainWindow) {
    m_program.setArguments({makeBase("my base.dat", QString())});
    m_program.start();
    ASSERT_TRUE(m_program.waitForStarted(5000));
    const QStringList titles = waitForTitle(storage::windowCaption(false), 20000);
    EXPECT_TRUE(titles.contains(storage::windowCaption(false))) << titles.join(" | ").toStdString();
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(ProgramStart, BaseWithPasswordAsksForIt) {
    m_program.setArguments({makeBase("locked.dat", QStringLiteral("pw"))});
    m_program.start();
    ASSERT_TRUE(m_program.waitForStarted(5000));
    const QStringList titles = waitForTitle(QStringLiteral("Vaultrix"), 20000);
    EXPECT_TRUE(titles.contains(QStringLiteral("Vaultrix"))) << titles.join(" | ").toStdString();
    EXPECT_FALSE(titles.contains(storage::windowCaption(false)));
}

TEST_F(ProgramStart, TypedPasswordOpensTheMainWindow) {
    m_program.setArguments({makeBase("locked.dat", QStringLiteral("pw"))});
    m_program.start();
    ASSERT_TRUE(m_program.waitForStarted(5000));
    ASSERT_TRUE(
        waitForTitle(QStringLiteral("Vaultrix"), 20000).contains(QStringLiteral("Vaultrix")));

    // Typed as a person would, into the password box that has the focus.
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    ASSERT_TRUE(display);
    ASSERT_TRUE(waitForFocus(display.get(), QStringLiteral("Vaultrix"), 20000));
    vaultrix::platform::X11SyntheticInput keyboard(display.get());
    ASSERT_TRUE(keyboard.canSynthesize());
    ASSERT_TRUE(keyboard.typeText(QStringLiteral("pw")));
    keyboard.sendKey(Qt::Key_Return, vaultrix::platform::KeyAction::Press);
    keyboard.sendKey(Qt::Key_Return, vaultrix::platform::KeyAction::Release);
    XFlush(display.get());
    const QStringList titles = waitForTitle(storage::windowCaption(false), 20000);
    EXPECT_TRUE(titles.contains(storage::windowCaption(false))) << titles.join(" | ").toStdString();
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(ProgramStart, EscClosesTheMainWindowAndEndsTheProgram) {
    m_program.setArguments({makeBase("a.dat", QString())});
    m_program.start();
    ASSERT_TRUE(m_program.waitForStarted(5000));
    ASSERT_TRUE(
        waitForTitle(storage::windowCaption(false), 20000).contains(storage::windowCaption(false)));

    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    ASSERT_TRUE(display);
    vaultrix::platform::X11SyntheticInput keyboard(display.get());
    // Without a window manager nothing gives a main window the focus: a click does, on the
    // account list near the window's left edge.
    const std::optional<QPoint> onList =
        pointInWindow(display.get(), storage::windowCaption(false), QPoint(40, 150));
    ASSERT_TRUE(onList);
    keyboard.clickAt(*onList);
    XFlush(display.get());
    ASSERT_TRUE(waitForFocus(display.get(), storage::windowCaption(false), 20000));
    keyboard.sendKey(Qt::Key_Escape, vaultrix::platform::KeyAction::Press);
    keyboard.sendKey(Qt::Key_Escape, vaultrix::platform::KeyAction::Release);
    XFlush(display.get());
    m_program.waitForFinished(20000);
    EXPECT_EQ(m_program.state(), QProcess::NotRunning);
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0);
}

}  // namespace

namespace {

void pressKey(vaultrix::platform::X11SyntheticInput& keyboard, Qt::Key key) {
    keyboard.sendKey(key, vaultrix::platform::KeyAction::Press);
    keyboard.sendKey(key, vaultrix::platform::KeyAction::Release);
}

TEST_F(ProgramStart, TheSettingsWindowGivesTheBaseANewPassword) {
    const QString base = makeBase("open.dat", QString());
    m_program.setArguments({base});
    m_program.start();
    ASSERT_TRUE(m_program.waitForStarted(5000));
    const QString main = storage::windowCaption(false);
    ASSERT_TRUE(waitForTitle(main, 20000).contains(main));

    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    ASSERT_TRUE(display);
    vaultrix::platform::X11SyntheticInput keyboard(display.get());
    const std::optional<QPoint> onList = pointInWindow(display.get(), main, QPoint(40, 150));
    ASSERT_TRUE(onList);
    keyboard.clickAt(*onList);
    XFlush(display.get());
    ASSERT_TRUE(waitForFocus(display.get(), main, 20000));

    // The settings menu by its access key, its first entry by Enter.
    keyboard.sendKey(Qt::Key_Alt, vaultrix::platform::KeyAction::Press);
    pressKey(keyboard, Qt::Key_H);
    keyboard.sendKey(Qt::Key_Alt, vaultrix::platform::KeyAction::Release);
    pressKey(keyboard, Qt::Key_Return);
    XFlush(display.get());
    const QString settings = QStringLiteral("Настройки - Vaultrix");
    ASSERT_TRUE(waitForTitle(settings, 20000).contains(settings));
    ASSERT_TRUE(waitForFocus(display.get(), settings, 20000));

    ASSERT_TRUE(keyboard.typeText(QStringLiteral("NewPass42")));
    pressKey(keyboard, Qt::Key_Return);
    XFlush(display.get());

    // The base on disk now opens with the new password, read by the terminal tool.
    const auto listed = [&base](const QString& password) {
        return vaultrix::test::cliList(QStringLiteral(VAULTRIX_CLI_BINARY), base, password);
    };
    const QDeadlineTimer deadline(20000);
    while (listed(QStringLiteral("NewPass42")) != 0 && !deadline.hasExpired()) QThread::msleep(100);
    EXPECT_EQ(listed(QStringLiteral("NewPass42")), 0);
    EXPECT_NE(listed(QStringLiteral("wrong")), 0);
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

}  // namespace
