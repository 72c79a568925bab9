#pragma once

#include <QPoint>
#include <QSize>

// Window places as the settings keep them: in twips, so that bases stay interchangeable between
// builds.
namespace vaultrix::ui {

// At 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// A stored top-left corner is taken only when the window then keeps at least 3200 by 3100 twips
// of itself on a screen of `screenTwips`; a window pushed off the screen could not be reached.
inline bool storedPlaceFits(QPoint corner, QSize screenTwips) {
    return corner.x() > 0 && corner.x() < screenTwips.width() - 3200 && corner.y() > 0 &&
           corner.y() < screenTwips.height() - 3100;
}

}  // namespace vaultrix::ui
