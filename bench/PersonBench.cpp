// What a person feels in the main window, on bases of 10,000, 100,000 and 1,000,000 accounts:
// the window shown after the password; one account added (Insert, a name, Shift+Enter), a section
// renamed (Ctrl+Enter, a name, Enter), an account moved to another section, the order changed
// and saved (Ctrl+S) — each until the base file has been replaced — and a search from Enter to
// the hit shown, repaint included. Each row stands beside the core calls that do the same work
// without the windows (the records changed and SaveBase; the open; findHits), measured in the
// same run, and the edits beside the goal of 100 ms from key to disk (wall time: the file's
// fsync counts). The windows run on the offscreen platform; keys go to them as QTest sends them.
//
// Last, the window's memory: a child opens the million-account base into the window and reports
// its peak resident memory, as a multiple of the file's size.
//
// Usage: vaultrix_person_bench [benchmark flags]. VAULTRIX_PERSON_SIZES (a comma list of account
// counts) replaces the three sizes.
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "BenchBases.h"
#include "TimingCollector.h"
#include "platform/fake/FakePlatform.h"
#include "search/FindHits.h"
#include "storage/GetSettings.h"
#include "storage/ProductInfo.h"
#include "ui/common/AppControl.h"
#include "ui/main/Form1.h"
#include "ui/search/seekf.h"

using namespace vaultrix;

