/*
 * Turns a save result into what the person sees: the read-only caption on the main window, then an
 * optional message whose icon follows the failure.
 */
#include "ui/common/SaveResultShown.h"

#include <QMainWindow>

#include "storage/SaveNotice.h"

namespace vaultrix::ui {

void showReadOnlyCaption(const storage::SaveResult& saved, QWidget* owner) {
    if (!storage::captionShowsReadOnly(saved)) return;
    QWidget* root = owner;
    while (root && root->parentWidget()) root = root->parentWidget();
    if (auto* main = qobject_cast<QMainWindow*>(root))
        main->setWindowTitle(storage::windowCaption(true));
}

void showSaveResult(const storage::SaveResult& saved, platform::Dialogs& dialogs, QWidget* owner) {
    showReadOnlyCaption(saved, owner);
    const QString notice = storage::saveNotice(saved);
    // Nothing to report, so no dialog opens.
    if (notice.isEmpty()) return;
    platform::MessageRequest request;
    request.text = notice;
    request.icon = storage::saveFailed(saved) ? platform::MessageIcon::Warning
                                              : platform::MessageIcon::Information;
    request.owner = owner;
    dialogs.message(request);
}

}  // namespace vaultrix::ui
