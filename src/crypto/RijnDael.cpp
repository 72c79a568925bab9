#include "crypto/RijnDael.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

#include "crypto/ByteOrder.h"
#include "crypto/Cp1251.h"
#include "crypto/FileBytes.h"
#include "crypto/Hex.h"
#include "crypto/LargeBuffer.h"
#include "crypto/SecureMemory.h"

namespace vaultrix::crypto {
namespace {

constexpr int kColumns = int(RijnDael::kBlockSize / 4);
constexpr int kKeyWords = int(RijnDael::kKeySize / 4);
constexpr int kRounds = RijnDael::kRounds;
constexpr int kScheduleWords = (kRounds + 1) * kColumns;
// Words kKeyWords, 2 * kKeyWords, ... of the schedule each take a round constant.
constexpr int kRoundConstants = (kScheduleWords - 1) / kKeyWords;

// ShiftRows moves row r left by kShift[r] columns (the offsets for a 256-bit block).
constexpr int kShift[4] = {0, 1, 3, 4};

constexpr std::size_t kSizeField = 4;
constexpr std::size_t kSliceBytes = 128 * RijnDael::kBlockSize;

std::uint8_t rotl8(std::uint8_t v, int n) { return std::uint8_t((v << n) | (v >> (8 - n))); }

std::uint32_t rotl32(std::uint32_t v, int n) { return n == 0 ? v : (v << n) | (v >> (32 - n)); }

std::uint8_t xtime(std::uint8_t v) { return std::uint8_t((v << 1) ^ ((v & 0x80) ? 0x1B : 0)); }

// Every table is derived from the field GF(2^8) mod 0x11B; computing them
// once per process gives the same values as computing them per call.
struct Tables {
    std::array<std::uint8_t, 256> sBox{};
    std::array<std::uint8_t, 256> inverseSBox{};
    // Round tables: SubBytes and MixColumns (coefficients 2, 1, 1, 3) for one
    // byte, and InvSubBytes with InvMixColumns (0E, 09, 0D, 0B); table k is
    // table 0 rotated for a byte in row k.
    std::array<std::array<std::uint32_t, 256>, 4> encrypt{};
    std::array<std::array<std::uint32_t, 256>, 4> decrypt{};
    std::array<std::uint32_t, kRoundConstants> roundConstants{};

    Tables() {
        // Powers of the generator 3 and their logarithms.
        std::array<std::uint8_t, 255> power{};
        std::array<int, 256> logarithm{};
        std::uint8_t x = 1;
        for (int i = 0; i < 255; ++i) {
            power[i] = x;
            logarithm[x] = i;
            x ^= xtime(x);
        }
        const auto multiply = [&](std::uint8_t a, std::uint8_t b) -> std::uint32_t {
            return (a == 0 || b == 0) ? 0 : power[(logarithm[a] + logarithm[b]) % 255];
        };

        for (int b = 0; b < 256; ++b) {
            const std::uint8_t inverse = b == 0 ? 0 : power[(255 - logarithm[b]) % 255];
            const std::uint8_t s = inverse ^ rotl8(inverse, 1) ^ rotl8(inverse, 2) ^
                                   rotl8(inverse, 3) ^ rotl8(inverse, 4) ^ 0x63;
            sBox[b] = s;
            inverseSBox[s] = std::uint8_t(b);
        }

        for (int b = 0; b < 256; ++b) {
            const std::uint8_t s = sBox[b];
            const std::uint8_t si = inverseSBox[b];
            const std::uint32_t e = multiply(2, s) | (std::uint32_t(s) << 8) |
                                    (std::uint32_t(s) << 16) | (multiply(3, s) << 24);
            const std::uint32_t d = multiply(0x0E, si) | (multiply(0x09, si) << 8) |
                                    (multiply(0x0D, si) << 16) | (multiply(0x0B, si) << 24);
            for (int row = 0; row < 4; ++row) {
                encrypt[row][b] = rotl32(e, 8 * row);
                decrypt[row][b] = rotl32(d, 8 * row);
            }
        }

        std::uint8_t rc = 1;
        for (auto& constant : roundConstants) {
            constant = rc;
            rc = xtime(rc);
        }
    }

