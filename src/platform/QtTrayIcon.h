#pragma once

#include <QSystemTrayIcon>

#include "platform/TrayIcon.h"

namespace vaultrix::platform {

// The notification-area icon through Qt, which speaks StatusNotifierItem or XEmbed as the
// desktop offers.
class QtTrayIcon final : public TrayIcon {
public:
    QtTrayIcon();

    bool isAvailable() const override;
    bool show(const QIcon& icon, const QString& tip) override;
    void update(const QIcon& icon, const QString& tip) override;
    void hide() override;
    void setMenu(QMenu* menu) override;
    void setClickHandler(std::function<void(TrayClick)> handler) override;

private:
    QSystemTrayIcon m_icon;
    std::function<void(TrayClick)> m_handler;
};

}  // namespace vaultrix::platform
