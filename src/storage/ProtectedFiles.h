#pragma once

#include <QString>

#include "storage/AppState.h"

// Files that an export, a password list or a new base must never replace: the open base itself
// (its file would hold the passwords in clear until the next save, and a crash then leaves a base
// that no longer opens) and the dated copies in its backup folder, which are there to survive
// exactly such an accident.
namespace vaultrix::storage {

enum class ProtectedFile {
    None,
    OpenBase,
    Backup,
};

// Whether `path` and `other` name the same file, under any spelling: "./", "..", doubled
// slashes, symbolic links, or a hard link to it.
bool isSameFile(const QString& path, const QString& other);

// What writing `target` would replace, for the base `state` has open.
ProtectedFile protectedFile(const QString& target, const AppState& state);

// The program's words for refusing to write over `file` (not None).
QString protectedFileRefusal(ProtectedFile file);

}  // namespace vaultrix::storage
