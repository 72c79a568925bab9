#pragma once

#include "platform/UserStore.h"

namespace vaultrix::platform {

// The XDG folders as Qt finds them: the settings file in the config folder, the program's data
// folder below the data home, the system temporary folder.
class QtUserStore final : public UserStore {
public:
    QString settingsFile() const override;
    QString stateFolder() const override;
    QString tempFolder() const override;
};

}  // namespace vaultrix::platform
