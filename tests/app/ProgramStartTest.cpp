#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <optional>

#include "platform/X11SyntheticInput.h"
#include "storage/NewBase.h"

// Brings Xlib, whose macros (Status, Bool) clash with Qt's and GoogleTest's names: it comes last.
#include "XWindows.h"

// Starts the real program on an X server of the test's own (xvfb-run) and looks for its windows
// by their titles, as a person would see them.
namespace {

namespace storage = vaultrix::storage;
using namespace vaultrix::test;

// Whether `window` is `ancestor` or lies inside it.
bool isWithin(Display* display, Window window, Window ancestor) {
    while (window != None && window != PointerRoot) {
        if (window == ancestor) return true;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        if (parent == root) return false;
        window = parent;
    }
    return false;
}

// Whether the window titled `title` has the keyboard within `timeoutMs`. Keys typed before the
// window takes the focus go nowhere, and without a window manager it takes it a moment late.
bool waitForFocus(Display* display, const QString& title, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    do {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        QList<std::pair<QString, Window>> windows;
        collectWindows(display, DefaultRootWindow(display), windows);
        for (const auto& [name, window] : windows) {
            if (name == title && isWithin(display, focus, window)) return true;
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
        // The program's windows come and go while the test walks them; a window gone in the
        // meantime is simply not there, not a reason to end the test program.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        ASSERT_TRUE(m_home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Everything the program keeps per user goes below the test's own folder.
        environment.insert("HOME", m_home.path());
        environment.insert("XDG_CONFIG_HOME", m_home.path() + "/config");
        environment.insert("XDG_DATA_HOME", m_home.path() + "/data");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        m_program.setProcessEnvironment(environment);
        m_program.setProgram(QStringLiteral(VAULTRIX_GUI_BINARY));
    }
    void TearDown() override {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
    }

    QString makeBase(const QString& name, const QString& password) {
        const QString path = m_home.path() + QLatin1Char('/') + name;
        storage::AppState current;
        current.AppFolder = m_home.path() + QLatin1Char('/');
        storage::createBase(path, password, QStringLiteral("rc"), current);
        return path;
    }

    QTemporaryDir m_home;
    QProcess m_program;
};

TEST_F(ProgramStart, BaseWithoutPasswordOpensInTheMainWindow) {
    m_program.setArguments({makeBase("my base.dat", QString())});
    m_program.start();
    ASSERT_TRUE(m_program.waitForStarted(5000));
    const QStringList titles = waitForTitle(QStringLiteral("Vaultrix v2.7.6"), 20000);
    EXPECT_TRUE(titles.contains(QStringLiteral("Vaultrix v2.7.6")))
        << titles.join(" | ").toStdString();
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(ProgramStart, BaseWithPasswordAsksForIt) {
    m_program.setArguments({makeBase("locked.dat", QStringLiteral("pw"))});
    m_program.start();
    ASSERT_TRUE(m_program.waitForStarted(5000));
    const QStringList titles = waitForTitle(QStringLiteral("Vaultrix"), 20000);
    EXPECT_TRUE(titles.contains(QStringLiteral("Vaultrix"))) << titles.join(" | ").toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("Vaultrix v2.7.6")));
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
    const QStringList titles = waitForTitle(QStringLiteral("Vaultrix v2.7.6"), 20000);
    EXPECT_TRUE(titles.contains(QStringLiteral("Vaultrix v2.7.6")))
        << titles.join(" | ").toStdString();
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(ProgramStart, EscClosesTheMainWindowAndEndsTheProgram) {
    m_program.setArguments({makeBase("a.dat", QString())});
    m_program.start();
    ASSERT_TRUE(m_program.waitForStarted(5000));
    ASSERT_TRUE(waitForTitle(QStringLiteral("Vaultrix v2.7.6"), 20000)
                    .contains(QStringLiteral("Vaultrix v2.7.6")));

    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    ASSERT_TRUE(display);
    vaultrix::platform::X11SyntheticInput keyboard(display.get());
    // Without a window manager nothing gives a main window the focus: a click does, on the
    // account list near the window's left edge.
    const std::optional<QPoint> onList =
        pointInWindow(display.get(), QStringLiteral("Vaultrix v2.7.6"), QPoint(40, 150));
    ASSERT_TRUE(onList);
    keyboard.clickAt(*onList);
    XFlush(display.get());
    ASSERT_TRUE(waitForFocus(display.get(), QStringLiteral("Vaultrix v2.7.6"), 20000));
    keyboard.sendKey(Qt::Key_Escape, vaultrix::platform::KeyAction::Press);
    keyboard.sendKey(Qt::Key_Escape, vaultrix::platform::KeyAction::Release);
    XFlush(display.get());
    m_program.waitForFinished(20000);
    EXPECT_EQ(m_program.state(), QProcess::NotRunning);
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0);
}

}  // namespace
