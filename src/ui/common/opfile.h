#pragma once

#include <QString>

#include "platform/Dialogs.h"
#include "storage/AppState.h"

class QWidget;

// The file dialogs every window uses. They share one remembered folder, slot 21, which travels
// with the base: a dialog closed with OK stores its file's folder there and marks the base
// changed, so the next dialog of any window, also after a restart, opens in that folder.
namespace vaultrix::ui {

// An existing file chosen by the user, or empty when cancelled. An empty `initialFolder` means
// the remembered folder, and the program's folder when none is remembered (or it is gone).
QString ShowOpenDialog(platform::Dialogs& dialogs, storage::AppState& state, QWidget* owner,
                       const platform::FileFilters& filter, const QString& initialFolder,
                       const QString& title);

// A file name to write, new or existing (the caller asks about overwriting), or empty when
// cancelled. Folder rules as ShowOpenDialog; an empty filter offers every file, an empty title
// is the program's title.
QString ShowSaveDialog(platform::Dialogs& dialogs, storage::AppState& state, QWidget* owner,
                       const platform::FileFilters& filter, const QString& initialFolder,
                       const QString& title, const QString& proposedName);

// Everything up to and including the last "/"; empty when there is none.
QString FolderOfPath(const QString& path);

}  // namespace vaultrix::ui
