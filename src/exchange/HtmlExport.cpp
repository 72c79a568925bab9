#include "exchange/HtmlExport.h"

#include "crypto/Kode.h"
#include "crypto/LargeBuffer.h"
#include "exchange/ExportModel.h"
#include "exchange/HtmlHeads.h"
#include "exchange/MarkupEscape.h"
#include "exchange/PageCrypt.h"
#include "storage/TextCodec.h"

namespace vaultrix::exchange {
namespace {

using storage::RecordList;

// An attached file travels in the comment as Base64; it has no place in a page to read.
constexpr QStringView kEmbeddedFilePrefix = u"file:";

// Everything a record puts into the page is text, never markup: a value must not be able to end
// its input box and add script of its own to the page.
QString html(QStringView text) { return escapeMarkup(text, MarkupPlace::Html); }

// The rows of a record's fields 1 to 4 and its comment, as both pages show them.
QString fieldRows(const RecordList& records, qsizetype index, const QString& defaultTitles) {
    QString rows;
    for (int k = 1; k < titleIndex(storage::Field::Comment); ++k) {
        const QString value = fieldValue(records, index, k);
        if (value.isEmpty()) continue;
        rows += QStringLiteral("<TR><TD>") + html(records.title(index, k, defaultTitles)) +
                QStringLiteral("<TD><input type=text size=60 value='") + html(value) +
                QStringLiteral("'>");
    }
    const QString comment = fieldValue(records, index, titleIndex(storage::Field::Comment));
    if (!comment.isEmpty() && !comment.startsWith(kEmbeddedFilePrefix)) {
        rows += QStringLiteral("<TR><TD>") +
                html(records.title(index, titleIndex(storage::Field::Comment), defaultTitles)) +
                QStringLiteral("<TD><textarea rows=5 cols=46 readonly wrap=off>") + html(comment) +
                QStringLiteral("</textarea>");
    }
    return rows;
}

QString accountName(const RecordList& records, qsizetype index) {
    return html(fieldValue(records, index, 0));
}

// The pieces in one buffer. The page of a large base is tens of megabytes of fresh memory, which
// growing it piece by piece would fault in a small page at a time: sized once, it goes on huge
// pages mapped at once.
QByteArray joined(const QByteArrayList& pieces) {
    qsizetype size = 0;
    for (const QByteArray& piece : pieces) size += piece.size();
    QByteArray whole;
    crypto::reserveFresh(whole, std::size_t(size));
    for (const QByteArray& piece : pieces) whole += piece;
    return whole;
}

}  // namespace

bool htmlPageIsEncrypted(QStringView masterPassword) {
    const QStringView trimmed = masterPassword.trimmed();
    return !trimmed.isEmpty() && storage::utf16View(trimmed) != crypto::kBuiltInPassword;
}

QByteArray htmlPlainPage(const RecordList& records, const QString& defaultTitles) {
    QString body;
    const QList<ExportSection> sections = exportSections(records);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const QString number = QString::number(i);
        body += QStringLiteral("<TABLE WIDTH=100%><TD CLASS=pt><a href=javascript:treeExpand(t") +
                number + QStringLiteral(")>") + html(sections[i].name) +
                QStringLiteral("</a></TABLE><TABLE id='t") + number +
                QStringLiteral("' style='display:none'>");
        for (const qsizetype index : sections[i].records) {
            body += QStringLiteral("<TR><TD CLASS=dt COLSPAN=2>") + accountName(records, index) +
                    fieldRows(records, index, defaultTitles) + QStringLiteral("</TR>");
        }
        body += QStringLiteral("</TABLE>");
    }
    body += QStringLiteral("</TABLE></TD></TR></BODY></HTML>");
    const QByteArray lineEnd = storage::toCp1251(kLineEnd.toString());
    return plainPageHead() + lineEnd + storage::toCp1251(body) + lineEnd;
}

QByteArray htmlEncryptedPage(const RecordList& records, const QString& defaultTitles,
                             QStringView password, const QString& pageKey) {
    QByteArrayList page{encryptedPageHead()};
    const QList<ExportSection> sections = exportSections(records);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        QString accounts;
        for (const qsizetype index : sections[i].records) {
            accounts += accountName(records, index) + fieldRows(records, index, defaultTitles) +
                        QStringLiteral("</TR><TR><TD CLASS=dt COLSPAN=2>");
        }
        const QByteArray number = QByteArray::number(i);
        page += "<TABLE WIDTH=100%><TD CLASS=pt><a href='javascript:treeExpand(t" + number +
                ")'><div id='r" + number + "' title=\"" +
                pageEncoded(html(sections[i].name), password) + "\"></div></a></TABLE><div id='t" +
                number + "' title=\"" + pageEncoded(accounts, password) +
                "\" style='display:none'></div>";
    }
    page +=
        "</TABLE></div><script language='JavaScript'>function chkp(){var c=0,s;"
        "s=rc4(p,pass);for(i=0;i<s.length;i++){c+=s.charCodeAt(i)*(i+1);}return c==" +
        QByteArray::number(pageCheckNumber(pageKey)) +
        ";}r=" + QByteArray::number(sections.size()) + ";p='" + pageEncoded(pageKey, password) +
        "';</script></body></html>\r\n";
    return joined(page);
}

}  // namespace vaultrix::exchange
