#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

#include "storage/AppState.h"
#include "storage/BaseFormat.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "storage/RecordList.h"
#include "storage/SubFields.h"

// Records and base files for tests, made by the storage layer as the program makes them.
namespace vaultrix::test {

// A record from its fields in order (section, account, login, password, web, e-mail, comment,
// then the six own titles); fields not given are empty.
inline QString record(QStringList fields) {
    while (fields.size() < storage::kRecordFieldCount) fields << QString();
    return fields.join(storage::kFieldSeparator);
}

// A record of section, account name and password, everything else empty except an own title
// for the password when one is given.
inline QString record(const QString& section, const QString& account, const QString& password = {},
                      const QString& passwordTitle = {}) {
    QStringList fields(storage::kRecordFieldCount);
    fields[storage::kSectionField] = section;
    fields[storage::kAccountNameField] = account;
    fields[3] = password;
    fields[storage::kFirstTitleField + 2] = passwordTitle;
    return record(fields);
}

using SlotValues = std::map<storage::Slot, QString>;

// What a test base holds beyond what every new base has.
struct BaseContents {
    QString password = {};  // empty: the built-in one, so it opens without a prompt
    std::optional<QStringList> records = {};  // none: the sample account of a new base
    SlotValues settings = {};
    QString algorithm = QStringLiteral("rc");
    QString appFolder = {};  // the program's folder, as a new base made by the program there has it
};

// Writes a new base with `contents` at `path`, making its folder; whether it was saved.
inline bool writeBase(const QString& path, const BaseContents& contents) {
    QDir().mkpath(QFileInfo(path).path());
    storage::AppState current;
    current.AppFolder = contents.appFolder;
    storage::AppState state =
        storage::newBaseState(path, contents.password, contents.algorithm, current);
    if (contents.records) state.RecordList = storage::RecordList(*contents.records);
    for (const auto& [slot, value] : contents.settings) state.SettingsSlots.setValue(slot, value);
    state.BaseChanged = true;
    return storage::SaveBase(state).status == storage::SaveStatus::Saved;
}

// Writes a base holding exactly `records` under the password and cipher.
inline bool writeBase(const QString& path, const QString& password, const QString& algorithm,
                      const QStringList& records) {
    return writeBase(path, {.password = password, .records = records, .algorithm = algorithm});
}

// Format, settings, password, records, as start-up opens a base; nothing when any step fails.
inline std::optional<storage::AppState> openBase(const QString& path, const QString& password) {
    storage::AppState state;
    state.BasePath = path;
    state.MasterPassword = password;
    state.ProgramKey = QString::fromUtf16(storage::kProgramKey);
    if (!storage::CheckBaseFormat(state).ok() || !storage::LoadSettings(state).ok() ||
        storage::CheckMasterPassword(state) != storage::PasswordCheck::Right ||
        !storage::LoadRecords(state).ok())
        return std::nullopt;
    return state;
}

}  // namespace vaultrix::test
