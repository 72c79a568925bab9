#pragma once

#include <sys/stat.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

#include "QtPrinters.h"
#include "storage/AppState.h"
#include "storage/BaseFormat.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "storage/SubFields.h"

// Real base files for the exchange tests: written by the storage layer, opened the way start-up
// opens them.
namespace vaultrix::test {

// A record of 13 fields: section, account name, password, everything else empty except an own
// title for the password when one is given.
inline QString record(const QString& section, const QString& account, const QString& password = {},
                      const QString& passwordTitle = {}) {
    QStringList fields(storage::kRecordFieldCount);
    fields[storage::kSectionField] = section;
    fields[storage::kAccountNameField] = account;
    fields[3] = password;
    fields[storage::kFirstTitleField + 2] = passwordTitle;
    return fields.join(storage::kFieldSeparator);
}

// Writes a base holding exactly `records` under the password and cipher.
inline bool writeBase(const QString& path, const QString& password, const QString& algorithm,
                      const QStringList& records) {
    storage::AppState state = storage::newBaseState(path, password, algorithm, {});
    state.RecordList = storage::RecordList(records);
    state.BaseChanged = true;
    return storage::SaveBase(state).status == storage::SaveStatus::Saved;
}

// Format, settings, password, records; nothing when any step fails.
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

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Everything a write, a replacement or a change of attributes would alter.
struct FileStamp {
    QByteArray bytes;
    unsigned mode = 0;
    ino_t inode = 0;
    long long modified = 0, changed = 0;  // nanoseconds

    static FileStamp of(const QString& path) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
        return {fileBytes(path), unsigned(st.st_mode & 07777), st.st_ino,
                st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec,
                st.st_ctim.tv_sec * 1'000'000'000LL + st.st_ctim.tv_nsec};
    }
    bool operator==(const FileStamp&) const = default;
};

}  // namespace vaultrix::test
