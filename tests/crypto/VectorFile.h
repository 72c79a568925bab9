#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "crypto/BlockCipher.h"
#include "crypto/Cp1251.h"

// Published known-answer vectors kept in tests/data/vectors/*.vec:
//
//   # where the values come from
//   [Cipher]
//   Key = 0123...        (hex)
//   In = ...             (hex; may be left out with Offset for a stream cipher: zeros)
//   Offset = 240         (stream ciphers only: where Out starts in the output)
//   Out = ...            (hex)
//
// A cipher takes part by registering under its header name from its own test
// file; the generic runner checks every vector in both directions.
namespace vaultrix::test {

struct Vector {
    std::string file;
    int line = 0;
    std::string cipher;
    std::string key, in, out;  // raw bytes
    std::size_t offset = 0;
};

std::vector<Vector> loadVectorFiles(const std::string& folder);

struct VectorCipher {
    // Runs whole blocks (ECB) or, for a stream cipher, the whole input under raw key bytes.
    std::function<std::string(std::string_view key, std::string_view in, bool decrypt)> run;
    std::size_t blockSize = 0;  // 0 for a stream cipher
};

std::map<std::string, VectorCipher>& vectorCiphers();

struct RegisterVectorCipher {
    RegisterVectorCipher(const std::string& name, VectorCipher cipher) {
        vectorCiphers()[name] = std::move(cipher);
    }
};

// Key bytes for the classes that read their key text through code page 1251.
inline std::u16string cp1251KeyText(std::string_view key) {
    return vaultrix::crypto::fromCp1251(key);
}

// A block cipher driven through BlockCipher's bare block functions.
template <class Cipher>
VectorCipher blockVectors(
    std::function<std::u16string(std::string_view)> keyText = cp1251KeyText,
    std::function<std::unique_ptr<Cipher>()> make = [] { return std::make_unique<Cipher>(); }) {
    const std::size_t block = make()->blockSize();
    return {[=](std::string_view key, std::string_view in, bool decrypt) {
                auto cipher = make();
                cipher->Key(keyText(key));
                std::string data(in);
                auto* p = reinterpret_cast<std::uint8_t*>(data.data());
                if (decrypt)
                    cipher->decryptBlocks(p, data.size() / block);
                else
                    cipher->encryptBlocks(p, data.size() / block);
                return data;
            },
            block};
}

}  // namespace vaultrix::test
