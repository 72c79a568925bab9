#include "generator/PasswordList.h"

#include <QBuffer>

#include "crypto/SecureMemory.h"
#include "storage/AtomicFile.h"
#include "storage/ProductInfo.h"
#include "storage/TextCodec.h"

namespace vaultrix::generator {

namespace {

const QString kStars24(24, QLatin1Char('*'));
const QString kStars4(4, QLatin1Char('*'));

bool writeLine(QIODevice& device, const QString& line) {
    const QByteArray bytes = storage::toCp1251(line) + "\r\n";
    return device.write(bytes) == bytes.size();
}

}  // namespace

std::optional<UserMessage> unwritableCharacters(const GenerationSettings& settings) {
    const QString lacking = storage::charactersOutsideCodePage(settings.include + settings.mask);
    if (lacking.isEmpty()) return std::nullopt;
    return UserMessage{QStringLiteral("Символы «%1» нельзя записать в список паролей: файл списка "
                                      "хранится в кодировке Windows-1251, и вместо них в нём "
                                      "оказались бы знаки «?». Уберите их из полей «Включить:» "
                                      "и «Маска:».")
                           .arg(lacking),
                       kListWriteTitle.toString(), MessageIcon::Exclamation};
}

QStringList passwordListHeader(int count, const QDateTime& now, const QLocale& locale) {
    QStringList header{
        QStringLiteral("Список из %1 паролей, сгенерированных программой \"%2\"")
            .arg(count)
            .arg(storage::kProductName),
        kStars24 + locale.toString(now.date(), QLocale::ShortFormat) + kStars4 +
            locale.toString(now.time(), QLocale::ShortFormat) + kStars24,
    };
    // Only a page that exists is named.
    if (!storage::kProductPage.isEmpty()) {
        header << QStringLiteral("Добро пожаловать на страницу программы: ") +
                      storage::kProductPage.toString();
    }
    header << QString();
    return header;
}

bool writePasswordList(QIODevice& device, int count, const QDateTime& now,
                       const std::function<QString()>& nextPassword) {
    for (const QString& line : passwordListHeader(count, now))
        if (!writeLine(device, line)) return false;
    for (int i = 0; i < count; ++i)
        if (!writeLine(device, nextPassword())) return false;
    return true;
}

std::optional<UserMessage> writePasswordList(const QString& path, int count, const QDateTime& now,
                                             const std::function<QString()>& nextPassword) {
    // Built whole first and then written as one file: a disk that fills halfway leaves no
    // partial list behind.
    QByteArray list;
    QBuffer buffer(&list);
    buffer.open(QIODevice::WriteOnly);
    const bool written = writePasswordList(buffer, count, now, nextPassword) &&
                         storage::replaceFileAtomically(path, list).ok;
    buffer.close();
    crypto::secureWipe(list.data(), std::size_t(list.size()));
    if (written) return std::nullopt;
    return UserMessage{kListWriteError.toString() + path, kListWriteTitle.toString(),
                       MessageIcon::Error};
}

}  // namespace vaultrix::generator
