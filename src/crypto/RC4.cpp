#include "crypto/RC4.h"

#include <memory>

#include "crypto/Cp1251.h"
#include "crypto/LargeBuffer.h"
#include "crypto/SecureMemory.h"

namespace vaultrix::crypto {
namespace {

constexpr std::size_t kSliceUnits = 4096;

}  // namespace

RC4Stream::RC4Stream(std::string_view key) {
    static constexpr char kZero = '\0';
    if (key.empty()) key = std::string_view(&kZero, 1);
    for (std::uint32_t n = 0; n < 256; ++n) m_s[n] = n;
    std::uint32_t j = 0;
    for (std::size_t n = 0, k = 0; n < 256; ++n) {
        j = (j + m_s[n] + std::uint8_t(key[k])) & 0xFF;
        if (++k == key.size()) k = 0;
        const std::uint32_t t = m_s[n];
        m_s[n] = m_s[j];
        m_s[j] = t;
    }
}

RC4Stream::~RC4Stream() { secureWipe(m_s, sizeof m_s); }

void RC4CryptInPlace(char* data, std::size_t size, std::string_view key) {
    std::make_unique<RC4Stream>(key)->cryptInPlace(data, size);
}

std::string RC4Crypt(std::string_view data, std::string_view key) {
    std::string out(data);
    RC4CryptInPlace(out.data(), out.size(), key);
    return out;
}

std::size_t RC4Stream::encryptText(std::u16string_view text, char* out) {
    const std::uint8_t* byteOf = cp1251Bytes();
    std::size_t n = 0;
    forEachSlice(text, [&](std::u16string_view slice) {
        auto* to = reinterpret_cast<std::uint8_t*>(out + n);
        const auto keep = [to](std::size_t k, std::uint8_t b) { to[k] = b; };
        if (!hasSurrogates(slice)) {
            run(
                slice.size(), [&](std::size_t k) { return byteOf[slice[k]]; }, keep);
            n += slice.size();
            return;
        }
        // A surrogate pair gives one byte, which the loop above cannot
        // place; such (rare) slices are converted first.
        const std::size_t made = toCp1251(slice, out + n);
        run(
            made, [to](std::size_t k) { return to[k]; }, keep);
        n += made;
    });
    return n;
}

std::string RC4EncryptText(std::u16string_view text, std::string_view key) {
    std::string bytes = freshZeros(text.size());
    bytes.resize(std::make_unique<RC4Stream>(key)->encryptText(text, bytes.data()));
    return bytes;
}

std::u16string RC4DecryptText(std::string_view cipherText, std::string_view key) {
    const auto stream = std::make_unique<RC4Stream>(key);
    const char16_t* characterOf = cp1251Characters();
    // Written a slice at a time from a small buffer instead of zero-filled
    // first, so a large result is written only once.
    std::u16string text;
    reserveFresh(text, cipherText.size());
    char16_t slice[kSliceUnits];
    for (std::size_t offset = 0; offset < cipherText.size(); offset += kSliceUnits) {
        const std::string_view part = cipherText.substr(offset, kSliceUnits);
        stream->run(
            part.size(), [part](std::size_t k) { return std::uint8_t(part[k]); },
            [&](std::size_t k, std::uint8_t b) { slice[k] = characterOf[b]; });
        text.append(slice, part.size());
    }
    return text;
}

}  // namespace vaultrix::crypto