namespace {

constexpr double kEditGoalSeconds = 0.100;
const QString kSearchText = QStringLiteral("user5");
// The section the edits work in, and the name a rename gives it and takes back.
const QString kSection = QStringLiteral("Раздел 5");
const QString kRenamed = QStringLiteral("Раздел 5 переименован");

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString basePath(int accounts) {
    return folder().filePath(QStringLiteral("base-%1.dat").arg(accounts));
}

// The core rows' own copy: saving into the window's file would make each side's next save find
// another writer's change and merge it, which is no edit's cost.
QString corePath(int accounts) {
    return folder().filePath(QStringLiteral("core-%1.dat").arg(accounts));
}

// The file's identity: a save replaces the file, so a new one means the edit reached the disk.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

class NoAppControl final : public ui::AppControl {
public:
    void openBaseInNewProcess(const QString&) override {}
    bool orderlyExit() override { return true; }
    void gotomin() override {}
    void lockBase() override {}
    void endProgram() override {}
    bool registerHotkey(const QString&) override { return true; }
    void unregisterHotkey() override {}
};

// Runs `act` on the next modal dialog as soon as it is shown, from inside its own event loop.
class OnNextModal : public QObject {
public:
    explicit OnNextModal(std::function<void(QDialog*)> act) : m_act(std::move(act)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isModal() || !m_act) return false;
        qApp->removeEventFilter(this);
        QMetaObject::invokeMethod(
            dialog,
            [dialog, act = std::move(m_act)] {
                act(dialog);
                // A dialog the keys did not close would wait for ever.
                if (dialog->isVisible()) dialog->reject();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(QDialog*)> m_act;
};

void typeInto(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Key by key; QTest's own typing knows only ASCII.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The state and the window a person has after giving the password.
struct OpenWindow {
    platform::FakePlatform fake{folder().filePath(QStringLiteral("user"))};
    storage::AppState state;
    ui::RunState run;
    NoAppControl control;
    std::unique_ptr<ui::Form1> window;

    explicit OpenWindow(const QString& path) : state(bench::openBase(path)) {
        state.ProgramKey = QString::fromUtf16(storage::kProgramKey);
        state.AppFolder = folder().path() + u'/';
        state.SettingsSlots.setValue(storage::Slot::ShowTipOfTheDay, QStringLiteral("0"));
        window = std::make_unique<ui::Form1>(state, run, fake.platform(), control);
        window->Form_Load();
        window->show();
        window->activateWindow();
        QApplication::processEvents();
    }

    QListWidget* list() const { return window->findChild<QListWidget*>(QStringLiteral("List1")); }
    QComboBox* sections() const { return window->findChild<QComboBox*>(QStringLiteral("Combo1")); }
    QAction* action(const char* name) const {
        return window->findChild<QAction*>(QLatin1String(name));
    }

    void selectSection(const QString& name) {
        sections()->setCurrentIndex(sections()->findText(name));
        list()->setCurrentRow(0);
        list()->setFocus();
    }
};

// One open window per size, shared by its rows; closed before the application goes.
std::map<int, std::unique_ptr<OpenWindow>>& openWindows() {
    static std::map<int, std::unique_ptr<OpenWindow>> windows;
    return windows;
}

OpenWindow& windowFor(int accounts) {
    auto& slot = openWindows()[accounts];
    if (!slot) slot = std::make_unique<OpenWindow>(basePath(accounts));
    return *slot;
}

// One open state per size for the core rows.
storage::AppState& stateFor(int accounts) {
    static std::map<int, std::unique_ptr<storage::AppState>> states;
    auto& slot = states[accounts];
    if (!slot) slot = std::make_unique<storage::AppState>(bench::openBase(corePath(accounts)));
    return *slot;
}

// Runs `edit` and checks that the base file was replaced by the time it returned.
void editReachesDisk(benchmark::State& s, const QString& path, const std::function<void()>& edit) {
    const ino_t before = inodeOf(path);
    edit();
    QApplication::processEvents();
    if (inodeOf(path) == before) s.SkipWithError("the base file was not replaced");
}

void savedCore(benchmark::State& s, int accounts,
               const std::function<void(storage::AppState&)>& change) {
    storage::AppState& state = stateFor(accounts);
    for (auto _ : s) {
        editReachesDisk(s, state.BasePath, [&] {
            change(state);
            state.BaseChanged = true;
            storage::SaveBase(state);
        });
    }
}

// The open ends when the records are there (core) or the window is shown; letting the base go
// again, which a person meets only when leaving it, is not timed on either side.
template <class Open>
void timedUntilOpened(benchmark::State& s, Open open) {
    for (auto _ : s) {
        auto opened = open();
        s.PauseTiming();
        opened.reset();
        s.ResumeTiming();
    }
}

void openCore(benchmark::State& s, int accounts) {
    timedUntilOpened(s, [&] {
        return std::make_unique<storage::AppState>(bench::openBase(basePath(accounts)));
    });
}

void openWindow(benchmark::State& s, int accounts) {
    timedUntilOpened(s, [&] { return std::make_unique<OpenWindow>(basePath(accounts)); });
}

// Added names stay unique across the repetitions of a row.
int nextNumber() {
    static int number = 0;
    return number++;
}

void addCore(benchmark::State& s, int accounts) {
    savedCore(s, accounts, [&](storage::AppState& state) {
        storage::AccountEntry entry;
        entry.values[0] = QStringLiteral("Новый %1").arg(nextNumber());
        state.RecordList.addAccount(kSection, entry, {});
    });
}

void addWindow(benchmark::State& s, int accounts) {
    OpenWindow& open = windowFor(accounts);
    open.selectSection(kSection);
    for (auto _ : s) {
        const QString name = QStringLiteral("Добавлен %1").arg(nextNumber());
        editReachesDisk(s, open.state.BasePath, [&] {
            OnNextModal typing([&](QDialog* editor) {
                auto* box = editor->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
                typeInto(box, name);
                QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
            });
            QTest::keyClick(open.list(), Qt::Key_Insert);
        });
    }
}

void renameCore(benchmark::State& s, int accounts) {
    bool renamed = false;
    savedCore(s, accounts, [&](storage::AppState& state) {
        state.RecordList.renameSection(renamed ? kRenamed : kSection,
                                       renamed ? kSection : kRenamed);
        renamed = !renamed;
    });
}

// Ctrl+Enter on the selected section's account, the new name, Enter.
void renameSectionByKeys(OpenWindow& open, const QString& name) {
    OnNextModal typing([&](QDialog* editor) {
        auto* box = editor->findChild<QLineEdit*>(QStringLiteral("Text1"));
        typeInto(box, name);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(open.list(), Qt::Key_Return, Qt::ControlModifier);
}

void renameWindow(benchmark::State& s, int accounts) {
    OpenWindow& open = windowFor(accounts);
    open.selectSection(kSection);
    bool renamed = false;
    for (auto _ : s) {
        const QString name = renamed ? kSection : kRenamed;
        renamed = !renamed;
        editReachesDisk(s, open.state.BasePath, [&] { renameSectionByKeys(open, name); });
    }
    // Later rows, and this row's next repetition, find the section by its first name, in the
    // window's list as in the records.
    if (renamed) renameSectionByKeys(open, kSection);
}

void moveCore(benchmark::State& s, int accounts) {
    // The first account of the base moves back and forth between two sections.
    bool away = false;
    savedCore(s, accounts, [&](storage::AppState& state) {
        state.RecordList.moveAccount(0, away ? QStringLiteral("Раздел 0") : kSection);
        away = !away;
    });
}

void moveWindow(benchmark::State& s, int accounts) {
    OpenWindow& open = windowFor(accounts);
    open.selectSection(QStringLiteral("Раздел 0"));
    for (auto _ : s) {
        editReachesDisk(s, open.state.BasePath, [&] {
            // The editor offers the first other section; Enter takes it.
            OnNextModal choosing([](QDialog* editor) {
                QTest::keyClick(editor->findChild<QComboBox*>(QStringLiteral("Combo1")),
                                Qt::Key_Return);
            });
            open.action("muvakk")->trigger();
        });
    }
}

void reorderCore(benchmark::State& s, int accounts) {
    savedCore(s, accounts,
              [](storage::AppState& state) { state.RecordList.swapRecords(500, 501); });
}

void reorderWindow(benchmark::State& s, int accounts) {
    OpenWindow& open = windowFor(accounts);
    open.selectSection(kSection);
    for (auto _ : s) {
        editReachesDisk(s, open.state.BasePath, [&] {
            open.window->MoveAccountDown();
            open.action("Sav")->trigger();
        });
    }
}

void searchCore(benchmark::State& s, int accounts) {
    const storage::AppState& state = stateFor(accounts);
    for (auto _ : s) benchmark::DoNotOptimize(search::findHits(state.RecordList, kSearchText, {}));
}

void searchWindow(benchmark::State& s, int accounts) {
    OpenWindow& open = windowFor(accounts);
    open.action("Poisk")->trigger();
    auto* search = open.window->findChild<ui::seekf*>();
    auto* text = search->findChild<QLineEdit*>(QStringLiteral("Text1"));
    for (auto _ : s) {
        // A new text makes Enter search again rather than walk on.
        s.PauseTiming();
        typeInto(text, kSearchText);
        QApplication::processEvents();
        s.ResumeTiming();
        QTest::keyClick(text, Qt::Key_Return);
        // The hit shows in the main window, and both windows repaint.
        QApplication::processEvents();
    }
    search->close();
    // Gone, as the event loop a person returns to would leave it: the next repetition opens a
    // search window of its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

using Row = void (*)(benchmark::State&, int);
struct RowPair {
    const char* what;
    Row core;
    Row window;
    bool edit;  // a change that must reach the disk
};

const RowPair kRows[] = {
    {"window shown", openCore, openWindow, false},
    {"account added", addCore, addWindow, true},
    {"section renamed", renameCore, renameWindow, true},
    {"account moved", moveCore, moveWindow, true},
    {"order changed", reorderCore, reorderWindow, true},
    {"search Enter to hit", searchCore, searchWindow, false},
};

// Few iterations: a million-account save takes a second, and each edit grows nothing.
int iterationsFor(int accounts) { return accounts >= 1000000 ? 3 : accounts >= 100000 ? 10 : 30; }

std::string rowName(const char* side, const RowPair& row, int accounts) {
    return std::string(side) + "/" + row.what + "/" + std::to_string(accounts);
}

// The name the library reports a row's runs under.
std::string reportedName(const char* side, const RowPair& row, int accounts) {
    return rowName(side, row, accounts) + "/iterations:" + std::to_string(iterationsFor(accounts));
}

QList<int> sizes() {
    const QByteArray given = qgetenv("VAULTRIX_PERSON_SIZES");
    if (given.isEmpty()) return {10000, 100000, 1000000};
    QList<int> counts;
    for (const QByteArray& count : given.split(',')) counts << count.toInt();
    return counts;
}

// The child's part: the base opened into the window, the peak memory that took, in bytes.
double statusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) * 1024;
    return 0;
}

int reportWindowMemory(const QString& path) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const double baseline = statusBytes("VmRSS:");
    {
        const OpenWindow open(path);
        Q_UNUSED(open);
    }
    std::printf("%.0f\n", statusBytes("VmHWM:") - baseline);
    return 0;
}

void printWindowMemory(int accounts) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--window-memory"), basePath(accounts)});
    child.waitForFinished(-1);
    const double peak = child.readAllStandardOutput().trimmed().toDouble();
    const double file = double(QFileInfo(basePath(accounts)).size());
    std::printf(
        "\nwindow memory, %d accounts: %.0f MiB for a file of %.0f MiB = %.2f x the file "
        "(goal <= 3)\n",
        accounts, peak / 1048576.0, file / 1048576.0, peak / file);
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--window-memory") {
        return reportWindowMemory(QString::fromLocal8Bit(argv[2]));
    }

    const QList<int> counts = sizes();
    for (const int accounts : counts) {
        bench::makeBase(basePath(accounts), QStringLiteral("rc"), accounts);
        QFile::copy(basePath(accounts), corePath(accounts));
        for (const RowPair& row : kRows) {
            const int iterations = iterationsFor(accounts);
            benchmark::RegisterBenchmark(rowName("core", row, accounts).c_str(), row.core, accounts)
                ->Iterations(iterations)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(rowName("window", row, accounts).c_str(), row.window,
                                         accounts)
                ->Iterations(iterations)
                ->Unit(benchmark::kMillisecond);
        }
    }
    initializeInterleaved(argc, argv);
    TimingCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    std::printf("\n%-22s %9s %10s %10s %10s %9s %12s\n", "through the window", "accounts", "CPU ms",
                "x core", "wall ms", "goal ms", "x 10x fewer");
    for (const RowPair& row : kRows) {
        for (qsizetype i = 0; i < counts.size(); ++i) {
            const std::string window = reportedName("window", row, counts[i]);
            const double cpu = collector.seconds(window);
            const double wall = collector.wallSeconds(window);
            const double growth =
                i > 0 && counts[i] == 10 * counts[i - 1]
                    ? wall / collector.wallSeconds(reportedName("window", row, counts[i - 1]))
                    : 0.0;
            std::printf("%-22s %9d %10.1f %10.2f %10.1f %9s %12s\n", row.what, counts[i],
                        cpu * 1000, cpu / collector.seconds(reportedName("core", row, counts[i])),
                        wall * 1000,
                        row.edit ? std::to_string(int(kEditGoalSeconds * 1000)).c_str() : "-",
                        growth > 0 ? QByteArray::number(growth, 'f', 2).constData() : "-");
        }
    }
    openWindows().clear();
    if (counts.contains(1000000)) printWindowMemory(1000000);
    benchmark::Shutdown();
}
