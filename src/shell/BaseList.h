#pragma once

#include <QString>
#include <QStringList>

// The bases the master password window offers: the "*.dat" files of one folder.
namespace vaultrix::shell {

struct BaseList {
    // The folder whose bases are listed; ends in "/" as the folders the program keeps do.
    QString folder;
    // File names without the folder, then one empty entry, and the current base's own name at
    // the end when the listing lacks it.
    QStringList entries;
    qsizetype selected = -1;
};

// The folder of `basePath` when that names an existing file, else `appFolder`. Selected is the
// current base when there is one, else "<programName>.dat" when listed, else the empty entry.
BaseList listBases(const QString& basePath, const QString& appFolder, const QString& programName);

}  // namespace vaultrix::shell
