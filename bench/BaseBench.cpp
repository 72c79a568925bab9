// Opening and fully saving a base of 100,000 accounts (about 30 MB) for "rc"
// and "bf", against references interleaved in the same run: reading the file
// in one sized read, decrypting the same bytes with OpenSSL's RC4 and splitting
// them at the separators, with and without turning them into UTF-16 text (and
// for saving: joining into a reserved buffer, encrypting and writing with a
// flush). Also reports the
// peak memory each step adds, as a multiple of the file size.
#include <benchmark/benchmark.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BenchBases.h"
#include "TimingCollector.h"
#include "crypto/Cp1251.h"
#include "storage/BaseFormat.h"
#include "storage/GetSettings.h"

using namespace vaultrix::storage;

namespace {

constexpr int kAccounts = 100000;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString basePath(const QString& code) { return folder().filePath(code + QStringLiteral(".dat")); }

AppState openBase(const QString& code) { return vaultrix::bench::openBase(basePath(code)); }

void ours_open(benchmark::State& s, QString code) {
    for (auto _ : s) benchmark::DoNotOptimize(openBase(code));
}

void ours_save(benchmark::State& s, QString code) {
    AppState state = openBase(code);
    for (auto _ : s) {
        state.BaseChanged = true;
        SaveBase(state);
    }
}

// One sized read, as a program that knows the file's size reads it.
std::string readAll(const std::string& path) {
    std::string data;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        data.resize(std::size_t(std::ftell(f)));
        std::fseek(f, 0, SEEK_SET);
        data.resize(std::fread(data.data(), 1, data.size(), f));
        std::fclose(f);
    }
    return data;
}

void rc4(std::string& data, const std::string& key) {
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "RC4", nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex2(ctx, cipher, nullptr, nullptr, 1, nullptr);
    EVP_CIPHER_CTX_set_key_length(ctx, int(key.size()));
    EVP_CipherInit_ex2(ctx, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr, 1,
                       nullptr);
    int out = 0;
    auto* p = reinterpret_cast<unsigned char*>(data.data());
    EVP_CipherUpdate(ctx, p, &out, p, int(data.size()));
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
}

template <class Text>
std::vector<std::basic_string_view<typename Text::value_type>> splitRecords(const Text& text) {
    std::vector<std::basic_string_view<typename Text::value_type>> records;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\x03') {
            records.emplace_back(text.data() + start, i - start);
            start = i + 1;
        }
    return records;
}

// Reading, decrypting and splitting the bytes: all an open needs with no text model.
void reference_open_bytes(benchmark::State& s) {
    const std::string path = basePath(QStringLiteral("rc")).toStdString();
    for (auto _ : s) {
        std::string data = readAll(path);
        rc4(data, "bench password");
        benchmark::DoNotOptimize(splitRecords(data));
    }
}

// The same, the bytes turned into UTF-16 text first (a table loop), as our
// records model must hold them.
void reference_open_text(benchmark::State& s) {
    const std::string path = basePath(QStringLiteral("rc")).toStdString();
    const char16_t* table = vaultrix::crypto::cp1251Characters();
    for (auto _ : s) {
        std::string data = readAll(path);
        rc4(data, "bench password");
        std::u16string text(data.size(), u'\0');
        for (std::size_t i = 0; i < data.size(); ++i) text[i] = table[std::uint8_t(data[i])];
        benchmark::DoNotOptimize(splitRecords(text));
    }
}

void reference_save(benchmark::State& s) {
    std::string data = readAll(basePath(QStringLiteral("rc")).toStdString());
    std::vector<std::string> records;
    for (std::size_t start = 0, i = 0; i <= data.size(); ++i)
        if (i == data.size() || data[i] == '\x03') {
            records.emplace_back(data.substr(start, i - start));
            start = i + 1;
        }
    const std::string out = folder().filePath(QStringLiteral("reference.dat")).toStdString();
    for (auto _ : s) {
        std::size_t size = 0;
        for (const auto& r : records) size += r.size() + 1;
        std::string joined;
        joined.reserve(size);
        for (const auto& r : records) (joined += r) += '\x03';
        rc4(joined, "bench password");
        std::FILE* f = std::fopen(out.c_str(), "wb");
        std::fwrite(joined.data(), 1, joined.size(), f);
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
    }
}

