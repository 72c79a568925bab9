#include "ui/settings/ProgramShortcuts.h"

#include <QFileInfo>

#include "platform/ShellLink.h"
#include "storage/ProductInfo.h"

namespace vaultrix::ui {

QString programShortcutPath(const platform::SpecialFolders& folders,
                            platform::SpecialFolder which) {
    const QString folder = folders.path(which);
    if (folder.isEmpty()) return {};
    return folder + u'/' + storage::kDesktopId.toString() + folders.shortcutSuffix();
}

bool writeProgramShortcut(const QString& path, const QString& program, const QString& workingFolder,
                          const QString& installedEntry) {
    platform::ShellLink link;
    // A shortcut the user already has keeps whatever else it says.
    if (QFileInfo::exists(path))
        link.Load(path);
    else if (!installedEntry.isEmpty())
        link.Load(installedEntry);
    link.setWorkingDirectory(workingFolder);
    link.setPath(program);
    // A desktop entry names its icon in the theme; the program file is no picture.
    link.SetIconInfo(storage::kIconName.toString(), 0);
    link.setDescription(storage::kProductName.toString());
    return link.Save(path);
}

}  // namespace vaultrix::ui
