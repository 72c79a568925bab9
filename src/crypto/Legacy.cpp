#include "crypto/Legacy.h"

#include <cstdint>

#include "crypto/Cp1251.h"
#include "crypto/SecureMemory.h"

namespace vaultrix::crypto {
namespace {

constexpr int kModulus = 190;

// An empty key never reaches here (the built-in password stands in for it);
// one zero byte keeps the arithmetic defined all the same.
KeyBytes keyBytes(std::u16string_view key) {
    return KeyBytes([key] {
        std::string k = toCp1251(key);
        if (k.empty()) k.push_back('\0');
        return k;
    });
}

}  // namespace

std::string LegacyEncrypt(std::u16string_view text, std::u16string_view key) {
    const KeyBytes wiped = keyBytes(key);
    const std::string& k = wiped.bytes();
    const std::string bytes = toCp1251(text);
    std::string out(bytes.size() * 3, '\0');
    for (std::size_t p = 0; p < bytes.size(); ++p) {
        const int v = std::uint8_t(bytes[p]) ^ std::uint8_t(k[p % k.size()]);
        out[3 * p] = char('0' + v / 100);
        out[3 * p + 1] = char('0' + v / 10 % 10);
        out[3 * p + 2] = char('0' + v % 10);
    }
    for (std::size_t q = 0; q < out.size(); ++q)
        out[q] = char((std::uint8_t(out[q]) + std::uint8_t(k[q % k.size()])) % kModulus);
    return out;
}

std::u16string LegacyDecrypt(std::string_view cipherText, std::u16string_view key,
                             bool withoutShift) {
    const KeyBytes wiped = keyBytes(key);
    const std::string& k = wiped.bytes();
    std::string digits(cipherText);
    if (!withoutShift) {
        for (std::size_t q = 0; q < digits.size(); ++q) {
            const int shifted =
                (int(std::uint8_t(digits[q])) - std::uint8_t(k[q % k.size()]) + kModulus) %
                kModulus;
            digits[q] = char(shifted < 0 ? shifted + kModulus : shifted);
        }
    }
    std::string bytes;
    bytes.reserve(digits.size() / 3 + 1);
    for (std::size_t start = 0, p = 0; start < digits.size(); start += 3, ++p) {
        const std::string_view group = std::string_view(digits).substr(start, 3);
        int value = 0;
        bool valid = true;
        for (char c : group) {
            if (c < '0' || c > '9') valid = false;
            value = value * 10 + (c - '0');
        }
        value ^= std::uint8_t(k[p % k.size()]);
        if (valid && value <= 255) bytes.push_back(char(value));
    }
    return fromCp1251(bytes);
}

}  // namespace vaultrix::crypto
