/*
 * Builds, for each of the program's cipher codes, the same cipher as OpenSSL, libgcrypt and
 * Crypto++ implement it, so benchmarks can set the program's speed beside theirs. Each
 * ReferenceCipher pairs a library name and version with a factory that takes the direction, sets
 * the library up with the fixed key and IV, and returns a function that transforms a buffer in
 * place and keeps its chaining or stream state from call to call. prepareReferences must run
 * before any factory: it may restart the program, loads OpenSSL's providers, finishes libgcrypt's
 * setup and turns off hardware AES in libgcrypt and Crypto++.
 */
#include "ReferenceCiphers.h"

// Crypto++ declares ARC4 only in its Weak namespace, which this macro must enable before its
// headers are read.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/aes.h>
#include <cryptopp/arc4.h>
#include <cryptopp/blowfish.h>
#include <cryptopp/cpu.h>
#include <cryptopp/des.h>
#include <cryptopp/gost.h>
#include <cryptopp/modes.h>
#include <cryptopp/skipjack.h>
#include <cryptopp/tea.h>
#include <cryptopp/twofish.h>
#include <gcrypt.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// Each cipher takes the first keyLength bytes; DES, for example, uses the first 8.
const std::uint8_t kKey[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                               17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
const std::uint8_t kIv[16] = {};

std::string opensslVersion() { return OpenSSL_version(OPENSSL_VERSION); }

std::string gcryptVersion() { return std::string("libgcrypt ") + gcry_check_version(nullptr); }

std::string cryptoppVersion() {
    // The version comes as three packed decimal digits: 870 gives 870 / 100 = 8, 870 / 10 % 10 = 7
    // and 870 % 10 = 0, so "Crypto++ 8.7.0".
    const int v = CryptoPP::LibraryVersion();
    return "Crypto++ " + std::to_string(v / 100) + "." + std::to_string(v / 10 % 10) + "." +
           std::to_string(v % 10);
}

ReferenceCipher openssl(const char* name, int keyLength) {
    return {
        "OpenSSL", opensslVersion(), [name, keyLength](bool decrypt) {
            const std::shared_ptr<EVP_CIPHER> cipher(EVP_CIPHER_fetch(nullptr, name, nullptr),
                                                     EVP_CIPHER_free);
            // A cipher that no loaded provider offers fails the fetch; prepareReferences loads the
            // legacy provider that RC4, Blowfish and DES need.
            if (!cipher) throw std::runtime_error(std::string("OpenSSL lacks ") + name);
            const std::shared_ptr<EVP_CIPHER_CTX> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
            // The cipher is bound first without a key, so that the key length can be set for
            // variable-length ciphers such as RC4 and Blowfish before the key itself is given.
            EVP_CipherInit_ex2(ctx.get(), cipher.get(), nullptr, nullptr, decrypt ? 0 : 1, nullptr);
            EVP_CIPHER_CTX_set_key_length(ctx.get(), keyLength);
            EVP_CipherInit_ex2(ctx.get(), nullptr, kKey, kIv, decrypt ? 0 : 1, nullptr);
            // With padding off, EVP_CipherFinal is never needed, so each Update transforms the
            // whole buffer it is given.
            EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
            // The returned function holds both shared pointers, so the context lives as long as it
            // does and each call goes on from the previous one.
            return [cipher, ctx](std::uint8_t* data, std::size_t size) {
                int out = 0;
                EVP_CipherUpdate(ctx.get(), data, &out, data, int(size));
            };
        }};
}

ReferenceCipher gcrypt(int algorithm, int mode, std::size_t keyLength) {
    return {"libgcrypt", gcryptVersion(), [=](bool decrypt) {
                gcry_cipher_hd_t opened;
                // A nonzero result means libgcrypt cannot open this algorithm and mode.
                if (gcry_cipher_open(&opened, algorithm, mode, 0))
                    throw std::runtime_error("libgcrypt lacks the cipher");
                const std::shared_ptr<gcry_cipher_handle> h(opened, gcry_cipher_close);
                gcry_cipher_setkey(h.get(), kKey, keyLength);
                // Only CBC takes an IV, sized to the algorithm's block: 8 bytes for Blowfish, 16
                // for Twofish.
                if (mode == GCRY_CIPHER_MODE_CBC)
                    gcry_cipher_setiv(h.get(), kIv, gcry_cipher_get_algo_blklen(algorithm));
                return [h, decrypt](std::uint8_t* data, std::size_t size) {
                    if (decrypt)
                        gcry_cipher_decrypt(h.get(), data, size, nullptr, 0);
                    else
                        gcry_cipher_encrypt(h.get(), data, size, nullptr, 0);
                };
            }};
}

ReferenceCipher gcryptCbc(int algorithm, std::size_t keyLength) {
    return gcrypt(algorithm, GCRY_CIPHER_MODE_CBC, keyLength);
}

// One transformation's run, going on where the last buffer ended.
template <class Transformation, class... IvArgument>
std::function<void(std::uint8_t*, std::size_t)> cryptoppRun(std::size_t keyLength,
                                                            IvArgument... iv) {
    // Sharing the transformation lets the returned function be copied while every copy keeps one
    // running state.
    const auto t = std::make_shared<Transformation>(kKey, keyLength, iv...);
    return [t](std::uint8_t* data, std::size_t size) { t->ProcessData(data, data, size); };
}

template <class Encryption, class Decryption, class... IvArgument>
ReferenceCipher cryptoppWith(std::size_t keyLength, IvArgument... iv) {
    return {"Crypto++", cryptoppVersion(), [=](bool decrypt) {
                return decrypt ? cryptoppRun<Decryption>(keyLength, iv...)
                               : cryptoppRun<Encryption>(keyLength, iv...);
            }};
}

template <class Cipher>
ReferenceCipher cryptoppCbc(std::size_t keyLength) {
    // CBC hands the IV to the transformation's constructor; ECB hands it nothing.
    return cryptoppWith<typename CryptoPP::CBC_Mode<Cipher>::Encryption,
                        typename CryptoPP::CBC_Mode<Cipher>::Decryption>(keyLength, kIv);
}

template <class Cipher>
ReferenceCipher cryptoppEcb(std::size_t keyLength) {
    return cryptoppWith<typename CryptoPP::ECB_Mode<Cipher>::Encryption,
                        typename CryptoPP::ECB_Mode<Cipher>::Decryption>(keyLength);
}

}  // namespace

