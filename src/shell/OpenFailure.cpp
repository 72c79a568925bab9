/*
 * Turns the result of an opening step into error boxes: first any notice of a failure the opening
 * went past, then the step's own message unless the opening worked or stopped at a wrong password.
 * The caller learns whether it must end.
 */
#include "shell/OpenFailure.h"

namespace vaultrix::shell {

namespace {

void showError(platform::Dialogs& dialogs, const QString& text, const QString& title,
               QWidget* owner) {
    platform::MessageRequest request;
    request.text = text;
    // An empty title leaves the request's title as it stands.
    if (!title.isEmpty()) request.title = title;
    request.icon = platform::MessageIcon::Error;
    request.owner = owner;
    dialogs.message(request);
}

}  // namespace

bool showOpenFailure(platform::Dialogs& dialogs, const storage::OpenResult& result,
                     QWidget* owner) {
    if (!result.notice.isEmpty()) showError(dialogs, result.notice, {}, owner);
    if (result.ok() || result.status == storage::OpenStatus::WrongPassword) return false;
    showError(dialogs, result.message, result.title, owner);
    return result.isFatal();
}

}  // namespace vaultrix::shell
