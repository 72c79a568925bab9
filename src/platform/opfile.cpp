#include "platform/opfile.h"

#include <QFileInfo>

namespace vaultrix::platform {

namespace {

QString startFolder(const storage::AppState& state, const QString& initialFolder) {
    if (!initialFolder.isEmpty()) return initialFolder;
    // A base written on another machine may remember a folder that does not exist here.
    const QString remembered = state.SettingsSlots.value(storage::Slot::LastDialogFolder);
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
    return state.AppFolder;
}

QString chooseAndRemember(Dialogs& dialogs, storage::AppState& state,
                          const FileDialogRequest& request) {
    const QString path = dialogs.chooseFile(request).trimmed();
    if (path.isEmpty()) return {};
    state.SettingsSlots.setValue(storage::Slot::LastDialogFolder, FolderOfPath(path));
    state.BaseChanged = true;
    return path;
}

}  // namespace

QString ShowOpenDialog(Dialogs& dialogs, storage::AppState& state, QWidget* owner,
                       const FileFilters& filter, const QString& initialFolder,
                       const QString& title) {
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.filters = filter;
    request.folder = startFolder(state, initialFolder);
    request.title = title;
    request.owner = owner;
    return chooseAndRemember(dialogs, state, request);
}

QString ShowSaveDialog(Dialogs& dialogs, storage::AppState& state, QWidget* owner,
                       const FileFilters& filter, const QString& initialFolder,
                       const QString& title, const QString& proposedName) {
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.filters = filter.isEmpty()
                          ? FileFilters{{QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}}
                          : filter;
    request.folder = startFolder(state, initialFolder);
    request.title = title.isEmpty() ? storage::kProductName.toString() : title;
    request.fileName = proposedName;
    request.owner = owner;
    return chooseAndRemember(dialogs, state, request);
}

QString FolderOfPath(const QString& path) { return path.left(path.lastIndexOf(u'/') + 1); }

}  // namespace vaultrix::platform
