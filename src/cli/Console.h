#pragma once

#include <QString>
#include <optional>

#include "cli/ExitStatus.h"

namespace vaultrix::cli {

// Everything the commands say and read goes through here, so tests can
// script the input and capture the output.
class Console {
public:
    virtual ~Console() = default;

    virtual void write(const QString& text) = 0;  // standard output, UTF-8
    virtual void error(const QString& text) = 0;  // standard error, UTF-8

    // The next line of standard input without its line end; nothing at its end.
    virtual std::optional<QString> readLine() = 0;

    // Whether a person is at the terminal to be asked.
    virtual bool isInteractive() const = 0;
    // Asks on the terminal without echoing what is typed.
    virtual std::optional<QString> readSecret(const QString& prompt) = 0;

    // The exit status of the last failure reported here. A command that learns of a failure
    // only from a helper's empty result ends with it, so a wrong password or a damaged base
    // keeps its own status however deep it was found.
    int failureStatus() const { return m_failureStatus; }
    void setFailureStatus(int status) { m_failureStatus = status; }

    // The command's status as the process ends with it: a standard output that could not be
    // written (a full disk, a closed pipe) is reported here, once, and is a failure, since
    // whoever reads the output would otherwise take a silent nothing for the answer.
    int finish(int status);

protected:
    // The first failure to write standard output, in the system's words.
    void noteOutputFailure(const QString& cause) {
        if (m_outputFailure.isEmpty()) m_outputFailure = cause;
    }

private:
    int m_failureStatus = kExitFailure;
    QString m_outputFailure;
};

// The process's own standard streams and terminal.
class StdConsole final : public Console {
public:
    void write(const QString& text) override;
    void error(const QString& text) override;
    std::optional<QString> readLine() override;
    bool isInteractive() const override;
    std::optional<QString> readSecret(const QString& prompt) override;
};

}  // namespace vaultrix::cli
