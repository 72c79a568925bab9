#pragma once

#include <QString>

// Whether the open base locks when the desktop session locks or the machine goes to sleep. A
// preference of this user on this machine, so it lives beside "Last Path" and never in a base,
// whose settings other builds read.
namespace vaultrix::storage {

// On unless the user's settings file says "0".
bool locksWithSession(const QString& settingsFile);

}  // namespace vaultrix::storage
