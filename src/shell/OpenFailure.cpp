#include "shell/OpenFailure.h"

namespace vaultrix::shell {

bool showOpenFailure(platform::Dialogs& dialogs, const storage::OpenResult& result,
                     QWidget* owner) {
    if (result.ok()) return false;
    platform::MessageRequest request;
    request.text = result.message;
    if (!result.title.isEmpty()) request.title = result.title;
    request.icon = platform::MessageIcon::Error;
    request.owner = owner;
    dialogs.message(request);
    return result.isFatal();
}

}  // namespace vaultrix::shell
