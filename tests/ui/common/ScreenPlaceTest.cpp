/*
 * Checks placedInside, which returns the top-left corner of a window frame moved the least
 * distance needed to fit inside the available area.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "ui/common/ScreenPlace.h"

using vaultrix::ui::placedInside;

TEST(ScreenPlace, AWindowIsMovedInsideTheAvailableAreaAsLittleAsPossible) {
    // A 1024 by 768 screen with a 30-pixel panel at the top.
    const QRect available(0, 30, 1024, 738);
    const struct {
        const char* name;
        QRect frame;
        QPoint placed;
    } cases[] = {
        {"inside stays", QRect(100, 100, 260, 92), QPoint(100, 100)},
        {"above the top, as the search window over a main window at the top",
         QRect(300, 4, 260, 92), QPoint(300, 30)},
        {"off the left", QRect(-50, 200, 260, 92), QPoint(0, 200)},
        {"off the right and the bottom", QRect(900, 700, 260, 92), QPoint(764, 676)},
        {"larger than the area keeps its corner inside", QRect(-10, -10, 2000, 1000),
         QPoint(0, 30)},
    };
    // Off the right and bottom: 900 + 260 = 1160 passes 1024, so x becomes 1024 - 260 = 764; 700 +
    // 92 = 792 passes 30 + 738 = 768, so y becomes 768 - 92 = 676. A frame larger than the area
    // keeps its corner at the area's corner (0, 30).
    for (const auto& c : cases) EXPECT_EQ(placedInside(c.frame, available), c.placed) << c.name;
}
