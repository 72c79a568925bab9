#include "platform/QtUserStore.h"

#include <QDir>

#include "storage/AppFolder.h"
#include "storage/LastPath.h"

namespace vaultrix::platform {

QString QtUserStore::settingsFile() const { return storage::lastPathFile(); }

QString QtUserStore::stateFolder() const { return storage::userStateFolder(); }

QString QtUserStore::tempFolder() const { return QDir::tempPath(); }

}  // namespace vaultrix::platform
