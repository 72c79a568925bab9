#include "storage/MasterPasswordRule.h"

#include "storage/CipherNames.h"
#include "storage/TextCodec.h"

namespace vaultrix::storage {

QString masterPasswordRefusal(QStringView algorithm, const QString& password) {
    const QString lacking = charactersOutsideCodePage(password);
    if (!lacking.isEmpty()) {
        return QStringLiteral(
                   "В пароле есть символы, которых нет в кодировке Windows-1251: %1. База "
                   "сохранила бы вместо них «?» и открывалась бы паролем с «?» на их месте. "
                   "Задайте пароль из русских и латинских букв, цифр и знаков.")
            .arg(lacking);
    }
    if (algorithm != u"tf" || password.isEmpty() ||
        toCp1251(password).size() >= kTwofishShortestPassword) {
        return {};
    }
    return QStringLiteral(
               "С шифром %1 пароль короче %2 символов не защищает базу: она "
               "открылась бы любым таким паролем. Задайте более длинный пароль "
               "или выберите другой алгоритм.")
        .arg(cipherName(algorithm))
        .arg(kTwofishShortestPassword);
}

}  // namespace vaultrix::storage
