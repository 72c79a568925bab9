// Any cipher text under every cipher code: the text layer and the frame check of stored data.
#include <cstddef>
#include <cstdint>
#include <string>

#include "crypto/Kode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::u16string_view kCodes[] = {u"rc",  u"rd", u"bf",  u"ds",
                                                     u"gst", u"sj", u"tea", u"tf"};
    if (size == 0) return 0;
    const std::string_view cipherText(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool oldFormat = data[0] & 0x80;
    const vaultrix::crypto::CipherContext context{u"ключ", kCodes[data[0] % 8], oldFormat,
                                                  data[0] & 0x40 ? u"x !!!" : u"x"};
    vaultrix::crypto::DecryptText(cipherText, context);
    std::string buffer(cipherText);
    vaultrix::crypto::DecryptInPlace(buffer, context);
    return 0;
}
