/*
 * Open and save dialogs built on the platform's file dialog. Each request takes its start folder
 * from the caller first, then the remembered folder, then the program folder. A confirmed choice
 * writes its folder back into the settings and marks the settings changed. A cancelled dialog
 * leaves the settings untouched.
 */
#include "ui/common/opfile.h"

#include <QFileInfo>

namespace vaultrix::ui {

namespace {

QString startFolder(const storage::AppState& state, const QString& initialFolder) {
    if (!initialFolder.isEmpty()) return initialFolder;
    // A base written on another machine may remember a folder that does not exist here.
    const QString remembered = state.SettingsSlots.value(storage::Slot::LastDialogFolder);
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
    return state.AppFolder;
}

QString chooseAndRemember(platform::Dialogs& dialogs, storage::AppState& state,
                          const platform::FileDialogRequest& request) {
    // Trimming makes a result of nothing but blanks count as a cancel.
    const QString path = dialogs.chooseFile(request).trimmed();
    if (path.isEmpty()) return {};
    // Only the folder is remembered, e.g. "C:/Docs/a.txt" stores "C:/Docs/".
    state.SettingsSlots.setValue(storage::Slot::LastDialogFolder, FolderOfPath(path));
    storage::markChanged(state, storage::Change::Settings);
    return path;
}

}  // namespace

QString ShowOpenDialog(platform::Dialogs& dialogs, storage::AppState& state, QWidget* owner,
                       const platform::FileFilters& filter, const QString& initialFolder,
                       const QString& title) {
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogKind::Open;
    request.filters = filter;
    request.folder = startFolder(state, initialFolder);
    request.title = title;
    request.owner = owner;
    return chooseAndRemember(dialogs, state, request);
}

QString ShowSaveDialog(platform::Dialogs& dialogs, storage::AppState& state, QWidget* owner,
                       const platform::FileFilters& filter, const QString& initialFolder,
                       const QString& title, const QString& proposedName) {
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogKind::Save;
    request.filters =
        filter.isEmpty()
            ? platform::FileFilters{{QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}}
            : filter;
    request.folder = startFolder(state, initialFolder);
    // The caller's title is used when given; otherwise the product name is the caption.
    request.title = title.isEmpty() ? storage::kProductName.toString() : title;
    request.fileName = proposedName;
    request.owner = owner;
    return chooseAndRemember(dialogs, state, request);
}

// lastIndexOf gives -1 when there is no slash, so left(0) returns an empty string; "a/b/c.txt"
// keeps "a/b/". Only forward slashes count, so a path written with backslashes alone gives an
// empty folder.
QString FolderOfPath(const QString& path) { return path.left(path.lastIndexOf(u'/') + 1); }

}  // namespace vaultrix::ui
