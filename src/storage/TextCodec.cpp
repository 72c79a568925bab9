#include "storage/TextCodec.h"

#include "crypto/Cp1251.h"

namespace vaultrix::storage {

QByteArray toCp1251(QStringView text) {
    const std::string bytes = crypto::toCp1251(utf16View(text));
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QString fromCp1251(std::string_view bytes) { return fromUtf16(crypto::fromCp1251(bytes)); }

QString charactersOutsideCodePage(const QString& text) {
    QString lacking;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype units = text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                                        text.at(at + 1).isLowSurrogate()
                                    ? 2
                                    : 1;
        const QString character = text.mid(at, units);
        if (fromCp1251(toCp1251(character)) != character && !lacking.contains(character))
            lacking += character;
        at += units;
    }
    return lacking;
}

QString fromCp1251(const QByteArray& bytes) {
    return fromCp1251(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace vaultrix::storage
