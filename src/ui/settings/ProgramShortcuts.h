#pragma once

#include <QString>

#include "platform/SpecialFolders.h"

namespace vaultrix::ui {

// The program's own shortcut in one of the user's shortcut folders: "<folder>/<desktop id>" and
// the platform's shortcut ending, so that a menu entry of the user's stands in for the installed
// one instead of showing the program twice. Empty when the platform has no such folder.
QString programShortcutPath(const platform::SpecialFolders& folders, platform::SpecialFolder which);

// Makes or refreshes the shortcut at `path`: it starts `program` in `workingFolder`, with the
// program's icon from the icon theme and the product name as its description. What an existing
// shortcut holds besides is kept; a new one starts from `installedEntry` when there is one (the
// file type, categories and translations of the installed menu entry). False when it cannot be
// written.
bool writeProgramShortcut(const QString& path, const QString& program, const QString& workingFolder,
                          const QString& installedEntry);

}  // namespace vaultrix::ui
