#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Library implementations of the same algorithms, run over raw bytes in the
// mode our frame uses (CBC for the block ciphers of the common frame, ECB for
// Rijndael's), as the yardstick for our own.
struct ReferenceCipher {
    std::string library;  // "OpenSSL", "libgcrypt", "Crypto++"
    std::string version;  // as the loaded library reports it
    // Begins a run in one direction. The function it gives transforms buffers in place, each
    // going on where the one before ended (a stream cipher's key stream, a chain's last block);
    // their sizes are multiples of the block size.
    std::function<std::function<void(std::uint8_t* data, std::size_t size)>(bool decrypt)> start;

    // One buffer, one run.
    void run(std::uint8_t* data, std::size_t size, bool decrypt) const {
        start(decrypt)(data, size);
    }
};

// Every library that implements the algorithm of a code of ours ("rc", "bf", ...).
// For "rd" the references are software AES-256 in ECB, as Rijndael's frame
// runs: the closest relative of our 256-bit-block Rijndael, which no library has.
std::vector<ReferenceCipher> referencesFor(const std::string& code);

// Must run first in main(), with main's argv: keeps hardware AES out of every
// library's AES, and picks each library's fastest software AES. May restart
// the program to do so (which fails under valgrind: set
// OPENSSL_ia32cap=~0x200000200000000 before running it there).
void prepareReferences(char** argv);
