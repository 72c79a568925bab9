#include "storage/WeakKeys.h"

#include "storage/CipherNames.h"

namespace vaultrix::storage {

bool keyIgnoresPassword(QStringView algorithm, const QString& password) {
    return algorithm == u"tf" && !password.isEmpty() && password.size() < kTwofishShortestPassword;
}

QString weakKeyRefusal(QStringView algorithm) {
    return QStringLiteral(
               "С шифром %1 пароль короче %2 символов не защищает базу: она "
               "открылась бы любым таким паролем. Задайте более длинный пароль "
               "или выберите другой алгоритм.")
        .arg(cipherName(algorithm))
        .arg(kTwofishShortestPassword);
}

}  // namespace vaultrix::storage
