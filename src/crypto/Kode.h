#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "crypto/BlockCipher.h"

// The one place that chooses a cipher: the records of a base and the password
// verifier go through EncryptText / DecryptText under the base's algorithm
// code and master password.
namespace vaultrix::crypto {

class RC4Stream;

// Stands in for an empty master password in every encryption. Part of the
// stored format: bases saved without a password are encrypted under it.
inline constexpr std::u16string_view kBuiltInPassword = u"Kiwo";

// What the caller shows (error icon) before ending the program when a base
// names a cipher this build does not know.
inline constexpr std::string_view kCriptError = "Cript Error!";

// The settings of the open base that decide how a text is encrypted.
struct CipherContext {
    std::u16string_view masterPassword;
    std::u16string_view algorithm;     // slot 9: "rc", "rd", "bf", "ds", "gst", "sj", "tea", "tf"
    bool oldFormat = false;            // converting an old-format base: the legacy scheme
    std::u16string_view formatMarker;  // slot 6; " !!!" at its end selects the older legacy variant
};

// The master password, or the built-in one when it is empty.
std::u16string_view cipherKey(std::u16string_view masterPassword);

bool isKnownAlgorithm(std::u16string_view code);

// A fresh instance of the block cipher for a code; nullptr for "rc" and unknown codes.
std::unique_ptr<BlockCipher> makeBlockCipher(std::u16string_view code);

// nullopt means the algorithm code is unknown (the "Cript Error!" condition).
// A wrong key is not detected here: the caller compares what it gets.
std::optional<std::string> EncryptText(std::u16string_view text, const CipherContext& context);
std::optional<std::u16string> DecryptText(std::string_view cipherText,
                                          const CipherContext& context);

// The plain bytes of a cipher text decrypted in its own buffer, for callers
// that convert them piece by piece (a base's records) instead of as a whole.
struct PlainBytes {
    std::string_view bytes;  // inside the buffer
    bool utf16le = false;    // RijnDael's form; code page 1251 otherwise
    // False when a block cipher found no whole frame (its size descriptor or
    // length does not fit): the data is damaged. RC4 and the legacy scheme
    // have no frame to check.
    bool framed = true;
};
// Whether the cipher of a code works on code page 1251 bytes (all but "rd",
// whose plain bytes are UTF-16LE, so it keeps what the code page lacks).
bool worksOnCp1251(std::u16string_view code);

// Encrypts plain bytes in the cipher's own form (code page 1251, or UTF-16LE
// for "rd") where they are, leaving no copy of them behind: false for the
// legacy scheme, which has no such form, and for unknown codes.
bool EncryptPlainInPlace(std::string& bytes, const CipherContext& context);

std::optional<PlainBytes> DecryptInPlace(std::string& cipherText, const CipherContext& context);

// The key stream that encrypts plain bytes a piece at a time, as EncryptPlainInPlace does them
// whole, where the cipher is a stream cipher ("rc"): a large text need never be in memory at
// once. Nothing for the block ciphers, whose frame begins with the size of the whole, and for the
// legacy scheme.
std::unique_ptr<RC4Stream> plainKeyStream(const CipherContext& context);

}  // namespace vaultrix::crypto
