#include "exchange/CsvExport.h"

#include <QStringList>

namespace vaultrix::exchange {

namespace {

// A field as RFC 4180 writes it: quoted, inner quotes doubled, when it holds a comma, a quote
// or a line break; as it is otherwise.
QString csvField(const QString& value) {
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') &&
        !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace

QByteArray csvExportDocument(const storage::RecordList& records) {
    QStringList header;
    for (const char* column : kCsvColumns) header.append(QLatin1String(column));
    QString document = header.join(u',') + QStringLiteral("\r\n");
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records.field(i, storage::kAccountNameField).isEmpty()) continue;  // a placeholder
        QStringList row;
        for (int field = storage::kSectionField; field <= storage::kAccountNameField + 5; ++field)
            row.append(csvField(records.field(i, field)));
        document += row.join(u',') + QStringLiteral("\r\n");
    }
    return document.toUtf8();
}

}  // namespace vaultrix::exchange
