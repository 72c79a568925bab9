#pragma once

#include "platform/SpecialFolders.h"

namespace vaultrix::platform {

// The freedesktop places for launchers: the XDG desktop folder, the autostart folder below the
// config home, the applications folder below the data home. Shortcuts are .desktop entries.
class XdgSpecialFolders final : public SpecialFolders {
public:
    QString path(SpecialFolder folder) const override;
    QString shortcutSuffix() const override;
    QString installedMenuEntry(const QString& name) const override;
};

}  // namespace vaultrix::platform
