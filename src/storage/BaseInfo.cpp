/*
 * Builds the text of the base information box, one fact per line, joined with newlines. The lines
 * are the path with native separators, then the size and last change time if the file exists or a
 * not-found line if it does not. Then come the cipher name taken from the Algorithm slot, the
 * number of sections and the number of accounts.
 */
#include "storage/BaseInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "storage/CipherNames.h"

namespace vaultrix::storage {

namespace {

qsizetype accountCount(const RecordList& records) {
    qsizetype accounts = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        // A record counts as an account only when its account-name field is not empty. Three
        // records with one empty name give 2.
        if (!records.field(i, kAccountNameField).isEmpty()) ++accounts;
    }
    return accounts;
}

}  // namespace

QString baseInfoText(const AppState& state) {
    const QFileInfo file(state.BasePath);
    QStringList lines{QStringLiteral("Файл: ") + QDir::toNativeSeparators(state.BasePath)};
    // The size and time come from the disk, so they reflect the last save, not unsaved changes.
    if (file.exists()) {
        lines << QStringLiteral("Размер (байт): ") + QString::number(file.size())
              << QStringLiteral("Изменён: ") +
                     file.lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    } else {
        lines << QStringLiteral("Файл не найден на диске.");
    }
    lines << QStringLiteral("Алгоритм шифрования: ") +
                 cipherName(state.SettingsSlots.value(Slot::Algorithm))
          << QStringLiteral("Разделов: ") + QString::number(state.RecordList.sections().size())
          << QStringLiteral("Аккаунтов: ") + QString::number(accountCount(state.RecordList));
    return lines.join(u'\n');
}

}  // namespace vaultrix::storage
