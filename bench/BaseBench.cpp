// Opening and fully saving a base of 100,000 accounts (19.2 MiB, about 200
// bytes each) for "rc" and "bf", against references interleaved in the same
// run that do the same work with the same algorithm, by every library that has
// it: reading the file in one sized read, decrypting it and splitting it at the
// separators, and reading it a piece at a time, decrypting each piece and
// turning it into UTF-16 text, then splitting the text; and for saving,
// turning the same UTF-16 records into code page 1251 in a buffer sized once,
// encrypting it and replacing the file as carefully as ours (new file synced,
// renamed over, folder synced). The references' large buffers go on huge
// pages as ours do: a fresh small page's fault can cost more than decrypting
// it. The opens repeat in one warm process, whose allocator keeps the pages an
// earlier open touched; a one-shot open pays for them, so each open is also
// measured once in a fresh process of its own. Also reports the peak memory
// each step adds, as a multiple of the file size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BenchBases.h"
#include "ReferenceCiphers.h"
#include "TimingCollector.h"
#include "crypto/Cp1251.h"
#include "crypto/LargeBuffer.h"
#include "storage/BaseFormat.h"
#include "storage/GetSettings.h"

using namespace vaultrix::storage;

namespace {

constexpr int kAccounts = 100000;
const char* const kCodes[] = {"rc", "bf"};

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
        data = vaultrix::crypto::freshZeros(std::size_t(std::ftell(f)));
        std::fseek(f, 0, SEEK_SET);
        data.resize(std::fread(data.data(), 1, data.size(), f));
        std::fclose(f);
    }
    return data;
}

// Replaces the file the way any careful save must, as ours does: a new file
// beside it, synced, renamed over it, and the folder synced so the rename lasts.
void writeSynced(const std::string& path, const std::string& data) {
    const std::string temp = path + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    for (std::size_t done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
    const std::string folder = path.substr(0, path.rfind('/') + 1) + ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
}

// Every cipher's block divides this, so a padded text goes through any of them.
constexpr std::size_t kBlock = 16;

// The records of a base as the records model holds them: UTF-16 text.
std::vector<std::u16string> textRecords(const QString& code) {
    const AppState state = openBase(code);
    std::vector<std::u16string> records;
    for (const QString& r : state.RecordList.records())
        records.emplace_back(reinterpret_cast<const char16_t*>(r.constData()), r.size());
    return records;
}

// The code page 1251 byte of every UTF-16 unit, from the table the open uses.
const std::array<char, 65536>& cp1251Bytes() {
    static const std::array<char, 65536> table = [] {
        std::array<char, 65536> bytes;
        bytes.fill('?');
        const char16_t* characters = vaultrix::crypto::cp1251Characters();
        for (int b = 255; b >= 0; --b) bytes[characters[b]] = char(b);
        return bytes;
    }();
    return table;
}

// The records turned into code page 1251 and joined at the separators in a
// buffer sized once, padded to whole blocks, and encrypted by the library: the
// work of a full save from text.
std::string encryptedRecords(const std::vector<std::u16string>& records,
                             const ReferenceCipher& ref) {
    const std::array<char, 65536>& bytes = cp1251Bytes();
    std::size_t size = 0;
    for (const auto& r : records) size += r.size() + 1;
    std::string joined;
    vaultrix::crypto::reserveFresh(joined, (size + kBlock - 1) / kBlock * kBlock);
    joined.resize(joined.capacity());
    char* out = joined.data();
    for (const auto& r : records) {
        for (const char16_t unit : r) *out++ = bytes[unit];
        *out++ = '\x03';
    }
    ref.run(reinterpret_cast<std::uint8_t*>(joined.data()), joined.size(), false);
    return joined;
}

// The records' views, their list sized once from a count of the separators.
template <class Char>
std::vector<std::basic_string_view<Char>> splitRecords(std::basic_string_view<Char> text) {
    std::vector<std::basic_string_view<Char>> records;
    records.reserve(std::size_t(std::count(text.begin(), text.end(), Char('\x03'))) + 1);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == Char('\x03')) {
            records.emplace_back(text.data() + start, i - start);
            start = i + 1;
        }
    return records;
}

// What a reference open or save does with the same records and the same
// algorithm, by one library.
struct Reference {
    QString code;
    ReferenceCipher cipher;
    std::vector<std::u16string> records;
    std::string path;   // the records as the library encrypts them
    std::size_t plain;  // their size before padding
};

