#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QTest>

#include "PrivateBus.h"
#include "platform/DBusSessionWatch.h"

using namespace vaultrix::platform;
using vaultrix::test::FakeBusService;
using vaultrix::test::PrivateBus;

namespace {

const QString kLogin1Path = QStringLiteral("/org/freedesktop/login1");
const QString kOwnSession = QStringLiteral("/org/freedesktop/login1/session/_37");
const QString kOtherSession = QStringLiteral("/org/freedesktop/login1/session/_42");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// A login1 and a screen saver on buses of the test's own: the real session is never touched.
class SessionWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_system.address().isEmpty()) << "dbus-daemon could not be started";
        ASSERT_FALSE(m_session.address().isEmpty());
        m_login1.on(kManager, "GetSessionByPID", [](const QDBusMessage&) {
            return QVariantList{QVariant::fromValue(QDBusObjectPath(kOwnSession))};
        });
        m_service = m_system.connect("login1");
        ASSERT_TRUE(m_login1.serve(m_service, "org.freedesktop.login1", kLogin1Path));
        m_watch = std::make_unique<DBusSessionWatch>(m_system.connect("client"),
                                                     m_session.connect("client"));
        m_watch->setLeavingHandler([this] { ++m_leavings; });
    }

    // Emits a signal from the fake service and waits a bounded time for it to arrive.
    int leavingsAfter(QDBusConnection bus, const QString& path, const QString& interface,
                      const QString& member, const QVariantList& arguments) {
        const int before = m_leavings;
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, member);
        signal.setArguments(arguments);
        EXPECT_TRUE(bus.send(signal));
        QElapsedTimer waited;
        waited.start();
        while (m_leavings == before && waited.elapsed() < 1000) QTest::qWait(10);
        return m_leavings - before;
    }

    PrivateBus m_system;
    PrivateBus m_session;
    FakeBusService m_login1;
    QDBusConnection m_service{QString()};
    std::unique_ptr<DBusSessionWatch> m_watch;
    int m_leavings = 0;
};

TEST_F(SessionWatchTest, SeesItsOwnSessionLockSleepAndTheScreenSaver) {
    ASSERT_TRUE(m_watch->canWatch());
    QDBusConnection saverBus = m_session.connect("saver");

    EXPECT_EQ(leavingsAfter(m_service, kOwnSession, kSession, "Lock", {}), 1);
    EXPECT_EQ(leavingsAfter(m_service, kLogin1Path, kManager, "PrepareForSleep", {true}), 1);
    EXPECT_EQ(leavingsAfter(saverBus, kSaverPath, kSaver, "ActiveChanged", {true}), 1);
}

TEST_F(SessionWatchTest, IgnoresOtherSessionsWakingAndTheSaverEnding) {
    QDBusConnection saverBus = m_session.connect("saver");
    EXPECT_EQ(leavingsAfter(m_service, kOtherSession, kSession, "Lock", {}), 0);
    EXPECT_EQ(leavingsAfter(m_service, kLogin1Path, kManager, "PrepareForSleep", {false}), 0);
    EXPECT_EQ(leavingsAfter(saverBus, kSaverPath, kSaver, "ActiveChanged", {false}), 0);
}

TEST(SessionWatchWithoutBuses, SaysItSeesNothing) {
    DBusSessionWatch watch(QDBusConnection(QStringLiteral("none")),
                           QDBusConnection(QStringLiteral("none either")));
    EXPECT_FALSE(watch.canWatch());
}

}  // namespace
