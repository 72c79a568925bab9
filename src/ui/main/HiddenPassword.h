#pragma once

#include <QString>

namespace vaultrix::ui {

// What the main window shows instead of a password while passwords are hidden; a password
// copied from under it is the hidden password in the clipboard.
inline QString hiddenPassword() { return QString(20, u'*'); }

}  // namespace vaultrix::ui