// Reads the file in one sized read and decrypts it in place, padding dropped.
std::string readDecrypted(const Reference& ref) {
    std::string data = readAll(ref.path);
    ref.cipher.run(reinterpret_cast<std::uint8_t*>(data.data()), data.size(), true);
    data.resize(ref.plain);
    return data;
}

// Reading, decrypting and splitting the bytes: all an open needs with no text model.
void reference_open_bytes(benchmark::State& s, const Reference* ref) {
    for (auto _ : s) {
        const std::string data = readDecrypted(*ref);
        benchmark::DoNotOptimize(splitRecords(std::string_view(data)));
    }
}

// The records as UTF-16 text, as our records model must hold them, and
// their views.
struct TextOpened {
    std::unique_ptr<char16_t[]> text;
    std::vector<std::u16string_view> records;
};

// The file read a piece at a time into one small buffer, each piece decrypted
// and turned into UTF-16 text (a table loop) while it is in the cache; no
// buffer of the whole file's bytes is made. Then the text is split.
TextOpened openText(const Reference& ref) {
    constexpr std::size_t kPiece = std::size_t(1) << 20;  // a multiple of every block size
    const char16_t* table = vaultrix::crypto::cp1251Characters();
    // Left uninitialised: every character is written by the conversion.
    TextOpened opened{std::unique_ptr<char16_t[]>(new char16_t[ref.plain]), {}};
    vaultrix::crypto::preferHugePages(opened.text.get(), ref.plain * sizeof(char16_t));
    const auto decrypt = ref.cipher.start(true);
    std::vector<std::uint8_t> piece(kPiece);
    const int fd = ::open(ref.path.c_str(), O_RDONLY | O_CLOEXEC);
    for (std::size_t at = 0; at < ref.plain;) {
        const ssize_t n = ::pread(fd, piece.data(), kPiece, off_t(at));
        if (n <= 0) break;
        decrypt(piece.data(), std::size_t(n));
        const std::size_t plain = std::min(std::size_t(n), ref.plain - at);
        for (std::size_t i = 0; i < plain; ++i) opened.text[at + i] = table[piece[i]];
        at += plain;
    }
    ::close(fd);
    opened.records = splitRecords(std::u16string_view(opened.text.get(), ref.plain));
    return opened;
}

// Opening into text: all an open needs with our records model.
void reference_open_text(benchmark::State& s, const Reference* ref) {
    for (auto _ : s) benchmark::DoNotOptimize(openText(*ref));
}

void reference_save(benchmark::State& s, const Reference* ref) {
    const std::string out = ref->path + ".saved";
    for (auto _ : s) writeSynced(out, encryptedRecords(ref->records, ref->cipher));
}

