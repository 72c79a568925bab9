#include "shell/CommandLine.h"

#include "storage/GetSettings.h"
#include "storage/SecretText.h"

namespace vaultrix::shell {

namespace {

// The text between the first and the second ":" of an argument; to its end when there is no
// second one.
QString betweenColons(const QString& argument) { return argument.section(QLatin1Char(':'), 1, 1); }

}  // namespace

QStringList SplitCommandLine(const QString& commandLine) {
    QString rest = commandLine;
    QString quoted;
    const qsizetype open = rest.indexOf(QLatin1Char('"'));
    if (open >= 0) {
        // The closing quote is looked for from the second character after the opening one,
        // so an empty pair "" does not count as a quoted argument.
        const qsizetype close = rest.indexOf(QLatin1Char('"'), open + 2);
        if (close >= 0) {
            quoted = rest.mid(open + 1, close - open - 1).trimmed();
            if (!quoted.isEmpty()) rest.remove(open, close - open + 1);
        }
    }
    QStringList arguments;
    QStringList pieces = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& piece : pieces) {
        // A piece of quotes only would be an empty argument, which names the program's folder.
        if (!piece.remove(QLatin1Char('"')).isEmpty()) arguments << piece;
    }
    if (!quoted.isEmpty()) arguments << quoted;
    // A "-p:" password passes through here: what is not handed on is wiped.
    storage::wipeTexts(pieces);
    storage::wipeText(rest);
    storage::wipeText(quoted);
    return arguments;
}

QString joinCommandLine(const QStringList& arguments) {
    QStringList parts;
    for (const QString& argument : arguments) {
        parts << (argument.contains(QLatin1Char(' '))
                      ? QLatin1Char('"') + argument + QLatin1Char('"')
                      : argument);
    }
    return parts.join(QLatin1Char(' '));
}

StartOptions applyOptions(const QStringList& arguments, const QString& appFolder,
                          const std::function<QString(const QString&)>& takeOver) {
    StartOptions options;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("-g")) options.generatorOnly = true;
        if (argument.contains(QLatin1String("-p:")))
            options.masterPassword = betweenColons(argument);
        if (argument.contains(QLatin1String("-p2:"))) {
            options.masterPassword = takeOver(betweenColons(argument));
        }
        if (storage::FileExists(argument)) {
            options.basePath = argument;
        } else if (storage::FileExists(appFolder + argument)) {
            options.basePath = appFolder + argument;
        }
        if (argument == QLatin1String("-t")) options.startInTray = true;
    }
    return options;
}

}  // namespace vaultrix::shell
