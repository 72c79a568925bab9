#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include "QtPrinters.h"
#include "storage/AppState.h"
#include "storage/RecordList.h"

// Small bases for the export tests, written as their stored records.
namespace vaultrix::test {

inline const QString kDefaultTitles = QStringLiteral("Аккаунт|Логин|Пароль|Web|E-mail|Комментарий");

// One stored record: the section, the six values (account name first), the six own titles.
// Values and titles not given are empty.
inline QString exportRecord(const QString& section, QStringList values = {},
                            QStringList titles = {}) {
    values.resize(6);
    titles.resize(6);
    return (QStringList{section} + values + titles).join(QChar(1));
}

inline storage::AppState exportState(const QStringList& records, const QString& password = {}) {
    storage::AppState state;
    state.RecordList = storage::RecordList(records);
    state.SettingsSlots.setValue(storage::Slot::Confirmations, QStringLiteral("1|1|1|1|1"));
    state.SettingsSlots.setValue(storage::Slot::DefaultTitles, kDefaultTitles);
    state.MasterPassword = password;
    state.BasePath = QStringLiteral("/home/user/bases/main.dat");
    return state;
}

}  // namespace vaultrix::test
