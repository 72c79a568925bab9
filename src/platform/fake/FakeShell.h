#pragma once

#include <QQueue>

#include "platform/Shell.h"
#include "platform/fake/CallLog.h"

namespace vaultrix::platform {

// A shell that starts and opens nothing: it records each request in the log and answers it with
// the next queued result, or success when none is queued.
class FakeShell final : public Shell {
public:
    explicit FakeShell(CallLog& log) : m_log(log) {}

    void queueResult(const ShellResult& result) { m_results.enqueue(result); }
    void setCanShowProperties(bool can) { m_canShowProperties = can; }
    void setStartWindowState(WindowState state) { m_startState = state; }

    ShellResult open(const QString& target) override;
    bool canShowProperties() const override { return m_canShowProperties; }
    ShellResult showProperties(const QString& path) override;
    ShellResult startProgram(const QString& program, const QStringList& arguments) override;
    ShellResult runCommandLine(const QString& commandLine) override;
    ShellResult runSnippet(const QString& snippet) override;
    ShellResult startProgramAgain(const QStringList& arguments, WindowState state) override;
    WindowState startWindowState() const override { return m_startState; }

private:
    ShellResult answer(const QString& call);

    CallLog& m_log;
    QQueue<ShellResult> m_results;
    bool m_canShowProperties = true;
    WindowState m_startState = WindowState::Normal;
};

}  // namespace vaultrix::platform
