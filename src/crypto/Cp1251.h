#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Windows-1251, the single-byte code page of every stored text.
//
// Our own table rather than the C library's: all 256 byte values must survive
// bytes -> text -> bytes, because cipher text travels as "one character per
// byte". 0x98, which the code page leaves unassigned, maps to U+0098 and back.
namespace vaultrix::crypto {

// One byte per character. A character the code page lacks becomes '?'
// (a surrogate pair counts as one character).
std::string toCp1251(std::u16string_view text);

// The same into `out`, which has room for text.size() bytes; returns the
// number of bytes written.
std::size_t toCp1251(std::u16string_view text, char* out);

// True when the text holds a surrogate (half of a pair, or a lone one).
bool hasSurrogates(std::u16string_view text);

// Calls body(slice) for consecutive slices of some thousand units, each
// ending on a unit that cannot start a surrogate pair, so no pair is cut. A
// slice checked for surrogates is still in the cache when it is converted.
template <class Body>
void forEachSlice(std::u16string_view text, Body body) {
    constexpr std::size_t kSliceUnits = 16384;
    while (!text.empty()) {
        std::size_t units = std::min(text.size(), kSliceUnits);
        while (units < text.size() && (text[units - 1] & 0xFC00) == 0xD800) ++units;
        body(text.substr(0, units));
        text.remove_prefix(units);
    }
}

// The byte of every UTF-16 code unit, '?' where the code page has none: for
// loops that convert as they go (surrogates need the care toCp1251 takes).
const std::uint8_t* cp1251Bytes();

// One character per byte; never fails.
std::u16string fromCp1251(std::string_view bytes);

// The same into `out`, which has room for bytes.size() characters.
void fromCp1251(std::string_view bytes, char16_t* out);

// The same appended to `text`, for callers that produce the bytes a piece at
// a time and have reserved the text's room once.
void appendCp1251(std::u16string& text, std::string_view bytes);

// The character of each byte value, for loops that convert as they go.
const char16_t* cp1251Characters();

}  // namespace vaultrix::crypto
