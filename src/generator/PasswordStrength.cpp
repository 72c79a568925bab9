#include "generator/PasswordStrength.h"

#include <zxcvbn.h>

#include "storage/SecretText.h"
#include "storage/TextCodec.h"

namespace vaultrix::generator {

namespace {

// The estimator's own score bounds, 10^3, 10^6, 10^8 and 10^10 guesses, as bits.
constexpr double kLevelBits[] = {9.966, 19.932, 26.575, 33.219};

}  // namespace

PasswordStrength estimateStrength(const QString& password) {
    // One byte a character, as the base stores it: in UTF-8 the estimator would count each
    // Cyrillic letter as two random bytes and call "пароль" very strong.
    QByteArray bytes = storage::toCp1251(password);
    PasswordStrength strength;
    strength.bits = bytes.isEmpty() ? 0.0 : ZxcvbnMatch(bytes.constData(), nullptr, nullptr);
    storage::wipeText(bytes);
    for (const double bound : kLevelBits)
        if (strength.bits >= bound) ++strength.level;
    return strength;
}

}  // namespace vaultrix::generator
