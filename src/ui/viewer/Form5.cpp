#include "ui/viewer/Form5.h"

#include "storage/AttemptLog.h"
#include "ui/viewer/Form5Window.h"

namespace vaultrix::ui {

QString showtext(storage::AppState& state, platform::Platform& platform, QWidget* owner,
                 const QString& text, const QString& caption, bool editable, bool isLog) {
    Form5 form(state, platform, owner);
    form.setNote(text, caption, editable, isLog);
    form.exec();
    // A log is shown once; the next wrong password starts a new one.
    if (isLog) storage::deleteAttemptLog(state, platform.userStore->stateFolder());
    return form.closedText();
}

}  // namespace vaultrix::ui
