#include "storage/SessionLockSetting.h"

#include <QFileInfo>
#include <QSettings>

namespace vaultrix::storage {

bool locksWithSession(const QString& settingsFile) {
    if (!QFileInfo::exists(settingsFile)) return true;
    return QSettings(settingsFile, QSettings::IniFormat)
               .value(QStringLiteral("Settings/Lock With Session"))
               .toString() != QStringLiteral("0");
}

}  // namespace vaultrix::storage
