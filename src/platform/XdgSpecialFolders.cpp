#include "platform/XdgSpecialFolders.h"

#include <QStandardPaths>

namespace vaultrix::platform {

QString XdgSpecialFolders::path(SpecialFolder folder) const {
    switch (folder) {
        case SpecialFolder::Desktop:
            return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        case SpecialFolder::Startup:
            return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QStringLiteral("/autostart");
        case SpecialFolder::StartMenu:
            return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    }
    return {};
}

QString XdgSpecialFolders::shortcutSuffix() const { return QStringLiteral(".desktop"); }

QString XdgSpecialFolders::installedMenuEntry(const QString& name) const {
    const QString own = path(SpecialFolder::StartMenu);
    for (const QString& entry :
         QStandardPaths::locateAll(QStandardPaths::ApplicationsLocation, name + shortcutSuffix())) {
        if (!entry.startsWith(own + u'/')) return entry;
    }
    return {};
}

}  // namespace vaultrix::platform
