#pragma once

#include <QDBusConnection>
#include <QObject>

#include "platform/SessionWatch.h"

namespace vaultrix::platform {

// Listens to logind on the system bus (this session's Lock, the manager's PrepareForSleep) and
// to the screen saver on the session bus (ActiveChanged).
class DBusSessionWatch final : public QObject, public SessionWatch {
    Q_OBJECT
public:
    // Either bus may be disconnected; the watch then sees what the other one offers. Tests pass
    // private buses.
    DBusSessionWatch(const QDBusConnection& systemBus, const QDBusConnection& sessionBus);

    bool canWatch() const override { return m_watching; }
    void setLeavingHandler(std::function<void()> handler) override;

private slots:
    void sessionLocked();
    void sleepPrepared(bool starting);
    void screenSaverChanged(bool active);

private:
    // This process's session, asked of logind; empty when it does not know it.
    QString ownSessionPath(QDBusConnection& systemBus) const;
    void leaving();

    bool m_watching = false;
    std::function<void()> m_handler;
};

}  // namespace vaultrix::platform
