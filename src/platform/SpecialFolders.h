#pragma once

#include <QString>

namespace vaultrix::platform {

enum class SpecialFolder {
    Desktop,
    // Programs started when the user logs in.
    Startup,
    // The user's own entries of the applications menu.
    StartMenu,
};

// The user's folders that hold shortcuts to programs.
class SpecialFolders {
public:
    virtual ~SpecialFolders() = default;

    // Without a trailing separator; empty when the platform has no such folder. The folder may
    // not exist yet.
    virtual QString path(SpecialFolder folder) const = 0;
    // The file name ending of a shortcut the program writes there, dot included.
    virtual QString shortcutSuffix() const = 0;
    // The applications-menu entry the installed program brought for this shortcut name (the
    // system's, not the user's own); empty when there is none.
    virtual QString installedMenuEntry(const QString& name) const = 0;
};

}  // namespace vaultrix::platform
