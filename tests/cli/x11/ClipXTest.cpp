#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "XClipboard.h"

// vaultrix-cli clip on an X server of the test's own, the clipboard read back by other X clients
// while it runs and after it ends.
namespace {

using vaultrix::test::eventually;
using vaultrix::test::xClipboard;

constexpr char kMaster[] = "master";
constexpr char kPassword[] = "Secr3t-pw";

class ClipXTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
        ASSERT_EQ(runCli({"new", m_base, "--password-stdin"}, {kMaster}), 0);
        ASSERT_EQ(runCli({"add", m_base, "Почта", "Яндекс", "--login", "ivan", "--password-stdin"},
                         {kMaster, kPassword}),
                  0);
    }

    int runCli(const QStringList& args, const QStringList& input) {
        QProcess process;
        process.start(VAULTRIX_CLI_BINARY, args);
        for (const QString& line : input) process.write(line.toUtf8() + '\n');
        process.closeWriteChannel();
        return process.waitForFinished(20000) ? process.exitCode() : -1;
    }

    void startClip(QProcess& clip, const QStringList& options) {
        clip.start(VAULTRIX_CLI_BINARY,
                   QStringList{"clip", m_base, "Почта", "Яндекс", "--password-stdin"} + options);
        clip.write(QByteArray(kMaster) + '\n');
        // Nothing pumps the pipe while the test polls the clipboard.
        clip.waitForBytesWritten(5000);
        clip.closeWriteChannel();
    }

    // What the clipboard and the clip process show when the password never arrived.
    static std::string stateOf(QProcess& clip) {
        clip.waitForFinished(0);
        return "clipboard: \"" + xClipboard().toStdString() + "\"; clip " +
               (clip.state() == QProcess::NotRunning
                    ? "ended with " + std::to_string(clip.exitCode())
                    : std::string("still running")) +
               ": " + clip.readAllStandardError().toStdString();
    }

    QTemporaryDir m_dir;
    const QString m_base = m_dir.filePath("base.dat");
};

TEST_F(ClipXTest, ThePasswordIsOfferedMarkedAsSecretAndCtrlCClearsIt) {
    QProcess clip;
    startClip(clip, {"--timeout", "600"});
    ASSERT_TRUE(eventually([] { return xClipboard() == kPassword; })) << stateOf(clip);
    EXPECT_TRUE(xClipboard({"-t", "TARGETS"}).contains("x-kde-passwordManagerHint"));
    EXPECT_EQ(xClipboard({"-t", "x-kde-passwordManagerHint"}), "secret");

    ::kill(pid_t(clip.processId()), SIGINT);
    ASSERT_TRUE(clip.waitForFinished(10000));
    EXPECT_EQ(clip.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(clip.exitCode(), 0) << clip.readAllStandardError().toStdString();
    EXPECT_EQ(xClipboard(), "");
}

TEST_F(ClipXTest, TheTimeoutClearsTheChosenField) {
    QProcess clip;
    startClip(clip, {"--field", "login", "--timeout", "1"});
    ASSERT_TRUE(clip.waitForFinished(20000));
    EXPECT_EQ(clip.exitCode(), 0) << clip.readAllStandardError().toStdString();
    EXPECT_EQ(xClipboard(), "");
}

// What the person copied since belongs to them: clip leaves it and ends.
TEST_F(ClipXTest, TextCopiedByAnotherProgramIsLeftAlone) {
    QProcess clip;
    startClip(clip, {"--timeout", "0"});
    ASSERT_TRUE(eventually([] { return xClipboard() == kPassword; })) << stateOf(clip);
    QProcess xclip;
    xclip.start("xclip", {"-i", "-selection", "clipboard"});
    xclip.write("другое");
    xclip.waitForBytesWritten(5000);
    xclip.closeWriteChannel();
    ASSERT_TRUE(clip.waitForFinished(10000));
    EXPECT_EQ(clip.exitCode(), 0);
    EXPECT_EQ(xClipboard(), "другое");
    xclip.waitForFinished(5000);
}

TEST_F(ClipXTest, WithoutAnyDisplayItSaysSo) {
    QProcess clip;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    clip.setProcessEnvironment(environment);
    startClip(clip, {});
    ASSERT_TRUE(clip.waitForFinished(20000));
    EXPECT_EQ(clip.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(clip.readAllStandardError()).startsWith("Нет буфера обмена"));
}

}  // namespace
