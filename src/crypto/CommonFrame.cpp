#include "crypto/CommonFrame.h"

#include <cstring>

#include "crypto/LargeBuffer.h"
#include "crypto/SecureRandom.h"

namespace vaultrix::crypto::frame {
namespace {

std::size_t frameSize(std::size_t plainSize, std::size_t blockSize) {
    return (plainSize + kHeaderSize + blockSize - 1) / blockSize * blockSize;
}

void putLe32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

std::int32_t getLe32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(p[i])) << (8 * i);
    return std::int32_t(v);
}

void writeHeader(char* header, std::size_t plainSize) {
    std::uint32_t random[2];
    secureRandomBytes(random, sizeof random);
    putLe32(header, random[0] & 0x7FFFFFFF);
    putLe32(header + 4, random[1] & 0x7FFFFFFF);
    putLe32(header + 8, std::uint32_t(plainSize));
}

}  // namespace

void wrapInPlace(std::string& bytes, std::size_t blockSize) {
    const std::size_t n = bytes.size();
    // The bytes the resize adds are zeros, and the padding lies inside them.
    bytes.resize(frameSize(n, blockSize));
    std::memmove(bytes.data() + kHeaderSize, bytes.data(), n);
    writeHeader(bytes.data(), n);
}

std::string wrapText(std::u16string_view text, std::size_t blockSize) {
    // A surrogate pair gives one byte, so the text's length is an upper bound;
    // cutting the buffer down to the real frame leaves zeros behind the bytes.
    std::string bytes = freshZeros(frameSize(text.size(), blockSize));
    const std::size_t n = toCp1251(text, bytes.data() + kHeaderSize);
    bytes.resize(frameSize(n, blockSize));
    writeHeader(bytes.data(), n);
    return bytes;
}

std::optional<std::size_t> plainSize(std::string_view header, std::size_t frameSize,
                                     std::size_t blockSize) {
    const std::int64_t n = getLe32(header.data() + 8);
    const std::int64_t overhead = std::int64_t(frameSize) - n;
    if (overhead < std::int64_t(kHeaderSize) ||
        overhead > std::int64_t(kHeaderSize + blockSize - 1))
        return std::nullopt;
    return std::size_t(n);
}

}  // namespace vaultrix::crypto::frame
