// Peak memory of opening and saving a large base, as multiples of its file
// size: a base of 100,000 accounts and one of about 256 MB, under each cipher,
// and the terminal tool's `info` and `ls` on the large one.
//
// Each measurement runs in a child process of its own. The child resets its
// high-water mark (/proc/self/clear_refs), notes its resident size, does the
// step and reports the high-water mark less that baseline, so what the parent
// or an earlier step left behind never counts. The terminal tool is measured
// as a whole process (its maximum resident size) less the same command on a
// base of one account.
//
// Usage: vaultrix_memory_bench [FOLDER] [CODES]. FOLDER holds the generated
// bases (default: a temporary folder, removed at the end); CODES is a comma
// list of ciphers for the 256 MB base (default: all eight).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BenchBases.h"
#include "storage/GetSettings.h"

using namespace vaultrix::storage;
using vaultrix::bench::makeBase;
using vaultrix::bench::openBase;

namespace {

const QStringList kAllCodes = {QStringLiteral("rc"),  QStringLiteral("rd"),  QStringLiteral("bf"),
                               QStringLiteral("ds"),  QStringLiteral("gst"), QStringLiteral("sj"),
                               QStringLiteral("tea"), QStringLiteral("tf")};

constexpr int kManyAccounts = 100000;
constexpr double kLargeBytes = 256.0 * 1024 * 1024;
constexpr double kMiB = 1024.0 * 1024.0;

// A line of /proc/self/status, in bytes.
double statusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) * 1024;
    return 0;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Runs `prepare` and then `step` in a child; the peak resident memory `step`
// added, in bytes (negative when the child failed).
double peakOf(const std::function<void(AppState&)>& prepare,
              const std::function<void(AppState&)>& step) {
    int channel[2];
    if (::pipe(channel) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        AppState state;
        prepare(state);
        resetPeak();
        const double baseline = statusBytes("VmRSS:");
        step(state);
        const double added = statusBytes("VmHWM:") - baseline;
        [[maybe_unused]] const ssize_t n = ::write(channel[1], &added, sizeof added);
        ::_exit(0);
    }
    ::close(channel[1]);
    double added = -1;
    if (::read(channel[0], &added, sizeof added) != sizeof added) added = -1;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return added;
}

// Makes the base in a child, so the parent stays small.
void makeBaseApart(const QString& path, const QString& code, int accounts) {
    const pid_t child = ::fork();
    if (child == 0) {
        makeBase(path, code, accounts);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

// Accounts that make a base of about 256 MB under this cipher, from the size
// of the 100,000-account base (the records grow linearly).
int accountsForLargeBase(const QString& smallPath) {
    return int(kLargeBytes / double(QFileInfo(smallPath).size()) * kManyAccounts);
}

void reportBase(const QString& path, const QString& code) {
    const double size = double(QFileInfo(path).size());
    const auto opened = [&](AppState& state) { state = openBase(path); };
    const auto none = [](AppState&) {};
    const double open = peakOf(none, opened);
    const double full = peakOf(opened, [](AppState& state) {
        state.BaseChanged = true;
        SaveBase(state);
    });
    const double settings = peakOf(opened, [](AppState& state) {
        state.BaseChanged = true;
        SaveBase(state, true);
    });
    std::printf("%-5s %10.1f %10.2f %10.2f %14.2f\n", qPrintable(code), size / kMiB, open / size,
                full / size, settings / size);
    std::fflush(stdout);
}

void header(const char* title) {
    std::printf("\n%s\n%-5s %10s %10s %10s %14s\n", title, "code", "file MiB", "open/file",
                "save/file", "settings/file");
}

// The maximum resident size of the terminal tool doing `arguments`, the
// password on its standard input, in bytes.
double cliPeak(const QStringList& arguments) {
    int input[2];
    if (::pipe(input) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::close(input[0]);
        ::close(input[1]);
        if (std::FILE* null = std::fopen("/dev/null", "w")) ::dup2(::fileno(null), STDOUT_FILENO);
        std::vector<std::string> owned{VAULTRIX_CLI_PATH};
        for (const QString& argument : arguments) owned.push_back(argument.toStdString());
        std::vector<char*> argv;
        for (std::string& argument : owned) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(input[0]);
    const std::string password = vaultrix::bench::kBenchPassword.toStdString() + "\n";
    [[maybe_unused]] const ssize_t n = ::write(input[1], password.data(), password.size());
    ::close(input[1]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? double(usage.ru_maxrss) * 1024 : -1;
}

void reportCli(const QString& large, const QString& tiny) {
    std::printf(
        "\nvaultrix-cli on the %.0f MiB \"rc\" base (less the same on a base of one "
        "account)\n%-28s %10s %10s\n",
        double(QFileInfo(large).size()) / kMiB, "command", "MiB", "peak/file");
    const double size = double(QFileInfo(large).size());
    const QStringList commands[] = {{QStringLiteral("info")},
                                    {QStringLiteral("info"), QStringLiteral("--password-stdin")},
                                    {QStringLiteral("ls"), QStringLiteral("--password-stdin")}};
    for (const QStringList& command : commands) {
        const double added =
            cliPeak(command + QStringList{large}) - cliPeak(command + QStringList{tiny});
        std::printf("%-28s %10.1f %10.2f\n", qPrintable(command.join(u' ')), added / kMiB,
                    added / size);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir temporary;
    const QStringList arguments = QCoreApplication::arguments();
    const QString folder = arguments.size() > 1 ? arguments[1] : temporary.path();
    const QStringList largeCodes =
        arguments.size() > 2 ? arguments[2].split(u',', Qt::SkipEmptyParts) : kAllCodes;
    auto pathOf = [&](const QString& code, const QString& what) {
        return folder + QLatin1Char('/') + what + QLatin1Char('-') + code + QStringLiteral(".dat");
    };

    header("100,000 accounts");
    for (const QString& code : kAllCodes) {
        const QString path = pathOf(code, QStringLiteral("many"));
        if (!QFileInfo::exists(path)) makeBaseApart(path, code, kManyAccounts);
        reportBase(path, code);
    }

    header("about 256 MB");
    for (const QString& code : largeCodes) {
        const QString path = pathOf(code, QStringLiteral("large"));
        if (!QFileInfo::exists(path))
            makeBaseApart(path, code, accountsForLargeBase(pathOf(code, QStringLiteral("many"))));
        reportBase(path, code);
    }

    const QString large = pathOf(QStringLiteral("rc"), QStringLiteral("large"));
    if (QFileInfo::exists(large)) {
        const QString tiny = pathOf(QStringLiteral("rc"), QStringLiteral("tiny"));
        if (!QFileInfo::exists(tiny)) makeBaseApart(tiny, QStringLiteral("rc"), 1);
        reportCli(large, tiny);
    }
    return 0;
}
