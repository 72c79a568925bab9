#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "storage/RecordList.h"

// Accounts read from the CSV files password managers export: the columns found by the names
// those managers give them (title or name, username, password, url, notes, group or folder),
// planned into sections before anything is written, so the person sees what will be added.
namespace vaultrix::exchange {

// What an imported column fills: the section, then the six titled fields.
enum class CsvField { Section, Account, Login, Password, Web, Email, Comment };
inline constexpr int kCsvFieldCount = 7;

// The field a column name stands for in the common managers' exports (letter case aside);
// nothing for a column that is not imported.
std::optional<CsvField> csvFieldNamed(const QString& column);

// The rows of an RFC 4180 text: quoted fields may hold commas, doubled quotes and line breaks;
// rows end in CR LF or LF; a UTF-8 byte order mark is skipped. Nothing when a quote is left
// open at the end.
std::optional<QList<QStringList>> parseCsv(const QByteArray& utf8);

// The rows of a CSV file, or the message saying why it cannot be read.
struct CsvFileRows {
    QList<QStringList> rows;
    QString error;  // empty when the file was read
};
CsvFileRows readCsvFile(const QString& path);

struct CsvPlan {
    struct Account {
        int row;  // the row's number in the file, the header being row 1
        QString section;
        std::array<QString, storage::kTitledFieldCount> values;
    };
    QList<Account> accounts;
    QMap<QString, int> perSection;  // how many accounts each section gets
    QStringList problems;  // per row: what keeps it from being imported; nothing is then written
    int renamed = 0;       // accounts given a marked name because theirs was taken
};

// Plans the import of `rows` (the header first) into `records`. `overrides` maps column names
// to fields before the usual names are tried. A missing section becomes "Импорт", a missing
// account name the web address or login; separators are taken out of every value. An account
// whose name its section already has gets a marked name, "Имя (2)", "Имя (3)"…; one holding a
// character the base cannot store (outside code page 1251) is reported with its row.
CsvPlan planCsvImport(const QList<QStringList>& rows, const storage::RecordList& records,
                      const QMap<QString, CsvField>& overrides);

// Why none of the plan may be written (its rows' problems), or empty when all of it can.
QString csvImportRefusal(const CsvPlan& plan);

// How many accounts the plan adds, to which sections, and how many took a marked name; one
// line each.
QString csvImportSummary(const CsvPlan& plan);

// Adds the planned accounts to the records.
void applyCsvImport(const CsvPlan& plan, storage::RecordList& records, QStringView defaultTitles);

}  // namespace vaultrix::exchange
