#include "storage/CipherNames.h"

namespace vaultrix::storage {

QString cipherName(QStringView code) {
    for (const CipherName& cipher : kCipherNames) {
        if (cipher.code == code) return cipher.name.toString();
    }
    return code.toString();
}

}  // namespace vaultrix::storage
