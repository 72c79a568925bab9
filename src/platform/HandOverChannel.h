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

// Offers one secret to the process it is meant for, then stops listening. Anyone else of the same
// user who finds the socket first is turned away and the offer stands.
class HandOverServer : public QObject {
    Q_OBJECT
public:
    explicit HandOverServer(QObject* parent = nullptr);
    ~HandOverServer() override;

    // Starts listening; the returned name goes on the new process's command line. Empty when no
    // socket could be made. Nobody is served until `handTo` names the process.
    QString offer(const QByteArray& secret);
    // The process the secret is for, known once it was started: the kernel's word on who is at
    // the other end of a connection decides, not who came first.
    void handTo(qint64 processId);

signals:
    // The secret was read by a process of the same user.
    void handedOver();

private:
    void serveNext();

    QLocalServer m_server;
    QByteArray m_secret;
    qint64 m_receiver = 0;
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
