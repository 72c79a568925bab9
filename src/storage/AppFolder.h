#pragma once

#include <QString>

namespace vaultrix::storage {

// The file whose presence beside the program makes it a portable copy.
inline constexpr char16_t kPortableMarker[] = u"vaultrix.portable";

// The program's folder for bases and backups: the executable's folder when a portable marker lies
// beside it (a copy on a stick says so itself), otherwise the per-user data folder. A folder that
// merely happens to be writable is no sign: /usr/bin is writable for root. Always ends in "/".
QString defaultAppFolder();

// The per-user data folder, "vaultrix" in $XDG_DATA_HOME, created open to its owner only and
// tightened when it exists; without an "/" at the end.
QString userDataFolder();

// The per-user state folder, "vaultrix" in $XDG_STATE_HOME (default ~/.local/state), made as
// userDataFolder() is: what the program keeps about its own use, such as the failed-attempt logs.
QString userStateFolder();

// The program's file name without its extension: "<name>.dat" is the base it offers first and
// proposes for a new one.
QString programFileName();

}  // namespace vaultrix::storage
