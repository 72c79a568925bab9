#include "exchange/TextHash.h"

#include <xxhash.h>

#include "crypto/SecureRandom.h"

namespace vaultrix::exchange {

TextHash::TextHash() {
    static_assert(kSecretSize >= XXH3_SECRET_SIZE_MIN);
    crypto::secureRandomBytes(m_secret.data(), m_secret.size());
}

std::uint64_t TextHash::operator()(QStringView text) const {
    return XXH3_64bits_withSecret(text.data(), std::size_t(text.size()) * sizeof(QChar),
                                  m_secret.data(), m_secret.size());
}

std::uint64_t TextHash::operator()(std::uint64_t first, std::uint64_t second) const {
    const std::uint64_t pair[2] = {first, second};
    return XXH3_64bits_withSecret(pair, sizeof pair, m_secret.data(), m_secret.size());
}

}  // namespace vaultrix::exchange
