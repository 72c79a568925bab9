#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "crypto/BlockCipher.h"
#include "crypto/ByteOrder.h"
#include "crypto/Cp1251.h"
#include "crypto/FileBytes.h"
#include "crypto/Hex.h"
#include "crypto/LargeBuffer.h"
#include "crypto/SecureMemory.h"

namespace vaultrix::crypto {

namespace frame {

// Two random 31-bit numbers and the plaintext size, in front of the plaintext.
inline constexpr std::size_t kHeaderSize = 12;

// Lays out the buffer that gets encrypted around the plaintext it holds: the
// header, the plaintext, then zeros up to a whole number of blocks. The bytes
// move within the buffer, which grows in place when its capacity allows.
void wrapInPlace(std::string& bytes, std::size_t blockSize);

// The same for a text, converted to code page 1251 straight into its place.
std::string wrapText(std::u16string_view text, std::size_t blockSize);

// After decryption of a frame of whole blocks and at least a header, given
// its decrypted header: the plaintext size the descriptor gives, or nullopt
// when that does not fit the frame's size.
std::optional<std::size_t> plainSize(std::string_view header, std::size_t frameSize,
                                     std::size_t blockSize);

// Whether a buffer of this size can hold a frame at all.
constexpr bool mayBeFrame(std::size_t size, std::size_t blockSize) {
    return size % blockSize == 0 && size >= kHeaderSize;
}

}  // namespace frame

// How a cipher reads the bytes of its block as 32-bit words.
enum class WordOrder { BigEndian, LittleEndian };

// The byte frame six of the seven ciphers share: random first block, size
// descriptor, zero padding, CBC with an all-zero IV. Cipher supplies
//   static constexpr const char* kName;
//   static constexpr WordOrder kWordOrder;
//   static constexpr std::size_t kDecryptLanes;      // blocks decrypt() takes at once
//   void setKeyBytes(std::string_view keyBytes);     // never empty
//   void encrypt(Lanes<1>& block) const;
//   void decrypt(Lanes<kDecryptLanes>& blocks) const;
// and inherits the whole text, hex and file layer from here.
//
// The chaining XORs words rather than bytes (the result is the same in any
// byte order), so a block goes from the chain to the cipher and back in
// registers. CBC decryption of different blocks is independent, so decrypt()
// may interleave several to keep the processor busy. Each cipher's source
// instantiates this template explicitly; the block loops are flattened there,
// which inlines the block functions into them.
template <class Cipher, std::size_t B>
class CommonFrame : public BlockCipher {
public:
    static constexpr std::size_t kBlockSize = B;
    // A block as the cipher's words.
    using Block = std::array<std::uint32_t, B / 4>;
    // L blocks side by side: word w of block l is [w][l].
    template <std::size_t L>
    using Lanes = std::array<std::array<std::uint32_t, L>, B / 4>;

    void EncryptByte(std::string& byteArray, std::u16string_view key) {
        Key(key);
        frame::wrapInPlace(byteArray, B);
        encryptChained(byteArray);
    }

    // Never reports an error: a wrong key or damaged data leaves the whole
    // decrypted buffer in place (the caller compares what it gets), and a
    // trailing partial block stays as it was.
    void DecryptByte(std::string& byteArray, std::u16string_view key) {
        if (const auto n = decryptFrame(byteArray, key)) {
            byteArray.erase(0, frame::kHeaderSize);
            byteArray.resize(*n);
        }
    }

    std::string EncryptString(std::u16string_view text, std::u16string_view key,
                              bool outputInHex = false) override {
        Key(key);
        std::string bytes = frame::wrapText(text, B);
        encryptChained(bytes);
        // Two returns, not one conditional: that would copy the whole cipher text.
        if (outputInHex) return HexEncode(bytes);
        return bytes;
    }

    void EncryptInPlace(std::string& plainBytes, std::u16string_view key) override {
        EncryptByte(plainBytes, key);
    }

    std::optional<std::string_view> DecryptInPlace(std::string& cipherText,
                                                   std::u16string_view key) override {
        const auto n = decryptFrame(cipherText, key);
        if (!n) return std::nullopt;
        return std::string_view(cipherText).substr(frame::kHeaderSize, *n);
    }

