#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusObjectPath>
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

struct Signal {
    QString path;
    QString interface;
    QString member;
    QVariantList arguments;

    QDBusMessage message() const {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, member);
        signal.setArguments(arguments);
        return signal;
    }
};

const Signal kOwnLock{kOwnSession, kSession, "Lock", {}};
const Signal kSaverOn{kSaverPath, kSaver, "ActiveChanged", {true}};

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

    // Emits a signal from the fake service and waits, bounded, for the leaving it causes.
    int leavingsAfter(QDBusConnection bus, const Signal& signal) {
        const int before = m_leavings;
        EXPECT_TRUE(bus.send(signal.message()));
        QTest::qWaitFor([&] { return m_leavings != before; }, 5000);
        return m_leavings - before;
    }

    // Emits `signal`, then `marker`, which causes one leaving: a bus keeps one sender's messages
    // in order, so once the marker's leaving is seen every leaving of `signal` has been too.
    int leavingsBefore(QDBusConnection bus, const Signal& signal, const Signal& marker) {
        const int before = m_leavings;
        EXPECT_TRUE(bus.send(signal.message()));
        EXPECT_EQ(leavingsAfter(bus, marker), 1) << "the marker was not seen";
        return m_leavings - before - 1;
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

    EXPECT_EQ(leavingsAfter(m_service, kOwnLock), 1);
    EXPECT_EQ(leavingsAfter(m_service, {kLogin1Path, kManager, "PrepareForSleep", {true}}), 1);
    EXPECT_EQ(leavingsAfter(saverBus, kSaverOn), 1);
}

TEST_F(SessionWatchTest, IgnoresOtherSessionsWakingAndTheSaverEnding) {
    QDBusConnection saverBus = m_session.connect("saver");
    EXPECT_EQ(leavingsBefore(m_service, {kOtherSession, kSession, "Lock", {}}, kOwnLock), 0);
    EXPECT_EQ(
        leavingsBefore(m_service, {kLogin1Path, kManager, "PrepareForSleep", {false}}, kOwnLock),
        0);
    EXPECT_EQ(leavingsBefore(saverBus, {kSaverPath, kSaver, "ActiveChanged", {false}}, kSaverOn),
              0);
}

TEST(SessionWatchWithoutBuses, SaysItSeesNothing) {
    DBusSessionWatch watch(QDBusConnection(QStringLiteral("none")),
                           QDBusConnection(QStringLiteral("none either")));
    EXPECT_FALSE(watch.canWatch());
}

}  // namespace
