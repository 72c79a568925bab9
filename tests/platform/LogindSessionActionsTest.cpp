#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusObjectPath>

#include "PrivateBus.h"
#include "QtPrinters.h"
#include "platform/LogindSessionActions.h"

using namespace vaultrix::platform;
using vaultrix::test::FakeBusService;
using vaultrix::test::PrivateBus;

namespace {

const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_37");

// A login1 on a bus of the test's own: the real session is never asked for anything.
class LogindSessionActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_bus.address().isEmpty()) << "dbus-daemon could not be started";
        const auto yes = [](const QDBusMessage&) { return QVariantList{QStringLiteral("yes")}; };
        const auto done = [](const QDBusMessage&) { return QVariantList{}; };
        m_login1.on(kManager, "CanReboot", yes);
        m_login1.on(kManager, "CanPowerOff",
                    [](const QDBusMessage&) { return QVariantList{QStringLiteral("na")}; });
        m_login1.on(kManager, "Reboot", done);
        m_login1.on(kManager, "PowerOff", done);
        m_login1.on(kManager, "LockSession", done);
        m_login1.on(kManager, "GetSessionByPID", [](const QDBusMessage&) {
            return QVariantList{QVariant::fromValue(QDBusObjectPath(kSessionPath))};
        });
        m_login1.on(kSession, "Lock", done);
        QDBusConnection service = m_bus.connect("login1");
        ASSERT_TRUE(m_login1.serve(service, "org.freedesktop.login1", "/org/freedesktop/login1"));
        m_savedSessionId = qgetenv("XDG_SESSION_ID");
    }

    void TearDown() override {
        if (m_savedSessionId.isNull())
            qunsetenv("XDG_SESSION_ID");
        else
            qputenv("XDG_SESSION_ID", m_savedSessionId);
    }

    PrivateBus m_bus;
    FakeBusService m_login1;
    QByteArray m_savedSessionId;
};

TEST_F(LogindSessionActionsTest, RebootAndPowerOffAskTheManagerWithoutInteraction) {
    LogindSessionActions actions(m_bus.connect("client"));
    EXPECT_TRUE(actions.reboot());
    EXPECT_TRUE(actions.powerOff());
    EXPECT_EQ(m_login1.calls(),
              (QStringList{kManager + ".Reboot(false)", kManager + ".PowerOff(false)"}));
}

TEST_F(LogindSessionActionsTest, CapabilitiesFollowTheManagersAnswers) {
    LogindSessionActions actions(m_bus.connect("client"));
    EXPECT_TRUE(actions.canLockSession());
    EXPECT_TRUE(actions.canReboot());
    EXPECT_FALSE(actions.canPowerOff());  // "na"
}

TEST_F(LogindSessionActionsTest, LocksTheLoginSessionNamedByTheEnvironment) {
    qputenv("XDG_SESSION_ID", "c2");
    LogindSessionActions actions(m_bus.connect("client"));
    EXPECT_TRUE(actions.lockSession());
    EXPECT_EQ(m_login1.calls(), QStringList{kManager + ".LockSession(c2)"});
}

TEST_F(LogindSessionActionsTest, WithoutASessionIdLocksTheSessionOfThisProcess) {
    qunsetenv("XDG_SESSION_ID");
    LogindSessionActions actions(m_bus.connect("client"));
    EXPECT_TRUE(actions.lockSession());
    const QString pid = QString::number(QCoreApplication::applicationPid());
    EXPECT_EQ(m_login1.calls(),
              (QStringList{kManager + ".GetSessionByPID(" + pid + ")", kSession + ".Lock()"}));
}

TEST_F(LogindSessionActionsTest, ARefusalIsReportedAsFailure) {
    m_login1.on(kManager, "Reboot", [](const QDBusMessage&) { return std::nullopt; });
    LogindSessionActions actions(m_bus.connect("client"));
    EXPECT_FALSE(actions.reboot());
}

TEST(LogindSessionActions, ABusWithoutLogindOffersNothing) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    LogindSessionActions actions(bus.connect("client"));
    EXPECT_FALSE(actions.canLockSession());
    EXPECT_FALSE(actions.canReboot());
    EXPECT_FALSE(actions.lockSession());
    EXPECT_FALSE(actions.powerOff());
}

}  // namespace
