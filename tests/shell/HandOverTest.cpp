/*
 * Tests passing the master password from a running instance to the one that replaces it. The
 * hand-over text is bound to a process id, and the password is read once over a HandOverServer
 * channel. A name that is no channel yields nothing, and restartArguments builds the new process's
 * command line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QThread>

#include "platform/HandOverChannel.h"
#include "shell/HandOver.h"
#include "storage/BaseFormat.h"

namespace vaultrix::shell {
namespace {

const QString kKey = QString::fromUtf16(storage::kProgramKey);

TEST(HandOver, TextOpensOnlyWithTheSameProcessId) {
    const QString password = QStringLiteral("Пароль: 1 2");
    const QString text = handOverText(password, 4242, kKey);
    EXPECT_FALSE(text.contains(QStringLiteral("1 2")));
    EXPECT_EQ(passwordFromHandOver(text, 4242, kKey), password);
    // A process id that is off by only one already fails to give back the password.
    EXPECT_NE(passwordFromHandOver(text, 4243, kKey), password);
}

TEST(HandOver, TakeOverReadsThePasswordOfferedByThePreviousInstance) {
    // The previous instance offers from its own event loop; here that is another thread.
    QThread previous;
    previous.start();
    auto* server = new platform::HandOverServer;
    server->moveToThread(&previous);
    QString channel;
    QMetaObject::invokeMethod(
        server,
        [&] {
            channel =
                server->offer(handOverText(QStringLiteral("s3cret"), getpid(), kKey).toLatin1());
            // handTo names the process allowed to take the password, here the test's own, which
            // matches the id the text was built with.
            server->handTo(getpid());
        },
        Qt::BlockingQueuedConnection);

    EXPECT_EQ(TakeOverPassword(channel, kKey), QStringLiteral("s3cret"));
    // A second take returns nothing: the offer serves a single reader only.
    EXPECT_TRUE(TakeOverPassword(channel, kKey).isEmpty());

    QMetaObject::invokeMethod(server, &QObject::deleteLater);
    previous.quit();
    previous.wait();
}

TEST(HandOver, NoPreviousInstanceGivesEmptyPassword) {
    EXPECT_TRUE(
        TakeOverPassword(QStringLiteral("vaultrix-handover-not-a-channel"), kKey).isEmpty());
}

TEST(HandOver, RestartArguments) {
    EXPECT_EQ(restartArguments("/b/a b.dat", false), QStringList{"/b/a b.dat"});
    EXPECT_EQ(restartArguments("/b/a.dat", true), (QStringList{"-t", "/b/a.dat"}));
    EXPECT_EQ(restartArguments("/b/a.dat", false, "chan"), (QStringList{"-p2:chan", "/b/a.dat"}));
}

}  // namespace
}  // namespace vaultrix::shell