    std::u16string DecryptString(std::string_view cipherText, std::u16string_view key,
                                 bool isTextInHex = false) override {
        Key(key);
        if (isTextInHex) return decryptText(HexDecode(cipherText));
        return decryptText(cipherText);
    }

    bool EncryptFile(const std::string& inFile, const std::string& outFile, bool overwrite,
                     std::u16string_view key) override {
        return transformFile(inFile, outFile, overwrite,
                             [&](std::string& bytes) { EncryptByte(bytes, key); });
    }

    bool DecryptFile(const std::string& inFile, const std::string& outFile, bool overwrite,
                     std::u16string_view key) override {
        return transformFile(inFile, outFile, overwrite,
                             [&](std::string& bytes) { DecryptByte(bytes, key); });
    }

    // An empty key text keeps the current key.
    void Key(std::u16string_view newValue) override {
        if (newValue.empty()) return;
        std::string bytes = toCp1251(newValue);
        self().setKeyBytes(bytes);
        secureWipe(bytes);
    }

    std::size_t blockSize() const override { return B; }

    [[gnu::flatten]] void encryptBlocks(std::uint8_t* data, std::size_t blocks) override {
        for (std::size_t i = 0; i < blocks; ++i, data += B) store(data, encryptOne(load(data)));
    }

    [[gnu::flatten]] void decryptBlocks(std::uint8_t* data, std::size_t blocks) override {
        Block unused{};
        decryptRun<false>(data, data, blocks, unused);
    }

    // The size error of the last DecryptByte, empty when it passed. It is the
    // class's own condition and never reaches the user.
    const std::string& lastError() const { return m_lastError; }

private:
    static constexpr std::size_t kLanes = Cipher::kDecryptLanes;
    // Blocks decryptText() takes at once: a few KiB, whole groups of lanes.
    static constexpr std::size_t kSliceBlocks = 4096 / (kLanes * B) * kLanes;

    const Cipher& self() const { return static_cast<const Cipher&>(*this); }
    Cipher& self() { return static_cast<Cipher&>(*this); }

    static Block load(const std::uint8_t* p) {
        Block block;
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = Cipher::kWordOrder == WordOrder::BigEndian ? loadBigEndian(p + 4 * i)
                                                                  : loadLittleEndian(p + 4 * i);
        return block;
    }

    static void store(std::uint8_t* p, const Block& block) {
        for (std::size_t i = 0; i < block.size(); ++i) {
            if (Cipher::kWordOrder == WordOrder::BigEndian)
                storeBigEndian(p + 4 * i, block[i]);
            else
                storeLittleEndian(p + 4 * i, block[i]);
        }
    }

    static void xorInto(Block& block, const Block& other) {
        for (std::size_t i = 0; i < block.size(); ++i) block[i] ^= other[i];
    }

    template <std::size_t L>
    static Block lane(const Lanes<L>& lanes, std::size_t l) {
        Block block;
        for (std::size_t w = 0; w < block.size(); ++w) block[w] = lanes[w][l];
        return block;
    }

    template <std::size_t L>
    static void setLane(Lanes<L>& lanes, std::size_t l, const Block& block) {
        for (std::size_t w = 0; w < block.size(); ++w) lanes[w][l] = block[w];
    }

    Block encryptOne(const Block& block) const {
        Lanes<1> lanes;
        setLane(lanes, 0, block);
        self().encrypt(lanes);
        return lane(lanes, 0);
    }

    static std::uint8_t* bytesOf(std::string& s) {
        return reinterpret_cast<std::uint8_t*>(s.data());
    }

    // Decrypts a slice of blocks at a time into a small buffer and converts
    // each slice into the text, which is sized once from the first slice's
    // header: a large text is written only once and its cipher text never
    // copied. A failed size check gives the whole decrypted buffer (and a
    // trailing partial block as it was): the caller tells a wrong key by
    // comparing what it gets.
    std::u16string decryptText(std::string_view cipherText) {
        const auto* in = reinterpret_cast<const std::uint8_t*>(cipherText.data());
        const std::size_t blocks = cipherText.size() / B;
        std::array<char, kSliceBlocks * B> slice;
        auto* out = reinterpret_cast<std::uint8_t*>(slice.data());
        Block chain{};
        std::size_t done = std::min(blocks, kSliceBlocks);
        decryptChained(in, out, done, chain);

        const auto size = checkFrame(slice.data(), cipherText.size());
        const std::size_t length = size.value_or(cipherText.size());
        std::u16string text;
        reserveFresh(text, length);
        const auto emit = [&](std::string_view bytes) {
            appendCp1251(text, bytes.substr(0, length - text.size()));
        };
        emit(std::string_view(slice.data(), done * B).substr(size ? frame::kHeaderSize : 0));
        while (text.size() < length && done < blocks) {
            const std::size_t n = std::min(blocks - done, kSliceBlocks);
            decryptChained(in + done * B, out, n, chain);
            emit(std::string_view(slice.data(), n * B));
            done += n;
        }
        emit(cipherText.substr(blocks * B));
        return text;
    }

