#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace vaultrix::ui {

// The top-left corner that puts a window of `frame` (its outer rectangle, title bar included)
// wholly inside `available`, moving it as little as possible; a window larger than the area
// keeps its top-left corner inside it.
QPoint placedInside(const QRect& frame, const QRect& available);

// Moves `window` inside the available area of its screen (without the panels): a window placed
// relative to another one, near a screen edge, would otherwise hang off the screen.
void keepOnScreen(QWidget* window);

}  // namespace vaultrix::ui
