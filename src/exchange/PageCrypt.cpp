#include "exchange/PageCrypt.h"

#include <string>

#include "crypto/Cp1251.h"
#include "crypto/RC4.h"
#include "crypto/SecureMemory.h"
#include "crypto/mBase64.h"
#include "generator/Gener.h"
#include "storage/TextCodec.h"

namespace vaultrix::exchange {
namespace {

std::string bytesOf(const QString& text) { return storage::toCp1251(text).toStdString(); }

}  // namespace

QString makePageKey() {
    // Capitals, small letters and digits, repeats allowed: the generator's own rules.
    generator::GenerationSettings settings;
    settings.upper = settings.lower = settings.digits = QStringLiteral("1");
    settings.length = QString::number(kPageKeyLength);
    return generator::GeneratePassword(settings).password;
}

qint64 pageCheckNumber(QStringView key) {
    qint64 sum = 0;
    for (qsizetype p = 0; p < key.size(); ++p) sum += qint64(p + 1) * key[p].unicode();
    return sum;
}

QByteArray pageEncoded(const QString& text, QStringView password) {
    if (text.isEmpty()) return {};
    std::string bytes = bytesOf(text);
    std::string key = crypto::toCp1251(storage::utf16View(password));
    crypto::RC4CryptInPlace(bytes.data(), bytes.size(), key);
    const std::string encoded = crypto::mBase64::encodeBytes(bytes);
    crypto::secureWipe(key);
    return QByteArray(encoded.data(), qsizetype(encoded.size()));
}

}  // namespace vaultrix::exchange
