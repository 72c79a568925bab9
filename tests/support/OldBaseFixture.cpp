/*
 * Builds the bytes of an old-format base from an OldBase description: the settings lines, then
 * every field of every record, with the verifier and each field sealed by the legacy cipher; the
 * whole CR LF text is then converted to Cp1251 and passed through clsBom::EncodeByte.
 */
#include "OldBaseFixture.h"

#include "crypto/Cp1251.h"
#include "crypto/Kode.h"
#include "crypto/Legacy.h"
#include "crypto/clsBom.h"
#include "storage/BaseFormat.h"
#include "storage/TextCodec.h"

namespace vaultrix::test {

using namespace vaultrix::storage;

QByteArray makeOldBase(const OldBase& base) {
    // An empty password stands for the built-in one, so the verifier and the records are sealed
    // with that key.
    const QString key =
        base.password.isEmpty()
            ? QString::fromUtf16(crypto::kBuiltInPassword.data(), crypto::kBuiltInPassword.size())
            : base.password;
    const bool older = base.marker.endsWith(QStringLiteral(" !!!"));
    auto seal = [&](const QString& text) {
        std::string bytes = crypto::LegacyEncrypt(utf16View(text), utf16View(key));
        if (older) {  // the older writer left the digits unshifted
            const std::string k = crypto::toCp1251(utf16View(key));
            // Takes the key's Cp1251 byte off each byte, modulo 190; adding 190 keeps the value
            // positive, e.g. byte 10 under key byte 30 gives (10 - 30 + 190) % 190 = 170.
            for (std::size_t q = 0; q < bytes.size(); ++q)
                bytes[q] =
                    char((std::uint8_t(bytes[q]) - std::uint8_t(k[q % k.size()]) + 190) % 190);
        }
        const QString sealed = fromCp1251(std::string_view(bytes));
        return base.quoteLines ? QLatin1Char('"') + sealed + QLatin1Char('"') : sealed;
    };

    QStringList lines;
    for (int n = 0; n < base.settingsLines; ++n) {
        switch (n) {
            case 0:
                lines << base.marker;
                break;
            case 5:
                lines << QStringLiteral("1");
                break;  // keep windows on top
            case 7:
                lines << QString();
                break;  // no attempt log
            case 19:
                lines << QLatin1Char('"') + base.titles + QLatin1Char('"');
                break;
            case 28:
                lines << seal(QString::fromUtf16(kProgramKey));
                break;
            default:
                lines << QStringLiteral("x");
        }
    }
    for (const auto& record : base.records)
        for (const auto& field : record) lines << seal(field);
    lines << QString();  // the old writer ended the file with CR LF

    std::string bytes = crypto::toCp1251(utf16View(lines.join(QStringLiteral("\r\n"))));
    crypto::clsBom::EncodeByte(bytes);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

}  // namespace vaultrix::test
