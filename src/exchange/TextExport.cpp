#include "exchange/TextExport.h"

#include "exchange/ExportModel.h"
#include "storage/TextCodec.h"

namespace vaultrix::exchange {
namespace {

void appendLine(QString& document, QStringView line) {
    document += line;
    document += kLineEnd;
}

void appendField(QString& document, const QString& title, const QString& value) {
    document += u'\t';
    appendLine(document, title);
    document += u"\t\t";
    appendLine(document, value);
}

}  // namespace

QByteArray textExportDocument(const storage::RecordList& records, const QString& defaultTitles) {
    QString document;
    for (const ExportSection& section : exportSections(records)) {
        appendLine(document, section.name);
        for (const qsizetype index : section.records) {
            for (int k = 0; k < storage::kTitledFieldCount; ++k) {
                QString value = fieldValue(records, index, k);
                if (k != 0 && value.isEmpty()) continue;
                // The comment becomes one line; its lines are joined with nothing between them.
                if (k == titleIndex(storage::Field::Comment)) value.remove(kLineEnd.toString());
                appendField(document, records.title(index, k, defaultTitles), value);
            }
            appendLine(document, {});
            appendLine(document, {});
        }
    }
    return storage::toCp1251(document);
}

}  // namespace vaultrix::exchange