    std::uint32_t subWord(std::uint32_t w) const {
        return sBox[w & 0xFF] | (std::uint32_t(sBox[(w >> 8) & 0xFF]) << 8) |
               (std::uint32_t(sBox[(w >> 16) & 0xFF]) << 16) | (std::uint32_t(sBox[w >> 24]) << 24);
    }

    std::uint32_t inverseMixColumn(std::uint32_t w) const {
        // The decryption tables start with InvSubBytes; SubBytes first cancels it.
        return decrypt[0][sBox[w & 0xFF]] ^ decrypt[1][sBox[(w >> 8) & 0xFF]] ^
               decrypt[2][sBox[(w >> 16) & 0xFF]] ^ decrypt[3][sBox[w >> 24]];
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// Columns are little-endian words: row 0 in the least significant byte.
std::uint8_t row(std::uint32_t column, int r) { return std::uint8_t(column >> (8 * r)); }

// Appends the units of UTF-16LE bytes, through a small buffer so a large
// text is written once. An odd trailing byte (only a damaged or foreign
// cipher text has one) is kept as a unit of its own rather than dropped.
void appendUtf16Le(std::u16string& text, std::string_view bytes) {
    constexpr std::size_t kUnits = 2048;
    char16_t units[kUnits];
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t from = 0; from < bytes.size(); from += 2 * kUnits) {
        const std::size_t n = std::min(kUnits, (bytes.size() - from + 1) / 2);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t at = from + 2 * i;
            units[i] = at + 1 < bytes.size() ? char16_t(p[at] | p[at + 1] << 8) : p[at];
        }
        text.append(units, n);
    }
}

std::u16string fromUtf16Le(std::string_view bytes) {
    std::u16string text;
    reserveFresh(text, (bytes.size() + 1) / 2);
    appendUtf16Le(text, bytes);
    return text;
}

// Calls body(c) for every column c as a compile-time constant, so the state
// stays in registers instead of an indexed array.
template <class Body, int... C>
void eachColumn(Body body, std::integer_sequence<int, C...>) {
    (body(std::integral_constant<int, C>{}), ...);
}

constexpr auto kEveryColumn = std::make_integer_sequence<int, kColumns>{};

// Rijndael's rounds in round-table form, the same for the cipher and for the
// equivalent inverse cipher: row r of output column c comes from input column
// c + Ahead_r. The round tables fold the S-box and the column mixing, the last
// round uses the plain S-box.
template <int Ahead1, int Ahead2, int Ahead3>
void runRounds(const std::array<std::array<std::uint32_t, 256>, 4>& round,
               const std::array<std::uint8_t, 256>& box, const std::uint32_t* rk,
               std::uint8_t* block) {
    std::uint32_t s[kColumns];
    std::uint32_t next[kColumns];
    eachColumn([&](auto c) { s[c] = loadLittleEndian(block + 4 * c) ^ rk[c]; }, kEveryColumn);
    for (int r = 1; r < kRounds; ++r) {
        rk += kColumns;
        eachColumn(
            [&](auto c) {
                next[c] = round[0][row(s[c], 0)] ^ round[1][row(s[(c + Ahead1) % kColumns], 1)] ^
                          round[2][row(s[(c + Ahead2) % kColumns], 2)] ^
                          round[3][row(s[(c + Ahead3) % kColumns], 3)] ^ rk[c];
            },
            kEveryColumn);
        eachColumn([&](auto c) { s[c] = next[c]; }, kEveryColumn);
    }
    rk += kColumns;
    eachColumn(
        [&](auto c) {
            const std::uint32_t out =
                box[row(s[c], 0)] | (std::uint32_t(box[row(s[(c + Ahead1) % kColumns], 1)]) << 8) |
                (std::uint32_t(box[row(s[(c + Ahead2) % kColumns], 2)]) << 16) |
                (std::uint32_t(box[row(s[(c + Ahead3) % kColumns], 3)]) << 24);
            storeLittleEndian(block + 4 * c, out ^ rk[c]);
        },
        kEveryColumn);
}

bool mayWrite(const std::string& inFile, const std::string& outFile, bool overwrite) {
    return fileExists(inFile) && (overwrite || !fileExists(outFile));
}

}  // namespace

RijnDael::RijnDael() { expandKey(); }

RijnDael::~RijnDael() {
    secureWipe(m_key.data(), sizeof m_key);
    secureWipe(m_encryptKeys.data(), sizeof m_encryptKeys);
    secureWipe(m_decryptKeys.data(), sizeof m_decryptKeys);
}

std::string RijnDael::EncryptString(std::u16string_view text, std::u16string_view key,
                                    bool outputInHex) {
    Key(key);
    const std::size_t n = 2 * text.size();
    const std::size_t total = (n + kSizeField + kBlockSize - 1) / kBlockSize * kBlockSize;
    std::string bytes = freshZeros(total);
    auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
    storeLittleEndian(p, std::uint32_t(n));
    // Laid out and encrypted a slice at a time, so each slice is still in
    // the cache when it is encrypted. Slices start at even offsets, and so
    // do the units behind the size field.
    for (std::size_t offset = 0; offset < total; offset += kSliceBytes) {
        const std::size_t size = std::min(kSliceBytes, total - offset);
        const std::size_t first = offset == 0 ? 0 : (offset - kSizeField) / 2;
        const std::size_t last = std::min(text.size(), (offset + size - kSizeField) / 2);
        for (std::size_t i = first; i < last; ++i) {
            p[kSizeField + 2 * i] = std::uint8_t(text[i]);
            p[kSizeField + 2 * i + 1] = std::uint8_t(text[i] >> 8);
        }
        encryptBlocks(p + offset, size / kBlockSize);
    }
    // Two returns, not one conditional: that would copy the whole cipher text.
    if (outputInHex) return HexEncode(bytes);
    return bytes;
}

std::u16string RijnDael::DecryptString(std::string_view cipherText, std::u16string_view key,
                                       bool isTextInHex) {
    Key(key);  // an empty key text is the all-zero key here
    if (isTextInHex) return decryptText(HexDecode(cipherText));
    return decryptText(cipherText);
}

std::u16string RijnDael::decryptText(std::string_view cipherText) {
    if (cipherText.empty() || cipherText.size() % kBlockSize != 0) return {};
    std::array<char, kSliceBytes> slice;
    auto* blocks = reinterpret_cast<std::uint8_t*>(slice.data());
    const auto decryptSlice = [&](std::size_t offset) {
        const std::string_view part = cipherText.substr(offset, kSliceBytes);
        part.copy(slice.data(), part.size());
        decryptBlocks(blocks, part.size() / kBlockSize);
        return std::string_view(slice.data(), part.size());
    };
    std::string_view part = decryptSlice(0);
    const std::int64_t n = std::int32_t(loadLittleEndian(blocks));
    if (n < 0 || n > std::int64_t(cipherText.size() - kSizeField)) return {};
    const auto size = std::size_t(n);
    std::u16string text;
    reserveFresh(text, (size + 1) / 2);
    // Slices start at even offsets, so only the last one can end inside a unit.
    part.remove_prefix(kSizeField);
    for (std::size_t offset = 0, left = size;;) {
        appendUtf16Le(text, part.substr(0, left));
        left -= std::min(left, part.size());
        offset += kSliceBytes;
        if (left == 0) return text;
        part = decryptSlice(offset);
    }
}

void RijnDael::EncryptInPlace(std::string& plainBytes, std::u16string_view key) {
    Key(key);
    const std::size_t n = plainBytes.size();
    // The bytes the resize adds are zeros, and the padding lies inside them.
    plainBytes.resize((n + kSizeField + kBlockSize - 1) / kBlockSize * kBlockSize);
    auto* p = reinterpret_cast<std::uint8_t*>(plainBytes.data());
    std::memmove(p + kSizeField, p, n);
    storeLittleEndian(p, std::uint32_t(n));
    encryptBlocks(p, plainBytes.size() / kBlockSize);
}

std::optional<std::string_view> RijnDael::DecryptInPlace(std::string& cipherText,
                                                         std::u16string_view key) {
    if (!key.empty()) Key(key);
    const auto plain = decryptFrame(cipherText);
    // Our writer pads whole UTF-16 units with zeros to the next block and no
    // further. The text layer takes any size that fits; stored data that
    // does not meet the frame exactly is damaged or foreign, not shorter.
    if (!plain || plain->size() % 2 != 0) return std::nullopt;
    const std::string_view padding =
        std::string_view(cipherText).substr(kSizeField + plain->size());
    if (padding.size() >= kBlockSize || padding.find_first_not_of('\0') != std::string_view::npos)
        return std::nullopt;
    return plain;
}

bool RijnDael::EncryptFile(const std::string& inFile, const std::string& outFile, bool overwrite,
                           std::u16string_view key) {
    if (!mayWrite(inFile, outFile, overwrite)) return false;
    const auto bytes = readFileBytes(inFile);
    if (!bytes) return false;
    return writeFileBytes(outFile, EncryptString(fromCp1251(*bytes), key));
}

bool RijnDael::DecryptFile(const std::string& inFile, const std::string& outFile, bool overwrite,
                           std::u16string_view key) {
    if (!mayWrite(inFile, outFile, overwrite)) return false;
    auto bytes = readFileBytes(inFile);
    if (!bytes) return false;
    Key(key);
    // An empty result here means the file is no cipher text of this key;
    // writing it would replace the output with nothing and still say "done".
    const auto plain = decryptFrame(*bytes);
    if (!plain) return false;
    return writeFileBytes(outFile, toCp1251(fromUtf16Le(*plain)));
}

void RijnDael::Key(std::u16string_view newValue) {
    m_key.fill(0);
    const std::size_t units = std::min(newValue.size(), m_key.size() / 2);
    for (std::size_t i = 0; i < units; ++i) {
        m_key[2 * i] = std::uint8_t(newValue[i]);
        m_key[2 * i + 1] = std::uint8_t(newValue[i] >> 8);
    }
    expandKey();
}

void RijnDael::encryptBlocks(std::uint8_t* data, std::size_t blocks) {
    for (std::size_t i = 0; i < blocks; ++i) encryptBlock(data + i * kBlockSize);
}

void RijnDael::decryptBlocks(std::uint8_t* data, std::size_t blocks) {
    for (std::size_t i = 0; i < blocks; ++i) decryptBlock(data + i * kBlockSize);
}

const std::array<std::uint8_t, 256>& RijnDael::sBox() { return tables().sBox; }

const std::array<std::uint8_t, 256>& RijnDael::inverseSBox() { return tables().inverseSBox; }

void RijnDael::expandKey() {
    const Tables& t = tables();
    Schedule& w = m_encryptKeys;
    for (int i = 0; i < kKeyWords; ++i) w[i] = loadLittleEndian(m_key.data() + 4 * i);
    for (int i = kKeyWords; i < kScheduleWords; ++i) {
        std::uint32_t temp = w[i - 1];
        if (i % kKeyWords == 0)
            temp = t.subWord(rotl32(temp, 24)) ^ t.roundConstants[i / kKeyWords - 1];
        else if (i % kKeyWords == 4)
            temp = t.subWord(temp);
        w[i] = w[i - kKeyWords] ^ temp;
    }

    // Equivalent inverse cipher: round keys in reverse order, InvMixColumns
    // applied to all but the first and the last.
    for (int round = 0; round <= kRounds; ++round) {
        for (int c = 0; c < kColumns; ++c) {
            const std::uint32_t k = w[(kRounds - round) * kColumns + c];
            m_decryptKeys[round * kColumns + c] =
                (round == 0 || round == kRounds) ? k : t.inverseMixColumn(k);
        }
    }
}

void RijnDael::encryptBlock(std::uint8_t* block) const {
    const Tables& t = tables();
    runRounds<kShift[1], kShift[2], kShift[3]>(t.encrypt, t.sBox, m_encryptKeys.data(), block);
}

void RijnDael::decryptBlock(std::uint8_t* block) const {
    // InvShiftRows moves each row right: a byte comes from kColumns - shift ahead.
    const Tables& t = tables();
    runRounds<kColumns - kShift[1], kColumns - kShift[2], kColumns - kShift[3]>(
        t.decrypt, t.inverseSBox, m_decryptKeys.data(), block);
}

std::optional<std::string_view> RijnDael::decryptFrame(std::string& bytes) {
    if (bytes.empty() || bytes.size() % kBlockSize != 0) return std::nullopt;
    auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
    decryptBlocks(p, bytes.size() / kBlockSize);
    const std::int64_t n = std::int32_t(loadLittleEndian(p));
    if (n < 0 || n > std::int64_t(bytes.size() - kSizeField)) return std::nullopt;
    return std::string_view(bytes).substr(kSizeField, std::size_t(n));
}

}  // namespace vaultrix::crypto
