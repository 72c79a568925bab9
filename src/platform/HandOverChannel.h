#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <optional>

// A secret passed from this process to the next instance of the program it starts, never on a
// command line: the new process is told only the name of a local socket, which this user alone
// can reach, and reads the secret from it once. Each side checks through the kernel that the
// other runs as the same user.
namespace vaultrix::platform {

// Offers one secret to the first same-user process that connects, then stops listening.
class HandOverServer : public QObject {
    Q_OBJECT
public:
    explicit HandOverServer(QObject* parent = nullptr);
    ~HandOverServer() override;

    // Starts listening; the returned name goes on the new process's command line. Empty when no
    // socket could be made.
    QString offer(const QByteArray& secret);

signals:
    // The secret was read by a process of the same user.
    void handedOver();

private:
    void serveNext();

    QLocalServer m_server;
    QByteArray m_secret;
};

struct HandOverReceipt {
    QByteArray secret;
    // The process that offered it: the previous instance.
    qint64 offeringProcess = 0;
};

// Whether `name` has the form HandOverServer::offer gives; anything else is refused before it
// can name a socket somewhere else.
bool isHandOverName(const QString& name);

// Reads the secret offered under `name`; nothing when there is no such offer (no previous
// instance), it belongs to another user, or it does not arrive within `timeoutMs`.
std::optional<HandOverReceipt> receiveHandOver(const QString& name, int timeoutMs = 3000);

}  // namespace vaultrix::platform
