#include "platform/QtTrayIcon.h"

namespace vaultrix::platform {

QtTrayIcon::QtTrayIcon() {
    QObject::connect(&m_icon, &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (!m_handler) return;
                         if (reason == QSystemTrayIcon::Trigger) m_handler(TrayClick::Left);
                         if (reason == QSystemTrayIcon::Context) m_handler(TrayClick::Right);
                     });
}

// QSystemTrayIcon::isVisible() says true even where no tray exists; only this is reliable.
bool QtTrayIcon::isAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool QtTrayIcon::show(const QIcon& icon, const QString& tip) {
    if (!isAvailable()) return false;
    update(icon, tip);
    // Hidden first, so that a tray host that came back gets the icon docked anew.
    m_icon.hide();
    m_icon.show();
    return true;
}

void QtTrayIcon::update(const QIcon& icon, const QString& tip) {
    m_icon.setIcon(icon);
    m_icon.setToolTip(tip);
}

void QtTrayIcon::hide() { m_icon.hide(); }

void QtTrayIcon::setMenu(QMenu* menu) { m_icon.setContextMenu(menu); }

void QtTrayIcon::setClickHandler(std::function<void(TrayClick)> handler) {
    m_handler = std::move(handler);
}

}  // namespace vaultrix::platform
