#include "ui/auxiliary/AboutTexts.h"

#include <QDateTime>
#include <QUrl>
#include <array>

#include "crypto/Hex.h"
#include "crypto/RC4.h"
#include "storage/ProductInfo.h"
#include "storage/TextCodec.h"
#include "storage/Version.h"

namespace vaultrix::ui {

namespace {

// Hex of RC4 under the program key of the windows-1251 texts.
constexpr std::array<const char*, 2> kEncipheredLines{
    "6F1529D4F9E035C3EFDEFF9CC7E4A10BEB665439B4F79818E12A961EC9C4E95BA22C4A1EA5C18D28C4494F52F9"
    "716B76FDA03AE2B5730174F3FD7AD1301C763989427EF5",
    "6A0538D6E1FC21DAE31EFD83D2F8BB1122AD9636B5FE9CD5F7EE420FDFC63B40BDE6540E63C28F27C6458C5DE9"
    "61686FE969F9",
};

QString versionNumber() {
    return QStringLiteral("%1.%2.%3")
        .arg(storage::kVersionMajor)
        .arg(storage::kVersionMinor)
        .arg(storage::kVersionRevision);
}

}  // namespace

QString versionLine() { return QStringLiteral("Версия:  ") + versionNumber(); }

QString buildDateText(long long seconds, const QLocale& locale) {
    const QDateTime built = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return locale.toString(built, QStringLiteral("ddd, d MMM yyyy h:mm:ss")) +
           QStringLiteral(" GMT");
}

QString aboutLine(int which, const QString& programKey) {
    const std::string cipherText = crypto::HexDecode(kEncipheredLines.at(which));
    const QByteArray key = storage::toCp1251(programKey);
    return storage::fromCp1251(
        crypto::RC4Crypt(cipherText, std::string_view(key.constData(), key.size())));
}

QString authorMailLink() {
    const QString subject = storage::kProductName.toString() + u' ' + versionNumber();
    return QStringLiteral("mailto:") + kAuthorMail.toString() + QStringLiteral("?subject=") +
           QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

}  // namespace vaultrix::ui
