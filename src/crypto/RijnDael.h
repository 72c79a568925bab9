#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "crypto/BlockCipher.h"

namespace vaultrix::crypto {

// Rijndael with a 256-bit block and a 256-bit key (Nb = Nk = 8, 14 rounds).
// Not AES, whose block is fixed at 128 bits.
//
// Its frame differs from the other block ciphers: the plaintext travels as
// UTF-16LE code units behind a 4-byte little-endian size, zero-padded to whole
// blocks, each block encrypted on its own (ECB), with no random block. So any
// Unicode text survives, and the same text and key always give the same
// cipher text.
class RijnDael final : public BlockCipher {
public:
    static constexpr std::size_t kBlockSize = 32;
    static constexpr std::size_t kKeySize = 32;
    static constexpr int kRounds = 14;

    RijnDael();
    ~RijnDael() override;
    RijnDael(const RijnDael&) = delete;
    RijnDael& operator=(const RijnDael&) = delete;

    // An empty key text is the all-zero key, as in Key().
    std::string EncryptString(std::u16string_view text, std::u16string_view key,
                              bool outputInHex = false) override;
    // A cipher text whose length is not a whole number of blocks, or whose
    // size field does not fit, gives an empty text; nothing is reported.
    // Looser than DecryptInPlace, which also checks the padding.
    std::u16string DecryptString(std::string_view cipherText, std::u16string_view key,
                                 bool isTextInHex = false) override;
    // From UTF-16LE plain bytes, in their own buffer.
    void EncryptInPlace(std::string& plainBytes, std::u16string_view key) override;
    // UTF-16LE plain bytes; nothing for a bad length, size field or padding.
    // An empty key text keeps the key already set.
    std::optional<std::string_view> DecryptInPlace(std::string& cipherText,
                                                   std::u16string_view key) override;
    bool plainIsUtf16Le() const override { return true; }
    // The file's bytes are taken as code-page text. A file that does not
    // decrypt to a well-formed frame is a failure: false, output untouched.
    bool EncryptFile(const std::string& inFile, const std::string& outFile, bool overwrite,
                     std::u16string_view key) override;
    bool DecryptFile(const std::string& inFile, const std::string& outFile, bool overwrite,
                     std::u16string_view key) override;

    // The key is the first 32 bytes of the text's UTF-16LE form (so only the
    // first 16 characters count), zero-padded.
    void Key(std::u16string_view newValue) override;

    std::size_t blockSize() const override { return kBlockSize; }
    void encryptBlocks(std::uint8_t* data, std::size_t blocks) override;
    void decryptBlocks(std::uint8_t* data, std::size_t blocks) override;

    // The S-box and its inverse, computed from inversion in GF(2^8) and the
    // affine map; exposed so tests can hold them against the published table.
    static const std::array<std::uint8_t, 256>& sBox();
    static const std::array<std::uint8_t, 256>& inverseSBox();

private:
    // One round key of a block's size for the initial key addition and each round.
    using Schedule = std::array<std::uint32_t, (kRounds + 1) * kBlockSize / 4>;

    void expandKey();
    void encryptBlock(std::uint8_t* block) const;
    void decryptBlock(std::uint8_t* block) const;
    // DecryptString on raw cipher text: decrypted a slice at a time into a
    // small buffer and converted into the text, which is sized once from the
    // size field, so a large text is written once and its cipher text never
    // copied whole.
    std::u16string decryptText(std::string_view cipherText);
    // Decrypts the buffer in place; the plaintext inside it, or nullopt when
    // the buffer holds no frame of this key.
    std::optional<std::string_view> decryptFrame(std::string& bytes);

    std::array<std::uint8_t, kKeySize> m_key{};
    Schedule m_encryptKeys{};
    Schedule m_decryptKeys{};  // for the equivalent inverse cipher
};

}  // namespace vaultrix::crypto