    // CBC over a buffer of whole blocks.
    [[gnu::flatten]] void encryptChained(std::string& bytes) const {
        Block chain{};
        std::uint8_t* p = bytesOf(bytes);
        for (std::size_t i = 0; i < bytes.size() / B; ++i, p += B) {
            xorInto(chain, load(p));
            chain = encryptOne(chain);
            store(p, chain);
        }
    }

    // Decrypts the whole blocks and checks the frame; nullopt when the
    // buffer holds no frame of this key, with m_lastError set if the size
    // descriptor was what failed.
    std::optional<std::size_t> decryptFrame(std::string& bytes, std::u16string_view key) {
        Key(key);
        Block chain{};
        decryptChained(bytesOf(bytes), bytesOf(bytes), bytes.size() / B, chain);
        return checkFrame(bytes.data(), bytes.size());
    }

    // The plaintext size of a decrypted frame of `size` bytes that starts
    // with `header`; nullopt when there is none, with m_lastError set if the
    // size descriptor was what failed.
    std::optional<std::size_t> checkFrame(const char* header, std::size_t size) {
        m_lastError.clear();
        if (!frame::mayBeFrame(size, B)) return std::nullopt;
        const auto n = frame::plainSize(std::string_view(header, frame::kHeaderSize), size, B);
        if (!n)
            m_lastError =
                std::string("Incorrect size descriptor in ") + Cipher::kName + " decryption";
        return n;
    }

    // CBC decryption of whole blocks from `from` to `to` (the same buffer or
    // apart); `chain` is the cipher block before the first (zeros at the
    // start of a frame) and becomes the last one.
    [[gnu::flatten]] void decryptChained(const std::uint8_t* from, std::uint8_t* to,
                                         std::size_t blocks, Block& chain) const {
        decryptRun<true>(from, to, blocks, chain);
    }

    // Decrypts whole blocks kLanes at a time; chained, each result is also
    // XORed with the cipher block before it.
    template <bool Chained>
    void decryptRun(const std::uint8_t* from, std::uint8_t* to, std::size_t blocks,
                    Block& chain) const {
        std::size_t i = 0;
        for (; i + kLanes <= blocks; i += kLanes)
            decryptGroup<Chained>(from + i * B, to + i * B, kLanes, chain);
        if (i < blocks) decryptGroup<Chained>(from + i * B, to + i * B, blocks - i, chain);
    }

    // n <= kLanes blocks; a short group is filled up with copies of its last
    // block, whose results are dropped. Every block is read before any is
    // written, so `to` may be `from`.
    template <bool Chained>
    void decryptGroup(const std::uint8_t* from, std::uint8_t* to, std::size_t n,
                      Block& chain) const {
        Block in[kLanes];
        Lanes<kLanes> lanes;
        for (std::size_t l = 0; l < kLanes; ++l) {
            in[l] = load(from + std::min(l, n - 1) * B);
            setLane(lanes, l, in[l]);
        }
        self().decrypt(lanes);
        for (std::size_t l = 0; l < n; ++l) {
            Block out = lane(lanes, l);
            if (Chained) xorInto(out, l == 0 ? chain : in[l - 1]);
            store(to + l * B, out);
        }
        chain = in[n - 1];
    }

    template <class Transform>
    static bool transformFile(const std::string& inFile, const std::string& outFile, bool overwrite,
                              Transform transform) {
        if (!fileExists(inFile) || (!overwrite && fileExists(outFile))) return false;
        auto bytes = readFileBytes(inFile);
        if (!bytes) return false;
        transform(*bytes);
        return writeFileBytes(outFile, *bytes);
    }

    std::string m_lastError;
};

}  // namespace vaultrix::crypto
