// Our ciphers per algorithm code against library implementations of the same
// algorithm, measured in the same run: encryption as EncryptText makes a
// stored text, decryption as opening a base decrypts its records block, in
// the buffer it was read into (DecryptInPlace), which is what the libraries
// are given too. Prints, per algorithm and direction, our time per byte
// divided by the best reference's; beside it, for encryption, what merely
// producing a result of that size costs, and for decryption what DecryptText
// costs, which turns the plain bytes into a fresh UTF-16 text as well (the
// call the short texts, such as the password verifier, go through).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ReferenceCiphers.h"
#include "TimingCollector.h"
#include "crypto/Kode.h"
#include "crypto/LargeBuffer.h"

namespace {

using vaultrix::crypto::CipherContext;

const std::vector<std::string> kCodes = {"rc", "rd", "bf", "ds", "gst", "sj", "tea", "tf"};
const std::vector<std::size_t> kSizes = {64 << 10, 16 << 20};

std::u16string sampleText(std::size_t n) {
    const std::u16string pattern = u"Почта\x01user@example.org\x01Пароль-42\x03 ";
    std::u16string text;
    text.reserve(n);
    while (text.size() < n) text += pattern;
    text.resize(n);
    return text;
}

std::u16string widen(const std::string& code) { return {code.begin(), code.end()}; }

// Bytes the cipher itself processes for n characters (UTF-16 for Rijndael).
std::size_t cipherBytes(const std::string& code, std::size_t n) { return code == "rd" ? 2 * n : n; }

void ours(benchmark::State& state, std::string code, std::size_t n, bool decrypt) {
    const std::u16string algorithm = widen(code);
    const CipherContext context{u"correct horse battery", algorithm, false, u""};
    const std::u16string text = sampleText(n);
    const std::string cipher = *vaultrix::crypto::EncryptText(text, context);
    std::string buffer;
    for (auto _ : state) {
        if (decrypt) {
            // A new cipher text in the same buffer for each pass, as the
            // libraries reuse theirs; the copy is no part of decrypting.
            state.PauseTiming();
            buffer.assign(cipher);
            state.ResumeTiming();
            benchmark::DoNotOptimize(vaultrix::crypto::DecryptInPlace(buffer, context));
        } else {
            benchmark::DoNotOptimize(vaultrix::crypto::EncryptText(text, context));
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * cipherBytes(code, n)));
}

// DecryptText: the plain bytes as a fresh UTF-16 text.
void oursText(benchmark::State& state, std::string code, std::size_t n) {
    const std::u16string algorithm = widen(code);
    const CipherContext context{u"correct horse battery", algorithm, false, u""};
    const std::string cipher = *vaultrix::crypto::EncryptText(sampleText(n), context);
    for (auto _ : state) benchmark::DoNotOptimize(vaultrix::crypto::DecryptText(cipher, context));
    state.SetBytesProcessed(std::int64_t(state.iterations() * cipherBytes(code, n)));
}

// Fills a fresh buffer of `size` bytes the way ours fills a cipher text.
void fillFresh(std::size_t size) {
    std::string result;
    vaultrix::crypto::reserveFresh(result, size);
    result.resize(size, 'a');
    benchmark::DoNotOptimize(result.data());
}

// The floor under EncryptText that no cipher can lower: a fresh buffer of
// the cipher text's size, written once. At the larger size the allocator
// hands out new pages every time, and their first touch is part of it.
void resultBuffer(benchmark::State& state, std::string code, std::size_t n) {
    const CipherContext context{u"correct horse battery", widen(code), false, u""};
    const std::size_t cipherSize = vaultrix::crypto::EncryptText(sampleText(n), context)->size();
    for (auto _ : state) fillFresh(cipherSize);
    state.SetBytesProcessed(std::int64_t(state.iterations() * cipherBytes(code, n)));
}

void reference(benchmark::State& state, ReferenceCipher ref, std::size_t bytes, bool decrypt) {
    std::vector<std::uint8_t> data(bytes, 0x5A);
    for (auto _ : state) {
        ref.run(data.data(), data.size(), decrypt);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

std::string key(const std::string& code, bool decrypt, std::size_t n) {
    return code + (decrypt ? "/decrypt/" : "/encrypt/") + std::to_string(n >> 10) + "KiB";
}

// Prints the ratio table from the collected timings.
class RatioReporter : public TimingCollector {
public:
    // One line per algorithm, direction and size with the ratio against the
    // fastest library, then one line per library that has the algorithm.
    void printRatios() const {
        std::printf("\n%-26s %10s %12s %7s  %s\n", "algorithm/direction/size", "ns/B",
                    "beside ns/B", "ratio", "against");
        for (const auto& code : kCodes)
            for (bool decrypt : {false, true})
                for (std::size_t n : kSizes) {
                    const std::string k = key(code, decrypt, n);
                    const double mine = seconds("ours/" + k);
                    if (mine == 0) continue;
                    const auto references = referencesFor(code);
                    double best = 0;
                    for (const auto& ref : references) {
                        const double theirs = seconds(ref.library + "/" + k);
                        if (theirs > 0 && (best == 0 || theirs < best)) best = theirs;
                    }
                    const double bytes = double(cipherBytes(code, n));
                    const auto perByte = [bytes](double s) { return s / bytes * 1e9; };
                    std::printf("%-26s %10.3f %12.3f %7.2f  %s\n", k.c_str(), perByte(mine),
                                perByte(seconds((decrypt ? "text/" : "result/") + k)),
                                best > 0 ? mine / best : 0.0,
                                code == "rd" ? "the best software AES-256" : "the best library");
                    for (const auto& ref : references) {
                        const double theirs = seconds(ref.library + "/" + k);
                        std::printf("%-26s %10.3f %12s %7.2f  %s\n", "", perByte(theirs), "",
                                    theirs > 0 ? mine / theirs : 0.0, ref.version.c_str());
                    }
                }
        std::printf(
            "\nbeside: for encryption, a fresh buffer of the cipher text's size written once;\n"
            "for decryption, DecryptText, the plain bytes turned into a fresh UTF-16 text.\n");
        std::printf(
            "\nrd has no library of its own (256-bit blocks); its yardsticks are the libraries'\n"
            "software AES-256-ECB, the mode of its frame. The processor's AES instructions,\n"
            "which make the libraries' AES many times faster, can run a 256-bit block too\n"
            "(each round on two 128-bit halves after a byte shuffle); neither ours nor these\n"
            "references use them here.\n");
    }
};

}  // namespace

int main(int argc, char** argv) {
    prepareReferences(argv);
    for (const auto& code : kCodes)
        for (bool decrypt : {false, true})
            for (std::size_t n : kSizes) {
                const std::string k = key(code, decrypt, n);
                benchmark::RegisterBenchmark(("ours/" + k).c_str(), ours, code, n, decrypt)
                    ->Unit(benchmark::kMillisecond);
                if (decrypt)
                    benchmark::RegisterBenchmark(("text/" + k).c_str(), oursText, code, n)
                        ->Unit(benchmark::kMillisecond);
                else
                    benchmark::RegisterBenchmark(("result/" + k).c_str(), resultBuffer, code, n)
                        ->Unit(benchmark::kMillisecond);
                for (const auto& ref : referencesFor(code))
                    benchmark::RegisterBenchmark((ref.library + "/" + k).c_str(), reference, ref,
                                                 cipherBytes(code, n), decrypt)
                        ->Unit(benchmark::kMillisecond);
            }
    initializeInterleaved(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
}
