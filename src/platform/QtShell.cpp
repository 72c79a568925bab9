#include "platform/QtShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/ShellTarget.h"

namespace vaultrix::platform {

namespace {

const QString kMinimized = QStringLiteral("minimized");

bool programExists(const QString& program) {
    if (program.contains(u'/')) return QFileInfo(program).isFile();
    return !QStandardPaths::findExecutable(program).isEmpty();
}

ShellResult startDetached(QProcess& process) {
    if (!programExists(process.program())) return notFound();
    ShellResult started;
    if (!process.startDetached(&started.processId)) {
        return failed(QStringLiteral("Не удалось запустить программу: ") + process.errorString());
    }
    return started;
}

}  // namespace

QtShell::QtShell(const QString& programPath)
    : m_programPath(programPath.isEmpty() ? QCoreApplication::applicationFilePath() : programPath) {
    if (qEnvironmentVariable(kWindowStateVariable) == kMinimized) {
        m_startState = WindowState::Minimized;
    }
    qunsetenv(kWindowStateVariable);
}

ShellResult QtShell::open(const QString& target) {
    ShellResult result;
    const QUrl url = shellTargetUrl(target, result);
    return url.isEmpty() ? result : launch(url);
}

ShellResult QtShell::launch(const QUrl& url) {
    if (QDesktopServices::openUrl(url)) return {};
    return failed(QStringLiteral("Нет программы, сопоставленной с ") + url.toString());
}

bool QtShell::canShowProperties() const { return false; }

ShellResult QtShell::showProperties(const QString&) {
    return failed(QStringLiteral("Окно свойств файла недоступно."));
}

ShellResult QtShell::startProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    return startDetached(process);
}

ShellResult QtShell::runCommandLine(const QString& commandLine) {
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty()) return notFound();
    const QString program = words.takeFirst();
    return startProgram(program, words);
}

ShellResult QtShell::runSnippet(const QString& snippet) {
    QString lines = snippet;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return startProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), lines});
}

ShellResult QtShell::startProgramAgain(const QStringList& arguments, WindowState state) {
    QProcess process;
    process.setProgram(m_programPath);
    process.setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kWindowStateVariable),
                       state == WindowState::Minimized ? kMinimized : QStringLiteral("normal"));
    process.setProcessEnvironment(environment);
    return startDetached(process);
}

WindowState QtShell::startWindowState() const { return m_startState; }

}  // namespace vaultrix::platform
