#pragma once

#include <QObject>
#include <functional>

#include "platform/Platform.h"
#include "storage/SettingsSlots.h"

class QAction;
class QMenu;
class QWidget;

namespace vaultrix::ui {

// The main window's own way to the notification area, for desktops that never tell a window it
// was minimised (Wayland): there the title bar's button only hides the window, and nothing would
// save the base, clear the clipboard or put up the icon. Where minimising is told, the button
// does all of that and the entry stays out of sight. The entry is offered only while a
// notification area exists and the settings send the window there; otherwise it stays visibly
// off and its tooltip tells why.
class MinimiseToTrayCommand final : public QObject {
public:
    // Adds the entry at the end of `menu` of `window`; `minimise` is what minimising the window
    // runs.
    MinimiseToTrayCommand(QWidget* window, QMenu* menu, const storage::SettingsSlots& settings,
                          const platform::Platform& platform, std::function<void()> minimise);

    // Offers the entry as the session, the notification area and the settings allow now.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const storage::SettingsSlots& m_settings;
    const platform::Platform& m_platform;
    QAction* m_action = nullptr;
};

}  // namespace vaultrix::ui
