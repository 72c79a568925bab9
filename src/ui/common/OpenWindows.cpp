/*
 * Answers, from the application's list of top-level widgets, whether another window is visible.
 */
#include "ui/common/OpenWindows.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace vaultrix::ui {

bool otherWindowShown(const QWidget* window, const QWidget* besides) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [window, besides](const QWidget* other) {
        const Qt::WindowType type = other->windowType();
        // Popup menus and tooltips are skipped; a null argument simply matches no widget.
        return other != window && other != besides && other->isVisible() && type != Qt::Popup &&
               type != Qt::ToolTip;
    });
}

}  // namespace vaultrix::ui
