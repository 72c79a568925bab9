#pragma once

#include <QString>

namespace vaultrix::platform {

// Where this user's own files live, outside every base.
class UserStore {
public:
    virtual ~UserStore() = default;

    // The settings file that holds the values kept outside the bases ("Last Path").
    virtual QString settingsFile() const = 0;
    // The program's per-user state folder (the failed-attempt logs).
    virtual QString stateFolder() const = 0;
    // A folder for short-lived files, such as scripts run from a comment.
    virtual QString tempFolder() const = 0;
};

}  // namespace vaultrix::platform
