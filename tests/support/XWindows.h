#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Xlib's macros (Status, Bool) clash with Qt's and GoogleTest's names: it comes last.
#include <X11/Xlib.h>

// Finding the program's windows on a test's own X server by their titles, as a person would
// see them, and waiting for them to appear or to take the keyboard.
namespace vaultrix::test {

// For a program started on the test's X server: everything it keeps per user goes below `home`.
inline QProcessEnvironment ownUserEnvironment(const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("XDG_DATA_HOME", home + "/data");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    return environment;
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

inline QString windowTitle(Display* display, Window window) {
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

// Calls `visit` for `window` and every window below it that is shown.
template <class Visit>
void forEachViewableWindow(Display* display, Window window, const Visit& visit) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return;
    }
    visit(window);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) forEachViewableWindow(display, children[i], visit);
    if (children) XFree(children);
}

// Every titled window below `window` that is on the screen: a window exists, titled, a moment
// before it is shown, and a click or a key sent then goes elsewhere.
inline void collectWindows(Display* display, Window window,
                           QList<std::pair<QString, Window>>& found) {
    forEachViewableWindow(display, window, [&](Window shown) {
        const QString title = windowTitle(display, shown);
        if (!title.isEmpty()) found.append({title, shown});
    });
}

// The titles of all windows once one of them is `wanted`, or all titles seen at the deadline.
inline QStringList waitForTitle(const QString& wanted, int timeoutMs) {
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
inline std::optional<QPoint> pointInWindow(Display* display, const QString& title, QPoint offset) {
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
inline bool isWithin(Display* display, Window window, Window ancestor) {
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
inline bool waitForFocus(Display* display, const QString& title, int timeoutMs) {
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

// Gives the window titled `title` the keyboard as a person would, by clicking `where` inside it
// (`click` sends a click at a point of the screen): without a window manager nothing else does,
// neither when a window appears nor when another one closes. The click waits until the window is
// on the screen, so that one lands; false when the window never showed or never took the keyboard.
template <class Click>
bool activateWindow(Display* display, const QString& title, QPoint where, const Click& click) {
    const QDeadlineTimer deadline(20000);
    std::optional<QPoint> point;
    while (!(point = pointInWindow(display, title, where)) && !deadline.hasExpired()) {
        QThread::msleep(50);
    }
    if (!point) return false;
    click(*point);
    XFlush(display);
    return waitForFocus(display, title, 20000);
}

inline std::optional<int> windowHeight(Display* display, const QString& title) {
    QList<std::pair<QString, Window>> windows;
    collectWindows(display, DefaultRootWindow(display), windows);
    for (const auto& [name, window] : windows) {
        XWindowAttributes attributes;
        if (name == title && XGetWindowAttributes(display, window, &attributes)) {
            return attributes.height;
        }
    }
    return std::nullopt;
}

}  // namespace vaultrix::test
