#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <functional>
#include <map>
#include <optional>

namespace vaultrix::test {

// A D-Bus daemon of the test's own, started as its child and killed with it, so that the
// services a test fakes never meet the machine's real ones.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    // Empty when the daemon could not be started.
    QString address() const { return m_address; }
    // A new connection to this bus under a name unique in the process.
    QDBusConnection connect(const QString& name);

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

// A service that answers calls on its object paths from a table of handlers and records every
// call as "interface.member(arguments)". Its calls are handled in a thread of its own, so that a
// blocking call from the test's thread gets its answer.
class FakeBusService : public QDBusVirtualObject {
public:
    // Gets the call, returns the reply's arguments; an error reply when it returns nothing.
    using Handler = std::function<std::optional<QVariantList>(const QDBusMessage&)>;

    FakeBusService();
    ~FakeBusService() override;

    // Handles `member` of `interface` on every path below the registered one.
    void on(const QString& interface, const QString& member, Handler handler);
    // Owns `serviceName` on the bus and answers on `path` and below.
    bool serve(QDBusConnection& bus, const QString& serviceName, const QString& path);
    QStringList calls() const;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QThread m_thread;
    mutable QMutex m_mutex;
    std::map<QString, Handler> m_handlers;
    QStringList m_calls;
};

}  // namespace vaultrix::test
