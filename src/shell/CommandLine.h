#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The program's command line: "-g" (the generator alone), "-t" (start in the notification area),
// "-p:<password>", "-p2:<hand-over>" and a base path.
namespace vaultrix::shell {

// Splits a command line: the first double-quoted text is one argument and comes last; the rest
// is split at blanks, its double quotes dropped.
QStringList SplitCommandLine(const QString& commandLine);

// The command line as one text, as the system would have passed it whole: every argument that
// holds a blank is put in double quotes.
QString joinCommandLine(const QStringList& arguments);

struct StartOptions {
    bool generatorOnly = false;  // "-g"
    bool startInTray = false;    // "-t"
    // Set by "-p:" or "-p2:"; the later argument wins.
    std::optional<QString> masterPassword;
    // The last argument naming an existing file or folder, as given or below the program's folder.
    QString basePath;
};

// Applies every rule to every argument in order. `takeOver` turns a "-p2:" hand-over text into
// the password it carries (empty when nothing was handed over).
StartOptions applyOptions(const QStringList& arguments, const QString& appFolder,
                          const std::function<QString(const QString&)>& takeOver);

}  // namespace vaultrix::shell
