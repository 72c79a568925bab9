#include <gtest/gtest.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QThread>

#include "platform/HandOverChannel.h"

namespace vaultrix::platform {
namespace {

// The offering side needs a running event loop while the receiving side blocks, as two
// processes would: the server lives in a thread of its own.
class OfferingThread {
public:
    explicit OfferingThread(const QByteArray& secret) {
        m_thread.start();
        m_server = new HandOverServer;
        m_server->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_server, &QObject::deleteLater);
        QMetaObject::invokeMethod(
            m_server, [this, secret] { m_name = m_server->offer(secret); },
            Qt::BlockingQueuedConnection);
    }
    ~OfferingThread() {
        m_thread.quit();
        m_thread.wait();
    }
    QString name() const { return m_name; }
    HandOverServer* server() const { return m_server; }
    void handTo(qint64 processId) {
        QMetaObject::invokeMethod(
            m_server, [this, processId] { m_server->handTo(processId); },
            Qt::BlockingQueuedConnection);
    }

private:
    QThread m_thread;
    HandOverServer* m_server = nullptr;
    QString m_name;
};

TEST(HandOverChannel, DeliversTheSecretOnceWithTheOfferingProcess) {
    const QByteArray secret("\x01pass word\xff", 11);
    OfferingThread offering(secret);
    ASSERT_TRUE(isHandOverName(offering.name())) << offering.name().toStdString();
    QSignalSpy handedOver(offering.server(), &HandOverServer::handedOver);
    offering.handTo(getpid());

    const std::optional<HandOverReceipt> receipt = receiveHandOver(offering.name());
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->secret, secret);
    EXPECT_EQ(receipt->offeringProcess, qint64(getpid()));
    EXPECT_TRUE(handedOver.count() == 1 || handedOver.wait(2000));

    // A second reader finds nothing: the offer is gone.
    EXPECT_FALSE(receiveHandOver(offering.name(), 500));
}

// Another process of the same user that finds the socket first, before or after the receiver is
// known, gets nothing, and the process the secret is for still gets it.
TEST(HandOverChannel, OnlyTheProcessItIsForReceivesTheSecret) {
    const QByteArray secret("master password");
    OfferingThread offering(secret);
    const std::optional<HandOverReceipt> early = receiveHandOver(offering.name(), 500);
    EXPECT_TRUE(!early || early->secret.isEmpty());
    offering.handTo(qint64(getppid()));
    const std::optional<HandOverReceipt> impostor = receiveHandOver(offering.name(), 500);
    EXPECT_TRUE(!impostor || impostor->secret.isEmpty());

    offering.handTo(getpid());
    const std::optional<HandOverReceipt> receipt = receiveHandOver(offering.name());
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->secret, secret);
}

TEST(HandOverChannel, RefusesNamesItDidNotMake) {
    // A name from a command line must not lead to a socket anywhere else.
    const QString refused[] = {
        QString(),
        QStringLiteral("/tmp/some-socket"),
        QStringLiteral("../vaultrix-handover-00112233445566778899aabbccddeeff"),
        QStringLiteral("vaultrix-handover-00112233445566778899AABBCCDDEEFF"),
        QStringLiteral("vaultrix-handover-0011"),
    };
    for (const QString& name : refused) {
        EXPECT_FALSE(isHandOverName(name)) << name.toStdString();
        EXPECT_FALSE(receiveHandOver(name, 200)) << name.toStdString();
    }
}

TEST(HandOverChannel, NoPreviousInstanceGivesNothing) {
    EXPECT_FALSE(
        receiveHandOver(QStringLiteral("vaultrix-handover-00112233445566778899aabbccddeeff"), 300));
}

}  // namespace
}  // namespace vaultrix::platform
