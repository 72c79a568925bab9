#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "crypto/SecureMemory.h"

namespace vaultrix::crypto {

// What the cipher dispatch and the tests see of the seven block ciphers.
//
// Plain texts and key texts are Unicode; each class turns them into bytes its
// own way (code page 1251, or UTF-16LE for RijnDael). Cipher text is a byte
// string, one byte per character of the stored text.
// The most a cipher's frame adds to the plain bytes it encrypts in place.
inline constexpr std::size_t kInPlaceFrameRoom = 64;

// Made by the dispatch with make_unique, a cipher and its key schedule lie in
// secret memory.
class BlockCipher : public SecretObject {
public:
    virtual ~BlockCipher() = default;

    virtual std::string EncryptString(std::u16string_view text, std::u16string_view key,
                                      bool outputInHex = false) = 0;
    virtual std::u16string DecryptString(std::string_view cipherText, std::u16string_view key,
                                         bool isTextInHex = false) = 0;

    // Encrypts plain bytes in the cipher's own form (see plainIsUtf16Le) into
    // the same buffer; what EncryptString gives for the text they stand for.
    // With kInPlaceFrameRoom bytes of capacity to spare, the buffer is never
    // copied to a larger one.
    virtual void EncryptInPlace(std::string& plainBytes, std::u16string_view key) = 0;

    // Decrypts a cipher text in its own buffer, without a copy, and gives
    // where its plain bytes lie: code page 1251, or UTF-16LE where
    // plainIsUtf16Le(). Nothing when the buffer holds no whole frame (a
    // length or size descriptor that does not fit): damaged data or a wrong
    // key, which DecryptString hides but a reader of stored data must see.
    virtual std::optional<std::string_view> DecryptInPlace(std::string& cipherText,
                                                           std::u16string_view key) = 0;
    virtual bool plainIsUtf16Le() const { return false; }

    // True when done; every failure (missing input, output present without
    // overwrite, I/O error) is only a false result.
    virtual bool EncryptFile(const std::string& inFile, const std::string& outFile, bool overwrite,
                             std::u16string_view key) = 0;
    virtual bool DecryptFile(const std::string& inFile, const std::string& outFile, bool overwrite,
                             std::u16string_view key) = 0;

    // Sets the key text the way the operations above derive key material.
    virtual void Key(std::u16string_view newValue) = 0;

    // The bare block function under the current key, each block on its own
    // (ECB): for conformance vectors and benchmarks.
    virtual std::size_t blockSize() const = 0;
    virtual void encryptBlocks(std::uint8_t* data, std::size_t blocks) = 0;
    virtual void decryptBlocks(std::uint8_t* data, std::size_t blocks) = 0;
};

}  // namespace vaultrix::crypto
