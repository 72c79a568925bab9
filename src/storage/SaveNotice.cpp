#include "storage/SaveNotice.h"

#include <QFileInfo>
#include <QStringList>

#include "storage/BaseLock.h"

namespace vaultrix::storage {

QString saveNotice(const SaveResult& result) {
    switch (result.status) {
        case SaveStatus::WriteFailed:
            return QStringLiteral("Изменения не сохранены: %1. Файл базы не изменён.")
                .arg(result.error);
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
            return kBaseBusy.toString();
        case SaveStatus::ChangedElsewhere:
            return kChangedElsewhere.toString();
        case SaveStatus::NothingToSave:
        case SaveStatus::ReadOnly:
        case SaveStatus::TooLarge:
            break;
    }
    return {};
}

}  // namespace vaultrix::storage
