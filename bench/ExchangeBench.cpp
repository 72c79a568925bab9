// Synchronisation, search, HTML export and a password list at 10,000, 30,000
// and 100,000 accounts, each against opening the same base(s) in the same run.
// Prints each CPU time as a multiple of the open and of the same step at the
// smallest size.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <cstdio>
#include <iterator>

#include "BenchBases.h"
#include "TimingCollector.h"
#include "exchange/ExportProcedure.h"
#include "exchange/MergeRecords.h"
#include "generator/Gener.h"
#include "generator/PasswordList.h"
#include "search/FindHits.h"

using namespace vaultrix;

namespace {

// kSizes[0] is the baseline printTable divides every step by, and the last entry is the size the
// password list is compared against.
const int kSizes[] = {10000, 30000, 100000};

// A function-local static, so one temporary folder is made on first use and holds every base file
// for the whole run.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// A file name joins account count and variant, e.g. 30000 and 1 give "30000-1.dat"; variant 1 is
// the base whose every tenth password differs.
QString path(int accounts, int variant) {
    return folder().filePath(QStringLiteral("%1-%2.dat").arg(accounts).arg(variant));
}

// These names, such as "merge/10000", are also the keys printTable looks timings up by, so both
// must build them the same way.
std::string name(const char* what, int accounts) {
    return std::string(what) + "/" + std::to_string(accounts);
}

// Opens both bases merge works on, so merge's time can be set against the cost of producing its
// two inputs.
void openTwo(benchmark::State& s, int n) {
    for (auto _ : s) {
        benchmark::DoNotOptimize(bench::openBase(path(n, 0)));
        benchmark::DoNotOptimize(bench::openBase(path(n, 1)));
    }
}

void openOne(benchmark::State& s, int n) {
    for (auto _ : s) benchmark::DoNotOptimize(bench::openBase(path(n, 0)));
}

// Both bases are opened before the loop, so only mergeRecords on their record lists is timed.
void merge(benchmark::State& s, int n) {
    const auto open = bench::openBase(path(n, 0));
    const auto external = bench::openBase(path(n, 1));
    for (auto _ : s)
        benchmark::DoNotOptimize(
            exchange::mergeRecords(open.RecordList.records(), external.RecordList.records()));
}

void searchAll(benchmark::State& s, int n) {
    const auto open = bench::openBase(path(n, 0));
    for (auto _ : s)
        benchmark::DoNotOptimize(
            search::findHits(open.RecordList, QStringLiteral("user5"), search::MatchOptions{}));
}

void htmlExport(benchmark::State& s, int n) {
    const auto open = bench::openBase(path(n, 0));
    for (auto _ : s)
        benchmark::DoNotOptimize(exchange::exportDocument(open, exchange::ExportFormat::Html));
}

void passwordList(benchmark::State& s) {
    generator::GenerationSettings settings;
    settings.upper = settings.lower = settings.digits = QStringLiteral("1");
    settings.length = QStringLiteral("12");
    // A new buffer each pass, so its setup is timed with the list; the password list does not
    // depend on the account count and is registered once.
    for (auto _ : s) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        generator::writePasswordList(buffer, 10000, QDateTime::currentDateTime(), [&] {
            return generator::GeneratePassword(settings).password;
        });
        benchmark::DoNotOptimize(buffer.data());
    }
}

// Growth is each size's time over the smallest size's: a linear step grows
// 3x and 10x.
void printTable(const TimingCollector& t) {
    std::printf("\n%-14s %10s %12s %12s %14s\n", "step", "accounts", "CPU ms", "x open",
                "x smallest");
    struct Row {
        const char* step;
        const char* reference;
    };
    // Each step is divided by the open of the same size that yields its input: merge by open-two,
    // since it needs two bases, and search and html by a single open.
    for (const Row row : {Row{"merge", "open-two"}, Row{"search", "open"}, Row{"html", "open"}}) {
        for (int n : kSizes) {
            const double time = t.seconds(name(row.step, n));
            std::printf("%-14s %10d %12.1f %12.2f %14.1f\n", row.step, n, time * 1e3,
                        time / t.seconds(name(row.reference, n)),
                        time / t.seconds(name(row.step, kSizes[0])));
        }
    }
    // The largest size, 100000 with the sizes above; the password list is shown as a multiple of
    // opening that base.
    const int largest = kSizes[std::size(kSizes) - 1];
    std::printf("%-14s %10d %12.1f %12.2f\n", "10000 passwords", largest,
                t.seconds("password-list") * 1e3,
                t.seconds("password-list") / t.seconds(name("open", largest)));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Both bases of every size are written here, before any benchmark runs, so no timed loop
    // includes making them.
    for (int n : kSizes) {
        bench::makeBase(path(n, 0), QStringLiteral("rc"), n);
        bench::makeBase(path(n, 1), QStringLiteral("rc"), n, 1);
        benchmark::RegisterBenchmark(name("open", n).c_str(), openOne, n);
        benchmark::RegisterBenchmark(name("open-two", n).c_str(), openTwo, n);
        benchmark::RegisterBenchmark(name("merge", n).c_str(), merge, n);
        benchmark::RegisterBenchmark(name("search", n).c_str(), searchAll, n);
        benchmark::RegisterBenchmark(name("html", n).c_str(), htmlExport, n);
    }
    benchmark::RegisterBenchmark("password-list", passwordList);
    initializeInterleaved(argc, argv);
    TimingCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    printTable(collector);
    benchmark::Shutdown();
}
