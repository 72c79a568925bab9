#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "crypto/SecureMemory.h"

namespace vaultrix::crypto {

// The RC4 (ARCFOUR) key stream. The key schedule uses at most the first 256
// key bytes. Every caller passes a non-empty key; an empty one is taken as a
// single zero byte rather than leaving data in the clear. Made with new
// (make_unique), its key schedule lies in secret memory.
class RC4Stream : public SecretObject {
public:
    explicit RC4Stream(std::string_view key);
    ~RC4Stream();
    RC4Stream(const RC4Stream&) = delete;
    RC4Stream& operator=(const RC4Stream&) = delete;

    // For k = 0..n-1: sink(k, source(k) XOR the next key stream byte). The
    // callers' conversions run inside the key stream loop this way.
    template <class Source, class Sink>
    void run(std::size_t n, Source source, Sink sink) {
        // The indexes live in registers for the whole run.
        std::uint32_t* s = m_s;
        std::uint32_t i = m_i, j = m_j;
        // One step, `cell` being S[i] for the step's i.
        const auto step = [&](std::uint32_t& cell, std::size_t k) {
            const std::uint32_t si = cell;
            j = (j + si) & 0xFF;
            const std::uint32_t sj = s[j];
            cell = sj;
            s[j] = si;
            sink(k, std::uint8_t(source(k) ^ s[(si + sj) & 0xFF]));
        };
        // Single steps until i + 1 is a multiple of eight, then eight at a
        // time: i does not wrap inside such a group, so its cells lie at
        // fixed offsets.
        std::size_t k = 0;
        for (; k < n && (i + 1) % 8 != 0; ++k) {
            i = (i + 1) & 0xFF;
            step(s[i], k);
        }
        for (; k + 8 <= n; k += 8) {
            std::uint32_t* group = s + ((i + 1) & 0xFF);
#pragma GCC unroll 8
            for (std::size_t g = 0; g < 8; ++g) step(group[g], k + g);
            i = (i + 8) & 0xFF;
        }
        for (; k < n; ++k) {
            i = (i + 1) & 0xFF;
            step(s[i], k);
        }
        m_i = i;
        m_j = j;
    }

    // Encrypts or decrypts bytes where they lie, with the key stream where it stands.
    void cryptInPlace(char* data, std::size_t size) {
        auto* p = reinterpret_cast<std::uint8_t*>(data);
        run(
            size, [p](std::size_t k) { return p[k]; },
            [p](std::size_t k, std::uint8_t b) { p[k] = b; });
    }

    // Encrypts the text's code page bytes into `out`, which has room for text.size() bytes, with
    // the key stream where it stands; returns the number of bytes written. The conversion runs
    // inside the key stream loop, whose waits on the state hide it.
    std::size_t encryptText(std::u16string_view text, char* out);

private:
    // Wider cells than a byte avoid partial-register stalls in the hot loop.
    std::uint32_t m_s[256];
    std::uint32_t m_i = 0;
    std::uint32_t m_j = 0;
};

// Encryption and decryption are the same call.
std::string RC4Crypt(std::string_view data, std::string_view key);
void RC4CryptInPlace(char* data, std::size_t size, std::string_view key);

// A text's code-page bytes under RC4, and back: the stored form of "rc"
// texts, converted inside the key stream loop.
std::string RC4EncryptText(std::u16string_view text, std::string_view key);
std::u16string RC4DecryptText(std::string_view cipherText, std::string_view key);

}  // namespace vaultrix::crypto
