#pragma once

#include <QString>
#include <QStringList>

#include "cli/Command.h"
#include "cli/Console.h"

namespace vaultrix::test {

// Standard input from a script, output kept for the test to read.
class ScriptedConsole final : public cli::Console {
public:
    explicit ScriptedConsole(QStringList input = {}) : m_input(std::move(input)) {}

    void write(const QString& text) override { out += text; }
    void error(const QString& text) override { err += text; }
    std::optional<QString> readLine() override {
        if (m_input.isEmpty()) return std::nullopt;
        return m_input.takeFirst();
    }
    bool isInteractive() const override { return false; }
    std::optional<QString> readSecret(const QString&) override { return readLine(); }

    QString out, err;

private:
    QStringList m_input;
};

// What one run of the tool gave.
struct Outcome {
    int status;
    QString out, err;
};

// Runs the tool in-process on scripted standard input.
inline Outcome cli(const QStringList& args, const QStringList& input = {}) {
    ScriptedConsole console(input);
    const int status = cli::runCli(args, console);
    return {status, console.out, console.err};
}

}  // namespace vaultrix::test
