/*
 * Builds benchmark bases and opens them through the program's own storage steps. makeBase starts
 * from a fresh base state for the cipher code and the bench password, fills it with generated
 * records, marks it changed and saves it. openBase runs the open sequence in order (format check,
 * settings, master password check, records) and returns the resulting state.
 */
#include "BenchBases.h"

#include <QStringList>

#include "storage/GetSettings.h"
#include "storage/NewBase.h"

namespace vaultrix::bench {

using namespace vaultrix::storage;

void makeBase(const QString& path, const QString& code, int accounts, int variant) {
    AppState state = newBaseState(path, kBenchPassword, code, AppState());
    QStringList records;
    records.reserve(accounts);
    for (int i = 0; i < accounts; ++i) {
        const QString n = QString::number(i);
        // Only when variant is nonzero does every tenth account (i % 10 == 0) get the variant's
        // number appended: with variant 1, account 20's password ends in "201" instead of "20".
        const QString password = QStringLiteral("Пароль-") + n +
                                 (variant && i % 10 == 0 ? QString::number(variant) : QString());
        // Each record is thirteen fields joined by QChar(1), the last six empty; the section
        // number is i / 100, so accounts 0 to 99 share section 0.
        records << QStringList{
            QStringLiteral("Раздел ") + QString::number(i / 100),
            QStringLiteral("Аккаунт ") + n,
            QStringLiteral("user") + n + QStringLiteral("@example.org"),
            password,
            QStringLiteral("https://www.example.org/login/") + n,
            QStringLiteral("user") + n + QStringLiteral("@mail.example.org"),
            QStringLiteral("Комментарий к записи номер ") + n +
                QStringLiteral(": вторая строка\r\nи третья строка текста."),
            {},
            {},
            {},
            {},
            {},
            {}}.join(QChar(1));
    }
    state.RecordList = RecordList(records);
    state.BaseChanged = true;
    SaveBase(state);
}

AppState openBase(const QString& path) {
    AppState state;
    state.BasePath = path;
    state.MasterPassword = kBenchPassword;
    CheckBaseFormat(state);
    LoadSettings(state);
    CheckMasterPassword(state);
    LoadRecords(state);
    return state;
}

}  // namespace vaultrix::bench
