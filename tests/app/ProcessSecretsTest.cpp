#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "ProgramOnX.h"
#include "XWindows.h"
#include "storage/GetSettings.h"

// The running programs, seen from outside as another process of the machine
// sees them: no core dump, no attaching, no password in the command line.
// Both run as an ordinary user (a test run by root drops to nobody for them),
// since for root every /proc file of a process belongs to root whether it may
// be dumped or not.
namespace {

using namespace vaultrix::test;

constexpr uid_t kNobody = 65534;

// The user the programs run as.
uid_t ordinaryUser() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }
const QString kSecret = QStringLiteral("Секрет-4711");

QByteArray procFile(qint64 pid, const char* name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number of threads of a running process (field 20 of its stat, after the name in
// parentheses); 0 when it is gone.
int threadCount(qint64 pid) {
    const QByteArray stat = procFile(pid, "stat");
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 17 ? fields[17].toInt() : 0;
}

// What the system shows of a running process: a process that may not be
// dumped has its /proc files owned by root instead of by its user, and our
// programs also set a core limit of zero.
void expectHardened(qint64 pid) {
    const QByteArray status = procFile(pid, "status");
    const QByteArray uid = QByteArray::number(ordinaryUser());
    ASSERT_TRUE(status.contains("Uid:\t" + uid + '\t' + uid)) << status.constData();
    struct stat st {};
    ASSERT_EQ(::stat(QStringLiteral("/proc/%1/status").arg(pid).toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u) << "the process may be dumped or attached by its user";

    const QByteArray limits = procFile(pid, "limits");
    const qsizetype at = limits.indexOf("Max core file size");
    ASSERT_GE(at, 0) << limits.constData();
    const QList<QByteArray> fields =
        limits.mid(at, limits.indexOf('\n', at) - at).simplified().split(' ');
    ASSERT_GE(fields.size(), 6);
    EXPECT_EQ(fields[4], "0");  // soft
    EXPECT_EQ(fields[5], "0");  // hard

    EXPECT_FALSE(procFile(pid, "cmdline").contains(kSecret.toUtf8()));
}

// Hands the folder, and everything in it, to the ordinary user.
void giveToNobody(const QString& folder) {
    if (::geteuid() != 0) return;
    ::chown(QFile::encodeName(folder).constData(), kNobody, kNobody);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) ::chown(QFile::encodeName(it.next()).constData(), kNobody, kNobody);
}

void runAsNobody(QProcess& process) {
    if (::geteuid() != 0) return;
    process.setChildProcessModifier([] {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(126);
    });
}

class ProcessSecrets : public ProgramOnX {};

TEST_F(ProcessSecrets, TheTerminalToolCanNeitherBeDumpedNorAttached) {
    const QString base = makeBase(QStringLiteral("base.dat"), {.password = kSecret});
    giveToNobody(m_home.path());
    QProcess cli;
    runAsNobody(cli);
    // It reports the settings, then waits on its standard input for the password.
    cli.start(QStringLiteral(VAULTRIX_CLI_BINARY),
              {QStringLiteral("info"), base, QStringLiteral("--password-stdin")});
    ASSERT_TRUE(cli.waitForStarted(5000));
    QByteArray out;
    while (!out.contains("размер:") && cli.waitForReadyRead(10000))
        out += cli.readAllStandardOutput();
    ASSERT_TRUE(out.contains("размер:")) << cli.readAllStandardError().constData();

    expectHardened(cli.processId());

    cli.write(kSecret.toUtf8() + '\n');
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().constData();
    EXPECT_TRUE(cli.readAllStandardOutput().contains("пароль: верный"));
}

TEST_F(ProcessSecrets, TheProgramStartedWithAPasswordKeepsItOutOfItsCommandLine) {
    const QString base = makeBase(QStringLiteral("base.dat"), {.password = kSecret});
    // The ordinary user needs this run's X cookie, which the server's own
    // folder keeps from everyone else.
    const QString cookie = m_home.filePath(QStringLiteral("Xauthority"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("XAUTHORITY"), cookie));
    giveToNobody(m_home.path());
    QProcessEnvironment environment = m_program.processEnvironment();
    environment.insert(QStringLiteral("XAUTHORITY"), cookie);
    m_program.setProcessEnvironment(environment);
    runAsNobody(m_program);

    m_program.setArguments({QStringLiteral("-p:") + kSecret, base});
    m_program.start();
    ASSERT_TRUE(m_program.waitForStarted(5000));
    const qint64 pid = m_program.processId();
    // The other arguments as if no password had been given: not its characters, not "-p:",
    // not a run of NULs as long as it was.
    const QByteArray withoutPassword =
        QByteArray(VAULTRIX_GUI_BINARY) + '\0' + QFile::encodeName(base) + '\0';
    // The application object starts the program's second thread (the X event reader): by then
    // the password must be gone already.
    QDeadlineTimer deadline(20000);
    while (threadCount(pid) < 2 && !deadline.hasExpired()) {
    }
    ASSERT_GE(threadCount(pid), 2);
    EXPECT_EQ(procFile(pid, "cmdline"), withoutPassword);

    // Opened with the password it was given: its main window is up.
    const QString main = vaultrix::storage::windowCaption(false);
    ASSERT_TRUE(waitForTitle(main, 20000).contains(main));

    expectHardened(pid);
    EXPECT_EQ(procFile(pid, "cmdline"), withoutPassword);
}

}  // namespace
