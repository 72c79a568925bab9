#include "crypto/Cp1251.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cstdint>

#include "crypto/LargeBuffer.h"

namespace vaultrix::crypto {
namespace {

// Characters of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    std::array<std::uint8_t, 65536> toByte{};  // '?' where the code page has no byte

    Tables() {
        for (int b = 0; b < 256; ++b) {
            char16_t ch = b < 0x80   ? char16_t(b)
                          : b < 0xC0 ? kUpperHalf[b - 0x80]
                                     : char16_t(0x0410 + (b - 0xC0));
            toUnicode[b] = ch;
        }
        toByte.fill('?');
        for (int b = 0; b < 256; ++b) toByte[toUnicode[b]] = std::uint8_t(b);
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

bool isSurrogate(char16_t c, char16_t first) { return (c & 0xFC00) == first; }

}  // namespace

bool hasSurrogates(std::u16string_view text) {
    // No early exit: a plain loop over every unit compiles to vector code.
    unsigned found = 0;
    for (const char16_t c : text) found |= (c & 0xF800) == 0xD800;
    return found != 0;
}

std::size_t toCp1251(std::u16string_view text, char* out) {
    const auto& map = tables().toByte;
    std::size_t n = 0;
    forEachSlice(text, [&](std::u16string_view slice) {
        if (!hasSurrogates(slice)) {
            for (const char16_t c : slice) out[n++] = char(map[c]);
            return;
        }
        for (std::size_t i = 0; i < slice.size(); ++i) {
            const char16_t c = slice[i];
            if (isSurrogate(c, 0xD800) && i + 1 < slice.size() && isSurrogate(slice[i + 1], 0xDC00))
                ++i;
            out[n++] = char(map[c]);
        }
    });
    return n;
}

std::string toCp1251(std::u16string_view text) {
    std::string out(text.size(), '\0');
    out.resize(toCp1251(text, out.data()));
    return out;
}

const std::uint8_t* cp1251Bytes() { return tables().toByte.data(); }

const char16_t* cp1251Characters() { return tables().toUnicode.data(); }

void fromCp1251(std::string_view bytes, char16_t* out) {
    const char16_t* map = cp1251Characters();
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes below 0x80 at a time are their own characters and need no table: latin
    // letters, digits, addresses and the separators, much of a record. They are widened in
    // vector registers.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= bytes.size(); i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(chunk) != 0) {
            for (std::size_t k = 0; k < 16; ++k) out[i + k] = map[in[i + k]];
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
#endif
    for (; i < bytes.size(); ++i) out[i] = map[in[i]];
}

void appendCp1251(std::u16string& text, std::string_view bytes) {
    // Converted a slice at a time in a small buffer instead of zero-filling
    // the text first, so a large text is written only once.
    constexpr std::size_t kSliceUnits = 4096;
    char16_t slice[kSliceUnits];
    for (std::size_t offset = 0; offset < bytes.size(); offset += kSliceUnits) {
        const std::string_view part = bytes.substr(offset, kSliceUnits);
        fromCp1251(part, slice);
        text.append(slice, part.size());
    }
}

std::u16string fromCp1251(std::string_view bytes) {
    std::u16string out;
    reserveFresh(out, bytes.size());
    appendCp1251(out, bytes);
    return out;
}

}  // namespace vaultrix::crypto
