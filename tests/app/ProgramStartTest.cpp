#include "CliProcess.h"

// Last: it brings in Xlib, whose macros clash with Qt's names.
#include "ProgramOnX.h"

// Starts the real program on an X server of the test's own and looks for its windows by their
// titles, as a person would see them.
namespace vaultrix::test {
namespace {

class ProgramStart : public ProgramOnX {};

TEST_F(ProgramStart, BaseWithoutPasswordOpensInTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(launch({makeBase("my base.dat")}));
    const QStringList titles = waitForTitle(kMainTitle, 20000);
    EXPECT_TRUE(titles.contains(kMainTitle)) << titles.join(" | ").toStdString();
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(ProgramStart, BaseWithPasswordAsksForIt) {
    ASSERT_NO_FATAL_FAILURE(launch({makeBase("locked.dat", {.password = QStringLiteral("pw")})}));
    const QStringList titles = waitForTitle(QStringLiteral("Vaultrix"), 20000);
    EXPECT_TRUE(titles.contains(QStringLiteral("Vaultrix"))) << titles.join(" | ").toStdString();
    EXPECT_FALSE(titles.contains(kMainTitle));
}

TEST_F(ProgramStart, TypedPasswordOpensTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(launch({makeBase("locked.dat", {.password = QStringLiteral("pw")})}));
    // Typed as a person would, into the password box that has the focus.
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Vaultrix")));
    ASSERT_TRUE(m_input->typeText(QStringLiteral("pw")));
    key(Qt::Key_Return);
    const QStringList titles = waitForTitle(kMainTitle, 20000);
    EXPECT_TRUE(titles.contains(kMainTitle)) << titles.join(" | ").toStdString();
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(ProgramStart, EscClosesTheMainWindowAndEndsTheProgram) {
    m_path = makeBase("a.dat");
    ASSERT_NO_FATAL_FAILURE(startProgram());
    key(Qt::Key_Escape);
    m_program.waitForFinished(20000);
    EXPECT_EQ(m_program.state(), QProcess::NotRunning);
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0);
}

TEST_F(ProgramStart, TheSettingsWindowGivesTheBaseANewPassword) {
    m_path = makeBase("open.dat");
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // The settings menu by its access key, its first entry by Enter.
    key(Qt::Key_H, Qt::Key_Alt);
    key(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Настройки - Vaultrix")));
    ASSERT_TRUE(m_input->typeText(QStringLiteral("NewPass42")));
    key(Qt::Key_Return);

    // The base on disk now opens with the new password, read by the terminal tool.
    const auto listed = [&](const QString& password) {
        return cliList(QStringLiteral(VAULTRIX_CLI_BINARY), m_path, password);
    };
    EXPECT_TRUE(eventually([&] { return listed(QStringLiteral("NewPass42")) == 0; }));
    EXPECT_NE(listed(QStringLiteral("wrong")), 0);
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

}  // namespace
}  // namespace vaultrix::test
