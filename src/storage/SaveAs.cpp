#include "storage/SaveAs.h"

#include <QFileInfo>

#include "storage/AtomicFile.h"

namespace vaultrix::storage {

SaveResult saveAsSeparateBase(const AppState& state, const QString& path) {
    SaveResult refused;
    refused.status = SaveStatus::WriteFailed;
    refused.error = QStringLiteral("это файл самой базы");
    const QFileInfo target(writeTarget(path)), base(writeTarget(state.BasePath));
    if (target.exists() && base.exists() && target.canonicalFilePath() == base.canonicalFilePath())
        return refused;

    AppState copy = state;
    copy.BasePath = path;
    copy.Loaded = LoadedBase{};
    copy.WriterLock.reset();
    copy.BytesAfterRecords = 0;
    markChanged(copy, Change::Settings | Change::Records);
    return SaveBase(copy);
}

}  // namespace vaultrix::storage