// The process's CPU seconds so far, user and system.
double cpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Run in a fresh process (`--fresh-open PATH`, or `--fresh-open-text CODE INDEX PATH PLAIN`
// for a reference): the CPU seconds of one open, as a one-shot open pays them.
int freshOpen(const QStringList& arguments) {
    double seconds = 0;
    if (arguments.size() == 1) {
        const double start = cpuSeconds();
        // Kept until measured, as the reference keeps its buffers: freeing is no part of opening.
        const AppState state = vaultrix::bench::openBase(arguments[0]);
        seconds = cpuSeconds() - start;
        benchmark::DoNotOptimize(state);
    } else {
        const Reference ref{arguments[0],
                            referencesFor(arguments[0].toStdString())[arguments[1].toULong()],
                            {},
                            arguments[2].toStdString(),
                            arguments[3].toULong()};
        const double start = cpuSeconds();
        const TextOpened opened = openText(ref);
        seconds = cpuSeconds() - start;
        benchmark::DoNotOptimize(opened);
    }
    std::printf("%f\n", seconds);
    return 0;
}

// The fastest of five fresh processes' opens.
double freshSeconds(const QStringList& arguments) {
    double best = 0;
    for (int i = 0; i < 5; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        child.waitForFinished(-1);
        const double seconds = child.readAllStandardOutput().trimmed().toDouble();
        if (best == 0 || seconds < best) best = seconds;
    }
    return best;
}

void reportFreshOpens(const std::deque<Reference>& references) {
    std::printf("\nopen once in a fresh process (CPU ms, fastest of 5)\n");
    std::printf("%-10s %10s %10s %7s  %s\n", "step", "ours", "reference", "ratio",
                "best reference");
    for (const char* code : kCodes) {
        const double mine = freshSeconds({QStringLiteral("--fresh-open"), basePath(code)});
        double theirs = 0;
        const Reference* best = nullptr;
        // A code's references come in the order referencesFor gives them.
        int index = 0;
        for (const Reference& ref : references) {
            if (ref.code != QLatin1String(code)) continue;
            const double seconds = freshSeconds(
                {QStringLiteral("--fresh-open-text"), ref.code, QString::number(index++),
                 QString::fromStdString(ref.path), QString::number(ref.plain)});
            if (best == nullptr || seconds < theirs) {
                best = &ref;
                theirs = seconds;
            }
        }
        if (best == nullptr || theirs == 0) continue;
        std::printf("%-10s %10.1f %10.1f %7.2f  %s\n", (std::string("open/") + code).c_str(),
                    mine * 1e3, theirs * 1e3, mine / theirs, best->cipher.version.c_str());
    }
    std::printf(
        "page regime: ours reads an rc block a megabyte at a time into one small buffer and a\n"
        "bf block into one buffer on huge pages, and makes one heap text per record (malloc;\n"
        "meanwhile the heap grows in stretches of up to 16 MiB, each asked for huge pages and\n"
        "mapped in one call); the reference reads a megabyte at a time into one small buffer,\n"
        "converts each piece into one text on huge pages, and keeps views into it.\n");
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

const char* const kReferenceSteps[] = {"open-bytes", "open-text", "save"};

std::string referenceName(const char* step, const Reference& ref) {
    return std::string("reference/") + step + "/" + ref.code.toStdString() + "/" +
           ref.cipher.library;
}

// Each of our steps against the fastest library's reference of the same kind,
// the same algorithm and the same records.
void printRatios(const TimingCollector& t, const std::deque<Reference>& references) {
    std::printf("\n%-10s %10s %-12s %7s  %s\n", "step", "ms", "against", "ratio", "best reference");
    for (const char* code : kCodes)
        for (const char* step : kReferenceSteps) {
            const bool open = step[0] == 'o';
            const double mine = t.seconds(std::string("ours/") + (open ? "open/" : "save/") + code);
            const Reference* best = nullptr;
            double theirs = 0;
            for (const auto& ref : references) {
                const double s = t.seconds(referenceName(step, ref));
                if (ref.code == QLatin1String(code) && s > 0 && (best == nullptr || s < theirs)) {
                    best = &ref;
                    theirs = s;
                }
            }
            if (mine == 0 || best == nullptr) continue;
            std::printf("%-10s %10.1f %-12s %7.2f  %s\n",
                        (std::string(open ? "open/" : "save/") + code).c_str(), mine * 1e3, step,
                        mine / theirs, best->cipher.version.c_str());
        }
}

}  // namespace

int main(int argc, char** argv) {
    prepareReferences(argv);
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--measure")
        return measure(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc > 2 && QByteArray(argv[1]).startsWith("--fresh-open"))
        return freshOpen(QCoreApplication::arguments().mid(2));
    std::deque<Reference> references;
    for (const char* c : kCodes) {
        const QString code = QLatin1String(c);
        vaultrix::bench::makeBase(basePath(code), code, kAccounts);
        benchmark::RegisterBenchmark((std::string("ours/open/") + c).c_str(), ours_open, code)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("ours/save/") + c).c_str(), ours_save, code)
            ->Unit(benchmark::kMillisecond);
        const std::vector<std::u16string> records = textRecords(code);
        std::size_t plain = 0;
        for (const auto& r : records) plain += r.size() + 1;
        for (const ReferenceCipher& cipher : referencesFor(c)) {
            const std::string path =
                folder()
                    .filePath(code + QStringLiteral("-%1.ref").arg(references.size()))
                    .toStdString();
            const Reference& ref =
                references.emplace_back(Reference{code, cipher, records, path, plain});
            writeSynced(path, encryptedRecords(records, cipher));
            benchmark::RegisterBenchmark(referenceName("open-bytes", ref).c_str(),
                                         reference_open_bytes, &ref)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(referenceName("open-text", ref).c_str(),
                                         reference_open_text, &ref)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(referenceName("save", ref).c_str(), reference_save, &ref)
                ->Unit(benchmark::kMillisecond);
        }
    }
    initializeInterleaved(argc, argv);
    TimingCollector timings;
    benchmark::RunSpecifiedBenchmarks(&timings);
    printRatios(timings, references);
    reportFreshOpens(references);
    reportMemory();
    benchmark::Shutdown();
}
