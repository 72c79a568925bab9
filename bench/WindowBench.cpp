// What the generator and search windows add to the core calls they make: a list of 9999
// passwords written through the generator window's button, and one search over 100,000 accounts
// through the search window's button until the window has repainted with the result, each
// against the core call alone in the same run. The windows should add little: a ratio of 1.2 at
// the most.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchBases.h"
#include "TimingCollector.h"
#include "generator/Gener.h"
#include "generator/PasswordList.h"
#include "platform/fake/FakePlatform.h"
#include "search/FindHits.h"
#include "search/SearchHistory.h"
#include "ui/edit/Form4.h"
#include "ui/search/seekf.h"

using namespace vaultrix;

namespace {

constexpr int kListSize = 9999;
constexpr int kAccounts = 100000;
const QString kSearchText = QStringLiteral("user5");

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString listPath() { return folder().filePath(QStringLiteral("list.txt")); }
QString basePath() { return folder().filePath(QStringLiteral("base.dat")); }

// What the stand-alone window starts with: both letter cases, seven characters.
generator::GenerationSettings weakSettings() {
    return {QStringLiteral("1"),
            QStringLiteral("1"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("7"),
            {},
            {},
            {}};
}

void listCore(benchmark::State& s) {
    const generator::GenerationSettings settings = weakSettings();
    for (auto _ : s) {
        QFile::remove(listPath());
        benchmark::DoNotOptimize(generator::writePasswordList(
            listPath(), kListSize, QDateTime::currentDateTime(),
            [&] { return generator::GeneratePassword(settings).password; }));
    }
}

void listWindow(benchmark::State& s) {
    platform::FakePlatform fake(folder().filePath(QStringLiteral("user")));
    storage::AppState state;
    ui::Form4 window(state, fake.platform());
    window.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QString::number(kListSize));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("Cmd(1)"));
    for (auto _ : s) {
        QFile::remove(listPath());
        fake.dialogs().queueFile(listPath());
        button->click();
    }
}

void searchCore(benchmark::State& s) {
    const storage::AppState open = bench::openBase(basePath());
    for (auto _ : s) benchmark::DoNotOptimize(search::findHits(open.RecordList, kSearchText, {}));
}

void searchWindow(benchmark::State& s) {
    const storage::AppState open = bench::openBase(basePath());
    search::SearchHistory history;
    qsizetype shown = -1;
    ui::seekf window(
        open, history, [&](qsizetype record) { shown = record; }, [] { return false; }, nullptr);
    auto* text = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    window.show();
    for (auto _ : s) {
        // A new text makes the button search again rather than walk on.
        text->clear();
        text->setText(kSearchText);
        window.Command1_Click();
        // The result line and the button's new text are painted as a person sees them.
        QApplication::processEvents();
    }
    benchmark::DoNotOptimize(shown);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::makeBase(basePath(), QStringLiteral("rc"), kAccounts);
    benchmark::RegisterBenchmark("list-core", listCore);
    benchmark::RegisterBenchmark("list-window", listWindow);
    benchmark::RegisterBenchmark("search-core", searchCore);
    benchmark::RegisterBenchmark("search-window", searchWindow);
    initializeInterleaved(argc, argv);
    TimingCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::printf("\n%-28s %10s\n", "through the window", "x core");
    std::printf("%-28s %10.2f\n", "9999 passwords to a file",
                collector.seconds("list-window") / collector.seconds("list-core"));
    std::printf("%-28s %10.2f\n", "search of 100,000 accounts",
                collector.seconds("search-window") / collector.seconds("search-core"));
    benchmark::Shutdown();
}
