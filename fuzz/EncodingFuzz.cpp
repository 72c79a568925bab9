// Any text as Base64 and as hex.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "crypto/Hex.h"
#include "crypto/mBase64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Viewed without copying and with the given size, so both decoders see every byte, embedded
    // zeros included.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Results are dropped, so a run only fails on a crash or a sanitizer report.
    vaultrix::crypto::mBase64::decodeBytes(text);
    vaultrix::crypto::HexDecode(text);
    return 0;
}
