/*
 * Finds windows on the X server by title. A depth-first walk over viewable windows collects each
 * titled one. waitForTitle repeats that walk on its own display connection until a title appears
 * or time runs out, and pointInWindow turns an offset inside a titled window into screen
 * coordinates.
 */
#include <QDeadlineTimer>
#include <QThread>
#include <memory>

// Brings Xlib, whose macros clash with Qt's names: it comes after them.
#include "XWindows.h"

namespace vaultrix::test {

QString windowTitle(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QString title;
    // Asks for up to 1024 32-bit units of _NET_WM_NAME as UTF-8, so longer titles come back cut; a
    // window without the property gives an empty title.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    }
    if (data) XFree(data);
    return title;
}

void collectWindows(Display* display, Window window, QList<std::pair<QString, Window>>& found) {
    XWindowAttributes attributes;
    // A window that is not viewable is skipped together with every window below it.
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

QStringList waitForTitle(const QString& wanted, int timeoutMs) {
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) return {};
    const QDeadlineTimer deadline(timeoutMs);
    QStringList titles;
    // The loop runs at least once, so a timeout of 0 makes a single scan; the titles returned are
    // those of the last scan only.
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

std::optional<QPoint> pointInWindow(Display* display, const QString& title, QPoint offset) {
    QList<std::pair<QString, Window>> windows;
    collectWindows(display, DefaultRootWindow(display), windows);
    // The first match in walk order wins, parents before their children.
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

}  // namespace vaultrix::test
