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
#include "platform/X11SyntheticInput.h"
#include "storage/NewBase.h"

// Xlib's macros (Status, Bool) clash with Qt's and GoogleTest's names: it comes last.
#include <X11/Xlib.h>

// Starts the real program on an X server of the test's own (xvfb-run) and looks for its windows
// by their titles, as a person would see them.
namespace {

namespace storage = vaultrix::storage;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

QString windowTitle(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    }
    if (data) XFree(data);
    return title;
}

// Every titled window below `window` that is on the screen: a window exists, titled, a moment
// before it is shown, and a click or a key sent then goes elsewhere.
void collectWindows(Display* display, Window window, QList<std::pair<QString, Window>>& found) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return;
    }
    const QString title = windowTitle(display, window);
    if (!title.isEmpty()) found.append({title, window});
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) collectWindows(display, children[i], found);
    if (children) XFree(children);
}

// The titles of all windows once one of them is `wanted`, or all titles seen at the deadline.
QStringList waitForTitle(const QString& wanted, int timeoutMs) {
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) return {};
    const QDeadlineTimer deadline(timeoutMs);
    QStringList titles;
    do {
        QList<std::pair<QString, Window>> windows;
        collectWindows(display.get(), DefaultRootWindow(display.get()), windows);
        titles.clear();
        for (const auto& [title, window] : windows) titles << title;
        if (titles.contains(wanted)) break;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return titles;
}

// A point inside the window titled `title`, `offset` from its top-left corner, on the screen.
std::optional<QPoint> pointInWindow(Display* display, const QString& title, QPoint offset) {
    QList<std::pair<QString, Window>> windows;
    collectWindows(display, DefaultRootWindow(display), windows);
    for (const auto& [name, window] : windows) {
        if (name != title) continue;
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), offset.x(), offset.y(),
                              &x, &y, &child);
        return QPoint(x, y);
    }
    return std::nullopt;
}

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
    const QString main = QStringLiteral("Vaultrix v2.7.6");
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
