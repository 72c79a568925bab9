#pragma once

#include <QString>

namespace vaultrix::storage {

// The program's folder for bases and backups: the executable's folder when
// it is writable (a portable copy on a stick), otherwise the per-user data
// folder. Always ends in "/".
QString defaultAppFolder();

// The program's file name without its extension: "<name>.dat" is the base it offers first and
// proposes for a new one.
QString programFileName();

}  // namespace vaultrix::storage
