#include "exchange/XmlExport.h"

#include <QSysInfo>

#include "exchange/ExportModel.h"
#include "exchange/MarkupEscape.h"
#include "storage/TextCodec.h"

namespace vaultrix::exchange {
namespace {

QString attribute(QStringView text) { return escapeMarkup(text, MarkupPlace::XmlAttribute); }

QString content(QStringView text) { return escapeMarkup(text, MarkupPlace::XmlText); }

// "file://" + computer + "/" + the path with forward slashes. A path that is already absolute
// in the forward-slash sense brings its own "/", which must not be doubled.
QString sourceUrl(const XmlSource& source) {
    QString path = source.basePath;
    path.replace(u'\\', u'/');
    if (path.startsWith(u'/')) path.remove(0, 1);
    return QStringLiteral("file://") + source.computer + u'/' + path;
}

// The comment on one line: each CR LF becomes a space, a lone LF goes, a lone CR stays.
QString oneLineComment(QString comment) {
    comment.replace(kLineEnd.toString(), QStringLiteral(" "));
    comment.remove(u'\n');
    return comment;
}

void appendLine(QString& document, int indent, const QString& line) {
    document += QString(indent, u'\t');
    document += line;
    document += kLineEnd;
}

void appendItem(QString& document, const QString& title, const QString& value) {
    appendLine(document, 3,
               QStringLiteral("<Item name=\"%1\">%2</Item>").arg(attribute(title), content(value)));
}

}  // namespace

QString GetComputerNameText() {
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("(Not Known)") : name;
}

XmlSource currentXmlSource(const QString& basePath) {
    return {QDate::currentDate(), GetComputerNameText(), basePath};
}

QByteArray xmlExportDocument(const storage::RecordList& records, const QString& defaultTitles,
                             const XmlSource& source) {
    QString document;
    appendLine(document, 0, QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
    appendLine(
        document, 0,
        QStringLiteral("<Root Date=\"%1\" Source=\"%2\">")
            .arg(attribute(source.date.toString(u"dd.MM.yyyy")), attribute(sourceUrl(source))));
    for (const ExportSection& section : exportSections(records)) {
        appendLine(document, 1,
                   QStringLiteral("<Section name=\"%1\">").arg(attribute(section.name)));
        for (const qsizetype index : section.records) {
            appendLine(document, 2,
                       QStringLiteral("<Account name=\"%1\" value=\"%2\">")
                           .arg(attribute(records.title(index, 0, defaultTitles)),
                                attribute(fieldValue(records, index, 0))));
            for (int k = 1; k < storage::kTitledFieldCount; ++k) {
                const QString value = fieldValue(records, index, k);
                if (value.isEmpty()) continue;
                appendItem(
                    document, records.title(index, k, defaultTitles),
                    k == titleIndex(storage::Field::Comment) ? oneLineComment(value) : value);
            }
            appendLine(document, 2, QStringLiteral("</Account>"));
        }
        appendLine(document, 1, QStringLiteral("</Section>"));
    }
    appendLine(document, 0, QStringLiteral("</Root>"));
    return storage::toCp1251(document);
}

}  // namespace vaultrix::exchange
