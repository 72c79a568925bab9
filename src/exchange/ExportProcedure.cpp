#include "exchange/ExportProcedure.h"

#include "exchange/CsvExport.h"
#include "exchange/HtmlExport.h"
#include "exchange/PageCrypt.h"
#include "exchange/TextExport.h"
#include "exchange/XmlExport.h"
#include "storage/AtomicFile.h"

namespace vaultrix::exchange {
namespace {

constexpr ExportParameters kText{u"Text  *.txt", u"*.txt",
                                 u"Экспорт базы в текстовый файл, (с расшифровыванием!)",
                                 u"Outfile.txt", u"Export TXT. Невозможно выполнить, "};
constexpr ExportParameters kXml{u"XML  *.xml", u"*.xml",
                                u"Экспорт базы в XML, (с расшифровыванием!)", u"Outfile.xml",
                                u"Невозможно выполнить, "};
constexpr ExportParameters kCsv{u"CSV  *.csv", u"*.csv",
                                u"Экспорт базы в CSV, (с расшифровыванием!)", u"Outfile.csv",
                                u"Невозможно выполнить, "};
constexpr ExportParameters kHtml{u"HTML  *.html", u"*.htm*", u"Экспорт базы в HTML файл",
                                 u"Outfile.html", u"Невозможно выполнить экспорт, "};

ExportResult failure(ExportFormat format, const QString& systemText) {
    return {false, exportParameters(format).errorPrefix.toString() + systemText};
}

}  // namespace

const ExportParameters& exportParameters(ExportFormat format) {
    switch (format) {
        case ExportFormat::Text:
            return kText;
        case ExportFormat::Xml:
            return kXml;
        case ExportFormat::Csv:
            return kCsv;
        case ExportFormat::Html:
            break;
    }
    return kHtml;
}

bool asksAboutPlainExport(const storage::AppState& state, ExportFormat format) {
    if (format == ExportFormat::Html && htmlPageIsEncrypted(state.MasterPassword.view()))
        return false;
    return state.SettingsSlots.confirms(storage::Confirmation::ExportUnencrypted);
}

QByteArray exportDocument(const storage::AppState& state, ExportFormat format) {
    const QString titles = state.SettingsSlots.value(storage::Slot::DefaultTitles);
    switch (format) {
        case ExportFormat::Text:
            return textExportDocument(state.RecordList, titles);
        case ExportFormat::Xml:
            return xmlExportDocument(state.RecordList, titles, currentXmlSource(state.BasePath));
        case ExportFormat::Csv:
            return csvExportDocument(state.RecordList);
        case ExportFormat::Html:
            break;
    }
    if (!htmlPageIsEncrypted(state.MasterPassword.view()))
        return htmlPlainPage(state.RecordList, titles);
    return htmlEncryptedPage(state.RecordList, titles, state.MasterPassword.view(), makePageKey());
}

ExportResult writeExport(QIODevice& device, ExportFormat format, const QByteArray& document) {
    if (device.write(document) != document.size()) return failure(format, device.errorString());
    return {true, {}};
}

ExportResult writeExport(const QString& path, ExportFormat format, const QByteArray& document) {
    const storage::WriteOutcome outcome = storage::replaceFileAtomically(path, document);
    if (!outcome.ok) return failure(format, outcome.error);
    return {true, {}};
}

}  // namespace vaultrix::exchange
