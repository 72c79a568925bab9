#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The terminal tool as a separate program, for tests that check what another process reads.
namespace vaultrix::test {

// `cli ls base --password-stdin` with `password` typed on its standard input: the exit status,
// or -1 when it did not finish in time.
inline int cliList(const QString& cli, const QString& base, const QString& password) {
    QProcess process;
    process.start(cli, {QStringLiteral("ls"), base, QStringLiteral("--password-stdin")});
    process.write(password.toUtf8() + '\n');
    process.closeWriteChannel();
    return process.waitForFinished(20000) ? process.exitCode() : -1;
}

}  // namespace vaultrix::test
