#pragma once

#include <QString>

#include "storage/AppState.h"

namespace vaultrix::storage {

inline constexpr QStringView kBaseInfoTitle = u"Инфо о текущей базе";

// What the program tells about the open base where the desktop offers no properties window of
// its own: the file's path, size and last change, the base's cipher and the number of its
// sections and accounts, one line each.
QString baseInfoText(const AppState& state);

}  // namespace vaultrix::storage
