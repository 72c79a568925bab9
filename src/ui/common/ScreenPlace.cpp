/*
 * Clamps a window's outer frame into its screen's usable area and moves it there.
 */
#include "ui/common/ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vaultrix::ui {

QPoint placedInside(const QRect& frame, const QRect& available) {
    // right()+1 is one past the area: with 0..1919 and a 300-wide frame at x 1800, min gives 1620;
    // the outer max wins for frames wider than the area.
    const int left =
        std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    const int top =
        std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    return {left, top};
}

void keepOnScreen(QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = window->screen();
    if (!screen) return;
    const QPoint corner = placedInside(frame, screen->availableGeometry());
    // The frame may be wider than the window's own rectangle, which move() places.
    window->move(window->pos() + (corner - frame.topLeft()));
}

}  // namespace vaultrix::ui
