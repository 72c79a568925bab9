#include "storage/SaveNotice.h"

#include <QFileInfo>

namespace vaultrix::storage {

QString saveNotice(const SaveResult& result) {
    switch (result.status) {
        case SaveStatus::WriteFailed:
            return QStringLiteral("Изменения не сохранены: %1. Файл базы не изменён.")
                .arg(result.error);
        case SaveStatus::Saved:
            if (result.keptCopy.isEmpty()) return {};
            return QStringLiteral(
                       "В файле базы были данные после записей, которые сохранение не "
                       "переносит. Исходный файл сохранён рядом: %1")
                .arg(QFileInfo(result.keptCopy).fileName());
        case SaveStatus::NothingToSave:
        case SaveStatus::ReadOnly:
        case SaveStatus::TooLarge:
            break;
    }
    return {};
}

}  // namespace vaultrix::storage
