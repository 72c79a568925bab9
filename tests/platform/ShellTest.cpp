#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include "PrivateBus.h"
#include "QtPrinters.h"
#include "TempFiles.h"
#include "platform/LinuxShell.h"

using namespace vaultrix::platform;
using vaultrix::test::FakeBusService;
using vaultrix::test::PrivateBus;
using vaultrix::test::readFile;
using vaultrix::test::writeFile;

namespace {

// Programs of the test's own that write what they were started with (their arguments, one a
// line, then the window-state variable) into a file, and a PATH on which "xdg-open" is one.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_FALSE(m_bus.address().isEmpty()) << "dbus-daemon could not be started";
        m_stub = makeStub("stub");
        m_xdgOpen = makeStub("bin/xdg-open");
        m_savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dir.filePath("bin")) + ':' + m_savedPath);
    }
    void TearDown() override { qputenv("PATH", m_savedPath); }

    QString makeStub(const QString& name) {
        const QString path = m_dir.filePath(name);
        const QString out = path + QStringLiteral(".out");
        const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$@\" \"state=$" +
                                  QByteArray(kWindowStateVariable) + "\" > '" +
                                  QFile::encodeName(out) + ".part'\nmv '" + QFile::encodeName(out) +
                                  ".part' '" + QFile::encodeName(out) + "'\n";
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        EXPECT_TRUE(writeFile(path, script));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return path;
    }

    // What the stub was started with; empty when it was not started within a few seconds.
    static QStringList startedWith(const QString& stub) {
        const QString out = stub + QStringLiteral(".out");
        const QDeadlineTimer deadline(5000);
        while (!QFile::exists(out) && !deadline.hasExpired()) QThread::msleep(10);
        QStringList lines = QString::fromUtf8(readFile(out)).split(u'\n');
        lines.removeLast();
        QFile::remove(out);
        return lines;
    }

    QTemporaryDir m_dir;
    PrivateBus m_bus;
    QString m_stub;
    QString m_xdgOpen;
    QByteArray m_savedPath;
};

TEST_F(ShellTest, OpensAddressesAndExistingPathsThroughXdgOpen) {
    LinuxShell shell(m_bus.connect("shell"));
    const QString file = m_dir.filePath("мой отчёт.txt");
    ASSERT_TRUE(writeFile(file, "x"));
    const struct {
        QString target;
        QString handedOver;
    } cases[] = {
        {"https://example.org/a?b=1", "https://example.org/a?b=1"},
        {"mailto:ivan@example.org", "mailto:ivan@example.org"},
        {"www.example.org", "http://www.example.org"},
        {file, file},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(shell.open(c.target).ok()) << c.target;
        EXPECT_EQ(startedWith(m_xdgOpen), (QStringList{c.handedOver, "state="})) << c.target;
    }
}

TEST_F(ShellTest, AMissingPathIsNotFoundAndNothingIsStarted) {
    LinuxShell shell(m_bus.connect("shell"));
    for (const QString& target : {m_dir.filePath("gone.txt"), QString("C:\\Windows"), QString()}) {
        const ShellResult result = shell.open(target);
        EXPECT_EQ(result.error, ShellError::NotFound) << target;
        EXPECT_FALSE(result.description.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(m_xdgOpen + ".out"));
}

TEST_F(ShellTest, ACommandLineIsSplitButNeverInterpreted) {
    QtShell shell;
    const QString line = '"' + m_stub + "\" $HOME \"a b\" ;reboot `id` >x";
    EXPECT_TRUE(shell.runCommandLine(line).ok());
    EXPECT_EQ(startedWith(m_stub),
              (QStringList{"$HOME", "a b", ";reboot", "`id`", ">x", "state="}));
    EXPECT_EQ(shell.runCommandLine(m_dir.filePath("no such program") + " -x").error,
              ShellError::NotFound);
    EXPECT_EQ(shell.runCommandLine("  ").error, ShellError::NotFound);
}

TEST_F(ShellTest, ASnippetRunsLineByLineInTheCommandInterpreter) {
    QtShell shell;
    const QString out = m_dir.filePath("snippet.out");
    const QString snippet = "printf 'one\\n' > '" + out + ".part'\r\nprintf 'two\\n' >> '" + out +
                            ".part'\r\nmv '" + out + ".part' '" + out + "'";
    EXPECT_TRUE(shell.runSnippet(snippet).ok());
    const QDeadlineTimer deadline(5000);
    while (!QFile::exists(out) && !deadline.hasExpired()) QThread::msleep(10);
    EXPECT_EQ(readFile(out), "one\ntwo\n");
}

TEST_F(ShellTest, TheProgramStartsAgainWithItsArgumentsAndWindowState) {
    QtShell shell(m_stub);
    EXPECT_TRUE(
        shell.startProgramAgain({"-t", "/home/u/my base.dat"}, WindowState::Minimized).ok());
    EXPECT_EQ(startedWith(m_stub), (QStringList{"-t", "/home/u/my base.dat", "state=minimized"}));
    EXPECT_TRUE(shell.startProgramAgain({}, WindowState::Normal).ok());
    EXPECT_EQ(startedWith(m_stub), QStringList{"state=normal"});
}

TEST_F(ShellTest, TheStartedProcessTakesItsWindowStateAndKeepsItFromItsOwnChildren) {
    qputenv(kWindowStateVariable, "minimized");
    const QtShell started(m_stub);
    EXPECT_EQ(started.startWindowState(), WindowState::Minimized);
    EXPECT_FALSE(qEnvironmentVariableIsSet(kWindowStateVariable));
    EXPECT_EQ(QtShell(m_stub).startWindowState(), WindowState::Normal);
}

TEST_F(ShellTest, PropertiesAreShownByTheFileManagerService) {
    FakeBusService fileManager;
    const QString interface = "org.freedesktop.FileManager1";
    fileManager.on(interface, "ShowItemProperties",
                   [](const QDBusMessage&) { return QVariantList{}; });
    QDBusConnection service = m_bus.connect("filemanager");
    ASSERT_TRUE(fileManager.serve(service, interface, "/org/freedesktop/FileManager1"));

    LinuxShell shell(m_bus.connect("shell"));
    EXPECT_TRUE(shell.canShowProperties());
    const QString file = m_dir.filePath("base one.dat");
    ASSERT_TRUE(writeFile(file, "x"));
    EXPECT_TRUE(shell.showProperties(file).ok());
    EXPECT_EQ(shell.showProperties(m_dir.filePath("gone.dat")).error, ShellError::NotFound);
    EXPECT_EQ(fileManager.calls(), QStringList{interface + ".ShowItemProperties(" +
                                               QUrl::fromLocalFile(file).toString() + ", )"});
}

TEST_F(ShellTest, WithoutAFileManagerServiceThereAreNoProperties) {
    LinuxShell shell(m_bus.connect("shell"));
    EXPECT_FALSE(shell.canShowProperties());
    EXPECT_FALSE(QtShell().canShowProperties());
}

}  // namespace
