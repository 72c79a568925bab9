#include "platform/fake/FakeShell.h"

namespace vaultrix::platform {

ShellResult FakeShell::answer(const QString& call) {
    m_log.add(call);
    return m_results.isEmpty() ? ShellResult() : m_results.dequeue();
}

ShellResult FakeShell::open(const QString& target) {
    return answer(QStringLiteral("shell.open ") + target);
}

ShellResult FakeShell::showProperties(const QString& path) {
    return answer(QStringLiteral("shell.showProperties ") + path);
}

ShellResult FakeShell::startProgram(const QString& program, const QStringList& arguments) {
    return answer(QStringLiteral("shell.startProgram ") +
                  (QStringList{program} + arguments).join(u'|'));
}

ShellResult FakeShell::runCommandLine(const QString& commandLine) {
    return answer(QStringLiteral("shell.runCommandLine ") + commandLine);
}

ShellResult FakeShell::runSnippet(const QString& snippet) {
    return answer(QStringLiteral("shell.runSnippet ") + snippet);
}

ShellResult FakeShell::startProgramAgain(const QStringList& arguments, WindowState state) {
    const QString stateName =
        state == WindowState::Minimized ? QStringLiteral("minimized") : QStringLiteral("normal");
    return answer(QStringLiteral("shell.startProgramAgain ") + stateName + u'|' +
                  arguments.join(u'|'));
}

}  // namespace vaultrix::platform
