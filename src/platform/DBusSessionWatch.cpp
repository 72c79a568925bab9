#include "platform/DBusSessionWatch.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace vaultrix::platform {

namespace {

const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

}  // namespace

DBusSessionWatch::DBusSessionWatch(const QDBusConnection& systemBus,
                                   const QDBusConnection& sessionBus) {
    QDBusConnection system = systemBus;
    if (system.isConnected()) {
        // Only this session's lock counts: another user locking theirs says nothing of ours.
        const QString session = ownSessionPath(system);
        if (!session.isEmpty()) {
            m_watching |=
                system.connect(kLogin1, session, QStringLiteral("org.freedesktop.login1.Session"),
                               QStringLiteral("Lock"), this, SLOT(sessionLocked()));
        }
        m_watching |=
            system.connect(kLogin1, kManagerPath, kManager, QStringLiteral("PrepareForSleep"), this,
                           SLOT(sleepPrepared(bool)));
    }
    QDBusConnection session = sessionBus;
    if (session.isConnected()) {
        m_watching |=
            session.connect(QString(), QString(), QStringLiteral("org.freedesktop.ScreenSaver"),
                            QStringLiteral("ActiveChanged"), this, SLOT(screenSaverChanged(bool)));
    }
}

QString DBusSessionWatch::ownSessionPath(QDBusConnection& systemBus) const {
    QDBusMessage call = QDBusMessage::createMethodCall(kLogin1, kManagerPath, kManager,
                                                       QStringLiteral("GetSessionByPID"));
    call << quint32(QCoreApplication::applicationPid());
    const QDBusMessage reply = systemBus.call(call, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
}

void DBusSessionWatch::setLeavingHandler(std::function<void()> handler) {
    m_handler = std::move(handler);
}

void DBusSessionWatch::sessionLocked() { leaving(); }

void DBusSessionWatch::sleepPrepared(bool starting) {
    if (starting) leaving();
}

void DBusSessionWatch::screenSaverChanged(bool active) {
    if (active) leaving();
}

void DBusSessionWatch::leaving() {
    if (m_handler) m_handler();
}

}  // namespace vaultrix::platform