// Resident memory in MiB, from /proc/self/statm.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Peak memory a step adds above what was resident before it, sampled every
// millisecond while it runs (the kernel's own high-water mark misses pages
// handed back in the middle). What the step builds stays alive until it is
// measured.
template <class Step>
double extraPeakMiB(Step step) {
    const double before = residentMiB();
    std::atomic<bool> done{false};
    std::atomic<double> peak{before};
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak.load(), residentMiB());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    auto result = step();
    peak = std::max(peak.load(), residentMiB());
    done = true;
    sampler.join();
    return peak - before;
}

// Run in a fresh process (`--measure open|save PATH`), so memory freed by
// earlier work cannot hide what the step needs.
int measure(const QString& step, const QString& path) {
    double mib = 0;
    if (step == QLatin1String("open")) {
        mib = extraPeakMiB([&] { return vaultrix::bench::openBase(path); });
    } else {
        AppState state = vaultrix::bench::openBase(path);
        mib = extraPeakMiB([&] {
            state.BaseChanged = true;
            return SaveBase(state);
        });
    }
    std::printf("%f\n", mib);
    return 0;
}

double measured(const QString& step, const QString& path) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--measure", step, path});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toDouble();
}

void reportMemory() {
    std::printf("\n%-10s %10s %14s %14s\n", "code", "file MiB", "open peak/file", "save peak/file");
    for (const QString& code : {QStringLiteral("rc"), QStringLiteral("bf")}) {
        const double file = double(QFileInfo(basePath(code)).size()) / (1 << 20);
        const double open = measured(QStringLiteral("open"), basePath(code));
        const double save = measured(QStringLiteral("save"), basePath(code));
        std::printf("%-10s %10.1f %14.2f %14.2f\n", code.toUtf8().constData(), file, open / file,
                    save / file);
    }
}

void printRatios(const TimingCollector& t) {
    std::printf("\n%-12s %10s %12s %12s %12s  (references: %s)\n", "step", "ms", "x open-bytes",
                "x open-text", "x save", OpenSSL_version(OPENSSL_VERSION));
    const double openBytes = t.seconds("reference/open-bytes");
    const double openText = t.seconds("reference/open-text");
    const double save = t.seconds("reference/save");
    for (const char* code : {"rc", "bf"}) {
        const double open = t.seconds(std::string("ours/open/") + code);
        std::printf("%-12s %10.1f %12.2f %12.2f\n", (std::string("open/") + code).c_str(),
                    open * 1e3, open / openBytes, open / openText);
    }
    for (const char* code : {"rc", "bf"}) {
        const double mine = t.seconds(std::string("ours/save/") + code);
        std::printf("%-12s %10.1f %12s %12s %12.2f\n", (std::string("save/") + code).c_str(),
                    mine * 1e3, "", "", mine / save);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--measure")
        return measure(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    for (const QString& code : {QStringLiteral("rc"), QStringLiteral("bf")}) {
        vaultrix::bench::makeBase(basePath(code), code, kAccounts);
        const std::string c = code.toStdString();
        benchmark::RegisterBenchmark(("ours/open/" + c).c_str(), ours_open, code)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ours/save/" + c).c_str(), ours_save, code)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("reference/open-bytes", reference_open_bytes)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("reference/open-text", reference_open_text)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("reference/save", reference_save)->Unit(benchmark::kMillisecond);
    initializeInterleaved(argc, argv);
    TimingCollector timings;
    benchmark::RunSpecifiedBenchmarks(&timings);
    printRatios(timings);
    reportMemory();
    benchmark::Shutdown();
}
