#pragma once

#include <QIcon>
#include <QString>
#include <functional>

class QMenu;

namespace vaultrix::platform {

enum class TrayClick { Left, Right };

// The program's icon in the desktop's notification area (a StatusNotifierItem host or an
// XEmbed tray, whichever the desktop offers).
class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    // Whether a notification area exists right now; a desktop may have none, or its host may
    // be restarting.
    virtual bool isAvailable() const = 0;
    // Puts the icon into the notification area; false when there is none.
    virtual bool show(const QIcon& icon, const QString& tip) = 0;
    virtual void update(const QIcon& icon, const QString& tip) = 0;
    virtual void hide() = 0;
    // The menu the right button opens; the caller keeps it.
    virtual void setMenu(QMenu* menu) = 0;
    // Called for each click on the icon.
    virtual void setClickHandler(std::function<void(TrayClick)> handler) = 0;
};

}  // namespace vaultrix::platform
