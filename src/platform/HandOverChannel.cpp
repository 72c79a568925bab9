#include "platform/HandOverChannel.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QRegularExpression>

#include "crypto/Hex.h"
#include "crypto/SecureMemory.h"
#include "crypto/SecureRandom.h"

namespace vaultrix::platform {

namespace {

constexpr int kWriteTimeoutMs = 3000;

constexpr char kNamePrefix[] = "vaultrix-handover-";
constexpr int kNameRandomBytes = 16;

// The process at the other end of a connected local socket, when it runs as this user.
std::optional<qint64> sameUserPeer(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) !=
            0 ||
        credentials.uid != getuid()) {
        return std::nullopt;
    }
    return credentials.pid;
}

}  // namespace

// The server is a child so that it follows this object into another thread.
HandOverServer::HandOverServer(QObject* parent) : QObject(parent), m_server(this) {
    // Only the owner may connect to the socket the server creates.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &HandOverServer::serveNext);
}

HandOverServer::~HandOverServer() {
    crypto::secureWipe(m_secret.data(), std::size_t(m_secret.size()));
}

QString HandOverServer::offer(const QByteArray& secret) {
    m_secret = secret;
    unsigned char random[kNameRandomBytes];
    crypto::secureRandomBytes(random, sizeof random);
    const QString name =
        QString::fromLatin1(kNamePrefix) +
        QString::fromStdString(crypto::HexEncode({reinterpret_cast<char*>(random), sizeof random}))
            .toLower();
    return m_server.listen(name) ? name : QString();
}

void HandOverServer::handTo(qint64 processId) {
    m_receiver = processId;
    serveNext();
}

void HandOverServer::serveNext() {
    // Connections wait in the queue until the receiver is known.
    if (m_receiver == 0) return;
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!m_server.isListening() || sameUserPeer(*socket) != m_receiver) {
            socket->abort();
            continue;
        }
        // Once only: a second reader gets nothing, even if it is quick.
        m_server.close();
        socket->write(m_secret);
        // Written out before anyone hears of it: a process that ends on handedOver would
        // otherwise take the unsent secret with it.
        socket->waitForBytesWritten(kWriteTimeoutMs);
        socket->disconnectFromServer();
        crypto::secureWipe(m_secret.data(), std::size_t(m_secret.size()));
        m_secret.clear();
        emit handedOver();
    }
}

bool isHandOverName(const QString& name) {
    static const QRegularExpression form(QStringLiteral("^%1[0-9a-f]{%2}$")
                                             .arg(QLatin1String(kNamePrefix))
                                             .arg(kNameRandomBytes * 2));
    return form.match(name).hasMatch();
}

std::optional<HandOverReceipt> receiveHandOver(const QString& name, int timeoutMs) {
    if (!isHandOverName(name)) return std::nullopt;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) return std::nullopt;
    const std::optional<qint64> peer = sameUserPeer(socket);
    if (!peer) return std::nullopt;
    HandOverReceipt receipt{{}, *peer};
    while (socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(int(deadline.remainingTime()));
        receipt.secret += socket.readAll();
    }
    receipt.secret += socket.readAll();
    if (socket.state() == QLocalSocket::ConnectedState) return std::nullopt;  // never finished
    return receipt;
}

}  // namespace vaultrix::platform
