#include "ui/main/Manual.h"

#include <QDir>
#include <QFileInfo>

namespace vaultrix::ui {

QString manualPath(const QString& programFolder) {
    const QDir folder(programFolder);
    for (const QString& candidate :
         {folder.filePath(kManualFileName.toString()),
          folder.filePath(QStringLiteral("../share/vaultrix/") + kManualFileName.toString())}) {
        if (QFileInfo(candidate).isFile()) return QFileInfo(candidate).absoluteFilePath();
    }
    return {};
}

}  // namespace vaultrix::ui
