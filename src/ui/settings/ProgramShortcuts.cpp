#include "ui/settings/ProgramShortcuts.h"

#include <QFileInfo>

#include "platform/ShellLink.h"
#include "storage/ProductInfo.h"

namespace vaultrix::ui {

QString programShortcutPath(const platform::SpecialFolders& folders, platform::SpecialFolder which,
                            const QString& programName) {
    const QString folder = folders.path(which);
    if (folder.isEmpty()) return {};
    return folder + u'/' + programName + folders.shortcutSuffix();
}

bool writeProgramShortcut(const QString& path, const QString& program,
                          const QString& workingFolder) {
    platform::ShellLink link;
    // A shortcut the user already has keeps whatever else it says.
    if (QFileInfo::exists(path)) link.Load(path);
    link.setWorkingDirectory(workingFolder);
    link.setPath(program);
    link.SetIconInfo(program, 0);
    link.setDescription(storage::kProductName.toString());
    return link.Save(path);
}

}  // namespace vaultrix::ui
