#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The terminal tool as a separate program, for tests that check what another process reads.
namespace vaultrix::test {

// What one run of the terminal tool gave: its exit status (-1 when it did not finish in time)
// and what it wrote.
struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// `cli args…` with `input` typed on its standard input.
inline CliRun runCli(const QString& cli, const QStringList& args, const QByteArray& input) {
    QProcess process;
    process.start(cli, args);
    process.write(input);
    process.closeWriteChannel();
    CliRun run;
    if (process.waitForFinished(30000)) run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// `cli ls base --password-stdin` with `password` typed on its standard input: the exit status,
// or -1 when it did not finish in time.
inline int cliList(const QString& cli, const QString& base, const QString& password) {
    return runCli(cli, {QStringLiteral("ls"), base, QStringLiteral("--password-stdin")},
                  password.toUtf8() + '\n')
        .status;
}

}  // namespace vaultrix::test
