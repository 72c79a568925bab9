#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "storage/AppState.h"
#include "storage/DefaultSettings.h"
#include "storage/NewBase.h"
#include "storage/SubFields.h"

// What the exchange and old-format targets share with the program that writes their seeds: the
// passwords the fuzzed bases are opened with, the small base they are merged into, and the few
// file steps of one run.
namespace vaultrix::fuzz {

// The password every fuzzed base is tried with first, and the one typed when that fails.
inline const QString kPassword = QStringLiteral("Пароль 7");
inline const QString kOtherPassword = QStringLiteral("другой");

// A small base made by our own writer: two sections, one account name in both, an own title.
inline storage::AppState fixedBase(const QString& path, const QString& algorithm,
                                   const QString& password = kPassword) {
    storage::AppState state = storage::newBaseState(path, password, algorithm, {});
    const auto add = [&](const QString& section, const QString& name, const QString& secret,
                         const QString& ownTitle = {}) {
        storage::AccountEntry entry;
        entry.values = {name, QStringLiteral("user"), secret, {}, {}, QStringLiteral("note")};
        entry.titles[2] = ownTitle;
        state.RecordList.addAccount(section, entry, storage::kDefaultFieldTitles);
    };
    add(QStringLiteral("Почта"), QStringLiteral("mail"), QStringLiteral("s1"));
    add(QStringLiteral("Почта"), QStringLiteral("банк"), QStringLiteral("s2"),
        QStringLiteral("PIN"));
    add(QStringLiteral("Work"), QStringLiteral("mail"), QStringLiteral("s3"));
    return state;
}

inline bool putBytes(const QString& path, const char* data, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data, size) == size;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A broken promise of the code under test: libFuzzer keeps the input that broke it.
inline void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", promise);
    std::abort();
}

// What every record of an open base must be: whole (all thirteen fields, more are kept) and
// one record, or empty (a placeholder the list drops when compacted).
inline bool isValidRecordList(const storage::RecordList& list) {
    for (const QString& record : list.records()) {
        if (record.contains(storage::kRecordSeparator)) return false;
        if (!record.isEmpty() &&
            record.count(storage::kFieldSeparator) < storage::kRecordFieldCount - 1)
            return false;
    }
    return true;
}

}  // namespace vaultrix::fuzz
