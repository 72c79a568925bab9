#include <QCoreApplication>

#include "cli/Command.h"
#include "cli/Console.h"
#include "crypto/ProcessHardening.h"

int main(int argc, char** argv) {
    vaultrix::crypto::hardenProcess();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vaultrix-cli"));
    vaultrix::cli::StdConsole console;
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return vaultrix::cli::runCli(arguments, console);
}
