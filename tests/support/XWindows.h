#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// Xlib's macros (Status, Bool) clash with Qt's and GoogleTest's names: it comes last.
#include <X11/Xlib.h>

// Looking at the windows of programs a test started on its own X server, as a person would see
// them: by their titles.
namespace vaultrix::test {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

QString windowTitle(Display* display, Window window);

// Every titled window below `window` that is on the screen: a window exists, titled, a moment
// before it is shown, and a click or a key sent then goes elsewhere.
void collectWindows(Display* display, Window window, QList<std::pair<QString, Window>>& found);

// The titles of all windows once one of them is `wanted`, or all titles seen at the deadline.
QStringList waitForTitle(const QString& wanted, int timeoutMs);

// A point inside the window titled `title`, `offset` from its top-left corner, on the screen.
std::optional<QPoint> pointInWindow(Display* display, const QString& title, QPoint offset);

}  // namespace vaultrix::test
