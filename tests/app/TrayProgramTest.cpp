#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <set>

#include "PrivateBus.h"
#include "ReadOnlyFolder.h"
#include "TempFiles.h"

// Last: they bring in Xlib, whose macros clash with Qt's and GoogleTest's names.
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "ProgramOnX.h"

// The real program in the notification area of a real tray host (trayer, an XEmbed tray) on the
// test's own X server, with D-Bus buses of the test's own: minimising, restoring, the hotkey, the
// idle lock and the desktop's lock, each seen from outside as a person would.
namespace {

namespace storage = vaultrix::storage;
using namespace vaultrix::test;

const QString kPasswordTitle = QStringLiteral("Vaultrix");
const QString kPassword = QStringLiteral("pw");
const QString kOwnSession = QStringLiteral("/org/freedesktop/login1/session/_1");

QString windowClass(Display* display, Window window) {
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint)) return {};
    const QString name = QString::fromLatin1(hint.res_name);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

qint64 windowProcess(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    qint64 pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && count == 1) {
        pid = qint64(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return pid;
}

// Every viewable window below `window`, titled or not.
void allWindows(Display* display, Window window, QList<Window>& found) {
    forEachViewableWindow(display, window, [&](Window shown) { found << shown; });
}

class TrayProgram : public ProgramOnX {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramOnX::SetUp());
        if (IsSkipped()) return;
        if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
            GTEST_SKIP() << "needs trayer";
        ASSERT_FALSE(m_systemBus.address().isEmpty()) << "dbus-daemon could not be started";
        ASSERT_FALSE(m_sessionBus.address().isEmpty());
        m_login1.on(QStringLiteral("org.freedesktop.login1.Manager"), "GetSessionByPID",
                    [](const QDBusMessage&) {
                        return QVariantList{QVariant::fromValue(QDBusObjectPath(kOwnSession))};
                    });
        m_login1Bus = m_systemBus.connect("login1");
        ASSERT_TRUE(
            m_login1.serve(m_login1Bus, "org.freedesktop.login1", "/org/freedesktop/login1"));

        // The tray of an earlier test lets go of the notification area a moment after it ends.
        ASSERT_TRUE(eventually([&] { return trayOwner() == None; }));
        m_tray.start(QStringLiteral("trayer"),
                     {QStringLiteral("--expand"), QStringLiteral("true")});
        ASSERT_TRUE(m_tray.waitForStarted(5000));
        ASSERT_TRUE(eventually([&] { return trayOwner() != None; }))
            << "trayer did not take the notification area";

        QProcessEnvironment environment = m_program.processEnvironment();
        // The program and every process it starts talk only to the test's buses.
        environment.insert("DBUS_SYSTEM_BUS_ADDRESS", m_systemBus.address());
        environment.insert("DBUS_SESSION_BUS_ADDRESS", m_sessionBus.address());
        m_program.setProcessEnvironment(environment);
        // The processes it starts inherit its output: a pipe closed once it ended would end
        // them at their first warning.
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    }

    void TearDown() override {
        // The restarted processes are no children of the test: they are found by their windows.
        if (m_display) {
            for (const qint64 pid : programProcesses())
                QProcess::execute("kill", {QString::number(pid)});
            eventually([&] { return programProcesses().empty(); }, 5000);
        }
        ProgramOnX::TearDown();
        if (m_tray.state() != QProcess::NotRunning) {
            m_tray.kill();
            m_tray.waitForFinished(5000);
        }
    }

    Window trayOwner() {
        XSync(m_display.get(), False);
        return XGetSelectionOwner(m_display.get(),
                                  XInternAtom(m_display.get(), "_NET_SYSTEM_TRAY_S0", False));
    }

    // A base with the `stored` settings at `name` below the test's folder, whose folders exist.
    QString makeBase(const SlotValues& stored, const QString& name = QStringLiteral("base.dat"),
                     const QString& password = kPassword) {
        const QString path = m_home.path() + QLatin1Char('/') + name;
        EXPECT_TRUE(writeBase(path, {.password = password,
                                     .settings = stored,
                                     .appFolder = m_home.path() + QLatin1Char('/')}));
        return path;
    }

    // The icon's window, docked into the tray: a small window of the program without a title.
    std::optional<Window> trayIconWindow() {
        QList<Window> windows;
        allWindows(m_display.get(), DefaultRootWindow(m_display.get()), windows);
        for (const Window window : windows) {
            XWindowAttributes attributes;
            XGetWindowAttributes(m_display.get(), window, &attributes);
            if (windowClass(m_display.get(), window) == QStringLiteral("vaultrix") &&
                windowTitle(m_display.get(), window) != kMainTitle && attributes.width <= 64 &&
                attributes.height <= 64) {
                return window;
            }
        }
        return std::nullopt;
    }

    // Whether a list of the program's pops up over its windows (a completion list, a menu):
    // such a window bypasses the window manager.
    bool popUpListShown() {
        QList<Window> windows;
        allWindows(m_display.get(), DefaultRootWindow(m_display.get()), windows);
        for (const Window window : windows) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_display.get(), window, &attributes) &&
                attributes.override_redirect &&
                windowClass(m_display.get(), window) == QStringLiteral("vaultrix")) {
                return true;
            }
        }
        return false;
    }

    std::set<qint64> programProcesses() {
        std::set<qint64> found;
        QList<Window> windows;
        allWindows(m_display.get(), DefaultRootWindow(m_display.get()), windows);
        for (const Window window : windows) {
            if (windowClass(m_display.get(), window) != QStringLiteral("vaultrix")) continue;
            if (const qint64 pid = windowProcess(m_display.get(), window)) found.insert(pid);
        }
        return found;
    }

    // Starts the program on `base` with its password and waits for the main window, captioned
    // `title`.
    void startOnBase(const QString& base, const QString& title = kMainTitle) {
        ASSERT_NO_FATAL_FAILURE(launch({QStringLiteral("-p:") + kPassword, base}));
        ASSERT_TRUE(eventually([&] { return titleShown(title); }))
            << waitForTitle(title, 0).join(" | ").toStdString();
    }

    void clickTrayIcon() {
        const std::optional<Window> icon = trayIconWindow();
        ASSERT_TRUE(icon);
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(m_display.get(), *icon, DefaultRootWindow(m_display.get()), 4, 4, &x,
                              &y, &child);
        XTestFakeMotionEvent(m_display.get(), -1, x, y, CurrentTime);
        XTestFakeButtonEvent(m_display.get(), 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display.get(), 1, False, CurrentTime);
        XFlush(m_display.get());
    }

    void pressHotkey() {
        Display* display = m_display.get();
        const KeyCode keys[] = {XKeysymToKeycode(display, XK_Control_L),
                                XKeysymToKeycode(display, XK_Shift_L),
                                XKeysymToKeycode(display, XK_f)};
        for (const KeyCode key : keys) XTestFakeKeyEvent(display, key, True, CurrentTime);
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
            XTestFakeKeyEvent(display, *key, False, CurrentTime);
        }
        XFlush(display);
    }

    PrivateBus m_systemBus;
    PrivateBus m_sessionBus;
    FakeBusService m_login1;
    QDBusConnection m_login1Bus{QString()};
    QProcess m_tray;
};

