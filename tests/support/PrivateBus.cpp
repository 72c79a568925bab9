/*
 * Runs a private dbus-daemon and fakes services on it. PrivateBus starts the daemon, reads the
 * address it prints and hands out named connections, which it drops before killing the daemon.
 * FakeBusService lives in its own thread: serve registers it there, and each call is logged and
 * then answered by the handler stored for its interface and member, or refused.
 */
#include "PrivateBus.h"

#include <QMutexLocker>
#include <QStandardPaths>

namespace vaultrix::test {

PrivateBus::PrivateBus() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) return;
    m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(5000)) return;
    // --print-address=1 writes the address to standard output; this waits for one whole line, and
    // if none comes before a read times out, the address read below is empty.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    // Connections are dropped while the daemon still runs, before it is killed.
    for (const QString& name : m_connections) QDBusConnection::disconnectFromBus(name);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

QDBusConnection PrivateBus::connect(const QString& name) {
    // Appending this object's address in hex keeps equal names given to different PrivateBus
    // objects apart.
    const QString unique = name + QString::number(quintptr(this), 16);
    m_connections << unique;
    return QDBusConnection::connectToBus(m_address, unique);
}

FakeBusService::FakeBusService() {
    moveToThread(&m_thread);
    m_thread.start();
}

FakeBusService::~FakeBusService() {
    m_thread.quit();
    m_thread.wait();
}

void FakeBusService::on(const QString& interface, const QString& member, Handler handler) {
    QMutexLocker lock(&m_mutex);
    // A second handler for the same interface and member replaces the first.
    m_handlers[interface + u'.' + member] = std::move(handler);
}

bool FakeBusService::serve(QDBusConnection& bus, const QString& serviceName, const QString& path) {
    // Registering makes helper objects owned by this one, which must be made in its thread.
    bool registered = false;
    // Blocks until the lambda has run in m_thread, which is why capturing locals by reference
    // holds; calling serve from m_thread itself would deadlock.
    QMetaObject::invokeMethod(
        this,
        [&] {
            registered = bus.registerVirtualObject(path, this, QDBusConnection::SubPath) &&
                         bus.registerService(serviceName);
        },
        Qt::BlockingQueuedConnection);
    return registered;
}

QStringList FakeBusService::calls() const {
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QString FakeBusService::introspect(const QString&) const { return {}; }

bool FakeBusService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    const QString name = message.interface() + u'.' + message.member();
    QStringList arguments;
    for (const QVariant& argument : message.arguments()) {
        arguments << (argument.metaType() == QMetaType::fromType<QStringList>()
                          ? argument.toStringList().join(u',')
                          : argument.toString());
    }
    Handler handler;
    {
        QMutexLocker lock(&m_mutex);
        m_calls << name + u'(' + arguments.join(QStringLiteral(", ")) + u')';
        const auto found = m_handlers.find(name);
        // The handler is copied out so that it runs without the mutex held.
        if (found != m_handlers.end()) handler = found->second;
    }
    // No handler, or a handler that returns nothing, gives a Failed error reply.
    const std::optional<QVariantList> reply = handler ? handler(message) : std::nullopt;
    connection.send(reply
                        ? message.createReply(*reply)
                        : message.createErrorReply(QDBusError::Failed, QStringLiteral("refused")));
    return true;
}

}  // namespace vaultrix::test
