#include "shell/BaseList.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "storage/GetSettings.h"
#include "ui/common/opfile.h"

namespace vaultrix::shell {

namespace {

QStringList datFiles(const QString& folder) {
    // Hidden and read-only bases are bases too. The name filter takes letter case as the file
    // system here does: "*.dat" names no "*.DAT" file.
    QStringList names = QDir(folder).entryList(
        {QStringLiteral("*.dat")}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive,
        QDir::Unsorted);
    // ".dat" is every other program's extension too: only a file that opens as a base is offered,
    // so choosing an entry never ends the program on an unknown format.
    const QDir dir(folder);
    names.removeIf([&dir](const QString& name) {
        return storage::fileKindOf(dir.filePath(name)) == storage::FileKind::Unknown;
    });
    // The file system lists in no order worth keeping (it changes as files come and go), so the
    // list is kept in name order, the same at every start.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

BaseList listBases(const QString& basePath, const QString& appFolder, const QString& programName) {
    const QFileInfo current(basePath);
    const bool hasCurrent = !basePath.isEmpty() && current.isFile();

    BaseList list;
    list.folder = hasCurrent ? ui::FolderOfPath(basePath) : appFolder;
    list.entries = datFiles(list.folder);
    list.entries.append(QString());
    list.selected = list.entries.size() - 1;

    const qsizetype own = list.entries.indexOf(programName + QStringLiteral(".dat"));
    if (own >= 0) list.selected = own;

    if (hasCurrent) {
        const QString name = basePath.mid(basePath.lastIndexOf(u'/') + 1);
        list.selected = list.entries.indexOf(name);
        if (list.selected < 0) {
            list.entries.append(name);
            list.selected = list.entries.size() - 1;
        }
    }
    return list;
}

}  // namespace vaultrix::shell
