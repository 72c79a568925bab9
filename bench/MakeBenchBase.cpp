// Writes the benchmarks' generated base to a file, for scripts that time whole programs on it.
// Usage: vaultrix_make_bench_base PATH CODE ACCOUNTS; the master password is
// vaultrix::bench::kBenchPassword ("bench password").
#include <QCoreApplication>
#include <cstdio>

#include "BenchBases.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool number = false;
    const int accounts = arguments.value(3).toInt(&number);
    if (arguments.size() != 4 || !number || accounts < 1) {
        std::fprintf(stderr, "usage: vaultrix_make_bench_base PATH CODE ACCOUNTS\n");
        return 2;
    }
    vaultrix::bench::makeBase(arguments[1], arguments[2], accounts);
    return 0;
}
