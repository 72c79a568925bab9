#include "crypto/Kode.h"

#include "crypto/Cp1251.h"
#include "crypto/Legacy.h"
#include "crypto/RC4.h"
#include "crypto/RijnDael.h"
#include "crypto/SecureMemory.h"
#include "crypto/clsBlowfish.h"
#include "crypto/clsDES.h"
#include "crypto/clsGost.h"
#include "crypto/clsSkipjack.h"
#include "crypto/clsTEA.h"
#include "crypto/clsTwofish.h"

namespace vaultrix::crypto {
namespace {

constexpr std::u16string_view kRc4Code = u"rc";
constexpr std::u16string_view kOlderLegacyMark = u" !!!";

bool usesOlderLegacyVariant(std::u16string_view marker) {
    return marker.size() >= kOlderLegacyMark.size() &&
           marker.substr(marker.size() - kOlderLegacyMark.size()) == kOlderLegacyMark;
}

// RC4 keys with the password's code page bytes, which are wiped after use.
KeyBytes rc4Key(std::u16string_view key) {
    return KeyBytes([key] { return toCp1251(key); });
}

}  // namespace

std::u16string_view cipherKey(std::u16string_view masterPassword) {
    return masterPassword.empty() ? kBuiltInPassword : masterPassword;
}

std::unique_ptr<BlockCipher> makeBlockCipher(std::u16string_view code) {
    if (code == u"rd") return std::make_unique<RijnDael>();
    if (code == u"bf") return std::make_unique<clsBlowfish>();
    if (code == u"ds") return std::make_unique<clsDES>();
    if (code == u"gst") return std::make_unique<clsGost>();
    if (code == u"sj") return std::make_unique<clsSkipjack>();
    if (code == u"tea") return std::make_unique<clsTEA>();
    if (code == u"tf") return std::make_unique<clsTwofish>();
    return nullptr;
}

bool isKnownAlgorithm(std::u16string_view code) {
    return code == kRc4Code || makeBlockCipher(code) != nullptr;
}

std::optional<std::string> EncryptText(std::u16string_view text, const CipherContext& context) {
    if (text.empty()) return std::string();
    const std::u16string_view key = cipherKey(context.masterPassword);
    if (context.oldFormat) return LegacyEncrypt(text, key);
    if (context.algorithm == kRc4Code) return RC4EncryptText(text, rc4Key(key).bytes());
    auto cipher = makeBlockCipher(context.algorithm);
    if (!cipher) return std::nullopt;
    return cipher->EncryptString(text, key, false);
}

std::optional<std::u16string> DecryptText(std::string_view cipherText,
                                          const CipherContext& context) {
    if (cipherText.empty()) return std::u16string();
    const std::u16string_view key = cipherKey(context.masterPassword);
    if (context.oldFormat)
        return LegacyDecrypt(cipherText, key, usesOlderLegacyVariant(context.formatMarker));
    if (context.algorithm == kRc4Code) return RC4DecryptText(cipherText, rc4Key(key).bytes());
    auto cipher = makeBlockCipher(context.algorithm);
    if (!cipher) return std::nullopt;
    return cipher->DecryptString(cipherText, key, false);
}

bool worksOnCp1251(std::u16string_view code) {
    if (code == kRc4Code) return true;
    const auto cipher = makeBlockCipher(code);
    return cipher && !cipher->plainIsUtf16Le();
}

bool EncryptPlainInPlace(std::string& bytes, const CipherContext& context) {
    if (context.oldFormat || !isKnownAlgorithm(context.algorithm)) return false;
    if (bytes.empty()) return true;
    const std::u16string_view key = cipherKey(context.masterPassword);
    if (context.algorithm == kRc4Code) {
        RC4CryptInPlace(bytes.data(), bytes.size(), rc4Key(key).bytes());
        return true;
    }
    makeBlockCipher(context.algorithm)->EncryptInPlace(bytes, key);
    return true;
}

std::optional<PlainBytes> DecryptInPlace(std::string& cipherText, const CipherContext& context) {
    if (cipherText.empty()) return PlainBytes{};
    const std::u16string_view key = cipherKey(context.masterPassword);
    if (context.oldFormat) {
        // The legacy scheme changes the length; it has no in-place form.
        const std::string plain =
            toCp1251(LegacyDecrypt(cipherText, key, usesOlderLegacyVariant(context.formatMarker)));
        cipherText = plain;
        return PlainBytes{cipherText, false};
    }
    if (context.algorithm == kRc4Code) {
        RC4CryptInPlace(cipherText.data(), cipherText.size(), rc4Key(key).bytes());
        return PlainBytes{cipherText, false};
    }
    auto cipher = makeBlockCipher(context.algorithm);
    if (!cipher) return std::nullopt;
    const auto plain = cipher->DecryptInPlace(cipherText, key);
    return PlainBytes{plain.value_or(std::string_view()), cipher->plainIsUtf16Le(),
                      plain.has_value()};
}

std::unique_ptr<RC4Stream> plainKeyStream(const CipherContext& context) {
    if (context.oldFormat || context.algorithm != kRc4Code) return nullptr;
    return std::make_unique<RC4Stream>(rc4Key(cipherKey(context.masterPassword)).bytes());
}

}  // namespace vaultrix::crypto
