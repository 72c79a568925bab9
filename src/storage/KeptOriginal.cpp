#include "storage/KeptOriginal.h"

#include <QFileInfo>

#include "storage/AtomicFile.h"
#include "storage/GetSettings.h"

namespace vaultrix::storage {
namespace {

QString freeName(const QString& basePath) {
    const QString first = basePath + kKeptOriginalSuffix.toString();
    QString name = first;
    for (int n = 2; QFileInfo(name).exists() || QFileInfo(name).isSymLink(); ++n)
        name = first + QLatin1Char('.') + QString::number(n);
    return name;
}

}  // namespace

KeptOriginal keepOriginal(const QString& basePath) {
    const QString name = freeName(basePath);
    const WriteOutcome written = copyFileAtomically(basePath, name);
    if (!written.ok) return {false, written.code, {}};
    return {true, 0, name};
}

}  // namespace vaultrix::storage
