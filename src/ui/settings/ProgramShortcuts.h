#pragma once

#include <QString>

#include "platform/SpecialFolders.h"

namespace vaultrix::ui {

// The program's own shortcut in one of the user's shortcut folders: "<folder>/<program name>"
// and the platform's shortcut ending. Empty when the platform has no such folder.
QString programShortcutPath(const platform::SpecialFolders& folders, platform::SpecialFolder which,
                            const QString& programName);

// Makes or refreshes the shortcut at `path`: it starts `program` in `workingFolder`, with the
// program's icon and the product name as its description. What an existing shortcut holds
// besides is kept. False when it cannot be written.
bool writeProgramShortcut(const QString& path, const QString& program,
                          const QString& workingFolder);

}  // namespace vaultrix::ui