void prepareReferences(char** argv) {
    // OpenSSL reads its CPU capability mask when the library loads, before
    // main() runs, so setting it now is too late: start this program again
    // with the mask in its environment. The mask clears AES-NI and PCLMULQDQ;
    // the SSSE3 (vector permute) AES stays, OpenSSL's fastest AES without them.
    static constexpr const char* kMaskVariable = "OPENSSL_ia32cap";
    static constexpr const char* kMask = "~0x200000200000000";
    const char* current = std::getenv(kMaskVariable);
    // After the restart the variable matches, so the program goes on instead of restarting again;
    // execv returns only when it fails.
    if (current == nullptr || std::strcmp(current, kMask) != 0) {
        setenv(kMaskVariable, kMask, 1);
        execv("/proc/self/exe", argv);
        std::fprintf(stderr, "could not restart with %s set; AES figures use hardware AES\n",
                     kMaskVariable);
    }
    OSSL_PROVIDER_load(nullptr, "legacy");
    // Loading a provider by hand stops OpenSSL from loading the default one by itself, so it is
    // loaded here as well.
    OSSL_PROVIDER_load(nullptr, "default");
    // libgcrypt's table AES outruns its SSSE3 one; no other cipher measured
    // here takes either path.
    gcry_control(GCRYCTL_DISABLE_HWF, "intel-aesni", nullptr);
    // Hardware features must be disabled before gcry_check_version, which starts libgcrypt.
    gcry_control(GCRYCTL_DISABLE_HWF, "intel-ssse3", nullptr);
    gcry_check_version(nullptr);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    // Crypto++ asks this flag each time it sets a key; without AES-NI it
    // takes its table AES.
    CryptoPP::HasAESNI();
    // Asking first makes Crypto++ run its CPU detection now, so the detection cannot later set the
    // flag back.
    CryptoPP::g_hasAESNI = false;
}

// Codes vary in how many libraries they get: "rc" has three, "sj" and "tea" only Crypto++, and an
// unknown code an empty list.
std::vector<ReferenceCipher> referencesFor(const std::string& code) {
    using namespace CryptoPP;
    if (code == "rc")
        return {openssl("RC4", 16), gcrypt(GCRY_CIPHER_ARCFOUR, GCRY_CIPHER_MODE_STREAM, 16),
                cryptoppWith<Weak::ARC4, Weak::ARC4>(16)};
    if (code == "bf")
        return {openssl("BF-CBC", 16), gcryptCbc(GCRY_CIPHER_BLOWFISH, 16),
                cryptoppCbc<Blowfish>(16)};
    if (code == "ds")
        return {openssl("DES-CBC", 8), gcryptCbc(GCRY_CIPHER_DES, 8), cryptoppCbc<DES>(8)};
    if (code == "gst") return {gcryptCbc(GCRY_CIPHER_GOST28147, 32), cryptoppCbc<GOST>(32)};
    if (code == "sj") return {cryptoppCbc<SKIPJACK>(10)};
    if (code == "tea") return {cryptoppCbc<TEA>(16)};
    if (code == "tf") return {gcryptCbc(GCRY_CIPHER_TWOFISH, 32), cryptoppCbc<Twofish>(32)};
    if (code == "rd")
        return {openssl("AES-256-ECB", 32), gcrypt(GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_ECB, 32),
                cryptoppEcb<AES>(32)};
    return {};
}