TEST_F(TrayProgram, ATrayStartShowsOnlyTheIconAndAClickRestoresWithTheHandOver) {
    const QString base = makeBase({{storage::Slot::LockOnMinimise, QStringLiteral("0")}});
    launch({QStringLiteral("-t"), QStringLiteral("-p:") + kPassword, base});
    ASSERT_TRUE(eventually([&] { return trayIconWindow().has_value(); }))
        << "no icon docked into the tray";
    EXPECT_FALSE(titleShown(kMainTitle));

    // The process holding the password refuses core dumps.
    QFile limits(QStringLiteral("/proc/%1/limits").arg(m_program.processId()));
    ASSERT_TRUE(limits.open(QIODevice::ReadOnly));
    EXPECT_TRUE(limits.readAll().simplified().contains("Max core file size 0 0 bytes"));

    clickTrayIcon();
    ASSERT_TRUE(eventually([&] { return titleShown(kMainTitle); }))
        << "the password was handed over: no window asks for it";
    EXPECT_TRUE(m_program.waitForFinished(20000)) << "the tray process ends after the hand-over";
}

TEST_F(TrayProgram, TheHotkeyMinimisesToTheTrayAndRestores) {
    const QString base = makeBase({{storage::Slot::Hotkey, QStringLiteral("3+70")},
                                   {storage::Slot::MinimiseToTray, QStringLiteral("1")},
                                   {storage::Slot::LockOnMinimise, QStringLiteral("1")}});
    launch({QStringLiteral("-p:") + kPassword, base});
    ASSERT_TRUE(eventually([&] { return titleShown(kMainTitle); }));

    pressHotkey();
    ASSERT_TRUE(eventually([&] { return trayIconWindow().has_value(); }));
    EXPECT_TRUE(m_program.waitForFinished(20000)) << "locking on minimise ends the old process";
    EXPECT_FALSE(titleShown(kMainTitle));

    // The new process takes the hotkey of the base before it shows its icon: with the icon in the
    // tray, one press reaches it.
    pressHotkey();
    ASSERT_TRUE(eventually([&] { return titleShown(kPasswordTitle); }))
        << "restored into the master password window: the tray process knew no password";
}

