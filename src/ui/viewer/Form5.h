#pragma once

#include <QString>

#include "platform/Platform.h"
#include "storage/AppState.h"

class QWidget;

namespace vaultrix::ui {

// The note viewer: shows `text` modally in a large resizable window, read-only unless
// `editable`, and returns the text it held when it was closed. With `isLog` the text is the
// failed-attempt log of the open base: printing adds the computer and user names, and the log
// file is deleted after viewing. Place, size and font size are kept in slots 34 and 11.
QString showtext(storage::AppState& state, platform::Platform& platform, QWidget* owner,
                 const QString& text, const QString& caption, bool editable, bool isLog);

}  // namespace vaultrix::ui
