#pragma once

#include <QString>

#include "storage/GetSettings.h"

namespace vaultrix::storage {

// What the user is to read after a save, empty when nothing: the cause of a
// failed write, or where the original file was kept. The read-only mode has
// no message; the windows' caption and the terminal tool's refusal say it.
QString saveNotice(const SaveResult& result);

}  // namespace vaultrix::storage