TEST_F(TrayProgram, IdleTimeLocksAndTheRestoredProgramAsksForThePassword) {
    const QString base = makeBase({{storage::Slot::LockIdleSeconds, QStringLiteral("2")}});
    launch({QStringLiteral("-p:") + kPassword, base});
    ASSERT_TRUE(eventually([&] { return titleShown(kMainTitle); }));
    // Nobody moves the pointer.
    EXPECT_TRUE(m_program.waitForFinished(20000));
    ASSERT_TRUE(eventually([&] { return trayIconWindow().has_value(); }));
    clickTrayIcon();
    ASSERT_TRUE(eventually([&] { return titleShown(kPasswordTitle); }));
    EXPECT_FALSE(titleShown(kMainTitle));
}

TEST_F(TrayProgram, LockingTheDesktopLocksTheBase) {
    const QString base = makeBase({});
    launch({QStringLiteral("-p:") + kPassword, base});
    ASSERT_TRUE(eventually([&] { return titleShown(kMainTitle); }));
    m_login1Bus.send(QDBusMessage::createSignal(
        kOwnSession, QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Lock")));
    EXPECT_TRUE(m_program.waitForFinished(20000));
    EXPECT_TRUE(eventually([&] { return trayIconWindow().has_value(); }));
    EXPECT_FALSE(titleShown(kMainTitle));
}

// Reads one D-Bus property; an invalid value when there is none.
QVariant busProperty(QDBusConnection& bus, const QString& service, const QString& path,
                     const QString& interface, const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << name;
    const QDBusMessage reply = bus.call(get, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

// The labels of a dbusmenu layout, depth first, as a StatusNotifierItem host shows them.
void menuLabels(const QDBusArgument& item, QStringList& labels) {
    int id = 0;
    QVariantMap properties;
    item.beginStructure();
    item >> id >> properties;
    if (properties.contains(QStringLiteral("label")))
        labels << properties.value(QStringLiteral("label")).toString();
    item.beginArray();
    while (!item.atEnd()) {
        QDBusVariant child;
        item >> child;
        menuLabels(child.variant().value<QDBusArgument>(), labels);
    }
    item.endArray();
    item.endStructure();
}

// The notification area of desktops that host StatusNotifierItems (Plasma, and GNOME through its
// extension): a watcher and a host (gtk-sni-tray-standalone) on the test's session bus. Qt puts
// the icon there instead of docking it into the XEmbed tray; what a host does on a click, it
// does here through D-Bus.
TEST_F(TrayProgram, AStatusNotifierTrayShowsTheIconItsMenuAndAClickRestores) {
    for (const char* tool : {"status-notifier-watcher", "gtk-sni-tray-standalone"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << "needs " << tool;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_sessionBus.address());
    QProcess watcher;
    QProcess host;
    for (QProcess* process : {&watcher, &host}) process->setProcessEnvironment(environment);
    watcher.start(QStringLiteral("status-notifier-watcher"), {});
    ASSERT_TRUE(watcher.waitForStarted(5000));
    QDBusConnection bus = m_sessionBus.connect(QStringLiteral("sni-probe"));
    const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
    const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
    ASSERT_TRUE(eventually([&] {
        return busProperty(bus, watcherName, watcherPath, watcherName,
                           QStringLiteral("ProtocolVersion"))
            .isValid();
    })) << "the watcher did not come up";
    host.start(QStringLiteral("gtk-sni-tray-standalone"), {});
    ASSERT_TRUE(host.waitForStarted(5000));
    ASSERT_TRUE(eventually([&] {
        return busProperty(bus, watcherName, watcherPath, watcherName,
                           QStringLiteral("IsStatusNotifierHostRegistered"))
            .toBool();
    })) << "the host did not register";

    const QString base = makeBase({{storage::Slot::LockOnMinimise, QStringLiteral("0")}});
    launch({QStringLiteral("-t"), QStringLiteral("-p:") + kPassword, base});
    QString item;
    ASSERT_TRUE(eventually([&] {
        const QStringList items = busProperty(bus, watcherName, watcherPath, watcherName,
                                              QStringLiteral("RegisteredStatusNotifierItems"))
                                      .toStringList();
        item = items.value(0);
        return !item.isEmpty();
    })) << "no item registered with the watcher";
    // "service/path", or the service alone for the usual path.
    const qsizetype slash = item.indexOf(u'/');
    const QString service = slash < 0 ? item : item.left(slash);
    const QString path = slash < 0 ? QStringLiteral("/StatusNotifierItem") : item.mid(slash);
    const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");
    EXPECT_EQ(busProperty(bus, service, path, itemInterface, QStringLiteral("Title")).toString(),
              QStringLiteral("Vaultrix"));
    EXPECT_EQ(busProperty(bus, service, path, itemInterface, QStringLiteral("Id")).toString(),
              QStringLiteral("Vaultrix"));
    EXPECT_FALSE(trayIconWindow().has_value()) << "docked into the XEmbed tray as well";

    const QDBusObjectPath menu =
        busProperty(bus, service, path, itemInterface, QStringLiteral("Menu"))
            .value<QDBusObjectPath>();
    ASSERT_FALSE(menu.path().isEmpty());
    QDBusMessage layout = QDBusMessage::createMethodCall(service, menu.path(),
                                                         QStringLiteral("com.canonical.dbusmenu"),
                                                         QStringLiteral("GetLayout"));
    layout << 0 << -1 << QStringList();
    const QDBusMessage reply = bus.call(layout, QDBus::Block, 5000);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    ASSERT_EQ(reply.arguments().size(), 2);
    QStringList labels;
    menuLabels(reply.arguments().at(1).value<QDBusArgument>(), labels);
    for (const QString& entry :
         {QStringLiteral("Vaultrix"), QStringLiteral("Генератор паролей"), QStringLiteral("Выход")})
        EXPECT_TRUE(labels.contains(entry)) << labels.join(u'|').toStdString();

    QDBusMessage activate =
        QDBusMessage::createMethodCall(service, path, itemInterface, QStringLiteral("Activate"));
    activate << 10 << 10;
    bus.call(activate, QDBus::Block, 5000);
    ASSERT_TRUE(eventually([&] { return titleShown(kMainTitle); }))
        << "a click on the item restored no main window";
    EXPECT_TRUE(m_program.waitForFinished(20000)) << "the tray process ends after the hand-over";

    for (QProcess* process : {&host, &watcher}) {
        process->kill();
        process->waitForFinished(5000);
    }
}

// A base whose folder cannot be written loses nothing when nothing was changed: its hotkey takes
// it to the notification area, and the idle time locks it, as any other base.
TEST_F(TrayProgram, AReadOnlyBaseGoesToTheTrayByItsHotkey) {
    const QString base = makeBase({{storage::Slot::Hotkey, QStringLiteral("3+70")},
                                   {storage::Slot::MinimiseToTray, QStringLiteral("1")},
                                   {storage::Slot::LockOnMinimise, QStringLiteral("1")}},
                                  QStringLiteral("ro/base.dat"));
    const QByteArray before = readFile(base);
    ReadOnlyFolder readOnly(QFileInfo(base).path());
    ASSERT_TRUE(readOnly.holds());
    ASSERT_NO_FATAL_FAILURE(startOnBase(base, storage::windowCaption(true)));

    pressHotkey();
    ASSERT_TRUE(eventually([&] { return trayIconWindow().has_value(); }))
        << waitForTitle(QString(), 0).join(" | ").toStdString();
    EXPECT_TRUE(m_program.waitForFinished(20000)) << "locking on minimise ends the old process";
    EXPECT_EQ(readFile(base), before);
}

TEST_F(TrayProgram, IdleTimeLocksAReadOnlyBase) {
    const QString base =
        makeBase({{storage::Slot::LockIdleSeconds, QStringLiteral("2")}}, "ro/base.dat");
    const QByteArray before = readFile(base);
    ReadOnlyFolder readOnly(QFileInfo(base).path());
    ASSERT_TRUE(readOnly.holds());
    ASSERT_NO_FATAL_FAILURE(startOnBase(base, storage::windowCaption(true)));
    // Nobody moves the pointer.
    EXPECT_TRUE(m_program.waitForFinished(20000))
        << waitForTitle(QString(), 0).join(" | ").toStdString();
    ASSERT_TRUE(eventually([&] { return trayIconWindow().has_value(); }));
    clickTrayIcon();
    ASSERT_TRUE(eventually([&] { return titleShown(kPasswordTitle); }));
    EXPECT_EQ(readFile(base), before);
}

// The padlock locks a base whose folder cannot be written even when a change is lost: the base is
// locked, and the old process, without the password, says what was lost before it ends. Such a
// base is captioned " (RO-mode!)" from the start.
TEST_F(TrayProgram, ThePadlockLocksAReadOnlyBaseAndTellsWhatWasLost) {
    const QString base = makeBase({}, QStringLiteral("ro/base.dat"));
    const QByteArray before = readFile(base);
    ReadOnlyFolder readOnly(QFileInfo(base).path());
    ASSERT_TRUE(readOnly.holds());
    ASSERT_NO_FATAL_FAILURE(startOnBase(base, storage::windowCaption(true)));
    const QString readOnlyTitle = storage::windowCaption(true);
    ASSERT_NO_FATAL_FAILURE(activateMainWindow(QPoint(40, 150), readOnlyTitle));

    // A section added: the change lives in memory only.
    const QString editor = QStringLiteral("Добавление раздела");
    key(Qt::Key_Insert, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(editor));
    m_input->typeText(QStringLiteral("Bank"));
    key(Qt::Key_Return);
    ASSERT_TRUE(eventually([&] { return !titleShown(editor); }));

    // The padlock, the first button of the toolbar, in the fixed-size client area at the bottom
    // of the window.
    ASSERT_NO_FATAL_FAILURE(activateMainWindow(QPoint(40, 150), readOnlyTitle));
    ASSERT_TRUE(windowHeight(m_display.get(), readOnlyTitle));
    clickOnClient(QPoint(320, 30), readOnlyTitle);

    ASSERT_TRUE(eventually([&] { return trayIconWindow().has_value(); }))
        << waitForTitle(QString(), 0).join(" | ").toStdString();
    EXPECT_FALSE(titleShown(readOnlyTitle));
    // The report, answered with Enter, ends the old process.
    ASSERT_NO_FATAL_FAILURE(focusOn(kPasswordTitle));
    key(Qt::Key_Return);
    EXPECT_TRUE(m_program.waitForFinished(20000));
    EXPECT_EQ(readFile(base), before);

    clickTrayIcon();
    ASSERT_TRUE(eventually([&] { return titleShown(kPasswordTitle); }))
        << "the locked process asks for the password";
}

// A base the person opens with "Файл → Открыть" shows its window, even when its settings send a
// minimised window to the notification area.
TEST_F(TrayProgram, ABaseOpenedFromTheFileMenuShowsItsWindow) {
    const QString first = makeBase({});
    const QString second = makeBase({{storage::Slot::MinimiseToTray, QStringLiteral("1")}},
                                    QStringLiteral("other/second.dat"), QString());
    ASSERT_NO_FATAL_FAILURE(startOnBase(first));
    ASSERT_NO_FATAL_FAILURE(activateMainWindow(QPoint(40, 150)));

    key(Qt::Key_O, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Открыть базу")));
    m_input->typeText(second);
    // The name box offers the file it names in a completion list, which would take the Enter
    // meant for the dialog; Escape closes the list alone.
    ASSERT_TRUE(eventually([&] { return popUpListShown(); })) << "no completion list";
    key(Qt::Key_Escape);
    ASSERT_TRUE(eventually([&] { return !popUpListShown(); }));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntilGone(QStringLiteral("Открыть базу")));
    EXPECT_TRUE(m_program.waitForFinished(20000)) << "the old process ends";

    // The new process shows the second base's window and stays so; no icon takes its place.
    ASSERT_TRUE(eventually([&] { return titleShown(kMainTitle); }))
        << waitForTitle(QString(), 0).join(" | ").toStdString();
    EXPECT_FALSE(eventually([&] { return trayIconWindow().has_value(); }, 2000));
    EXPECT_TRUE(titleShown(kMainTitle));
}

}  // namespace
