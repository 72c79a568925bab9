#include "platform/fake/FakeDesktop.h"

namespace vaultrix::platform {

bool FakeTrayIcon::show(const QIcon& icon, const QString& tip) {
    m_log.add(QStringLiteral("tray.show ") + tip);
    if (!m_available) return false;
    m_shown = true;
    m_icon = icon;
    m_tip = tip;
    return true;
}

void FakeTrayIcon::update(const QIcon& icon, const QString& tip) {
    m_icon = icon;
    m_tip = tip;
}

void FakeTrayIcon::hide() {
    m_log.add(QStringLiteral("tray.hide"));
    m_shown = false;
}

bool FakeHotkeys::registerHotkey(int modifiers, int virtualKey) {
    m_log.add(QStringLiteral("hotkey.register %1+%2").arg(modifiers).arg(virtualKey));
    m_registered = true;
    return true;
}

void FakeHotkeys::unregisterHotkey() {
    if (m_registered) m_log.add(QStringLiteral("hotkey.unregister"));
    m_registered = false;
}

}  // namespace vaultrix::platform
