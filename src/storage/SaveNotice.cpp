#include "storage/SaveNotice.h"

#include <QFileInfo>
#include <QStringList>

#include "storage/BaseLock.h"

namespace vaultrix::storage {

QString saveNotice(const SaveResult& result) {
    switch (result.status) {
        case SaveStatus::WriteFailed:
        case SaveStatus::TooLarge:
            return QStringLiteral("Изменения не сохранены: %1. Файл базы не изменён.")
                .arg(saveFailureCause(result));
        case SaveStatus::Saved: {
            QStringList notices;
            if (result.merged.changedAnything()) notices.append(mergeNotice(result.merged));
            if (!result.keptCopy.isEmpty())
                notices.append(QStringLiteral("В файле базы были данные после записей, которые "
                                              "сохранение не переносит. Исходный файл сохранён "
                                              "рядом: %1")
                                   .arg(QFileInfo(result.keptCopy).fileName()));
            return notices.join(u'\n');
        }
        case SaveStatus::Busy:
        case SaveStatus::ChangedElsewhere:
            return saveFailureCause(result);
        case SaveStatus::NothingToSave:
        case SaveStatus::ReadOnly:
            break;
    }
    return {};
}

QString saveFailureCause(const SaveResult& result) {
    switch (result.status) {
        case SaveStatus::WriteFailed:
            return result.error;
        case SaveStatus::TooLarge:
            return QStringLiteral("настройки базы не помещаются в её формат");
        case SaveStatus::Busy:
            return kBaseBusy.toString();
        case SaveStatus::ChangedElsewhere:
            return kChangedElsewhere.toString();
        case SaveStatus::Saved:
        case SaveStatus::NothingToSave:
        case SaveStatus::ReadOnly:
            break;
    }
    return {};
}

bool saveFailed(const SaveResult& result) {
    return result.status != SaveStatus::Saved && result.status != SaveStatus::NothingToSave;
}

bool captionShowsReadOnly(const SaveResult& result) {
    return result.status == SaveStatus::ReadOnly || result.status == SaveStatus::WriteFailed;
}

}  // namespace vaultrix::storage
