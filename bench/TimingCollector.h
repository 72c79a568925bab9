#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Prints the runs as usual and keeps each benchmark's seconds per iteration,
// so a program can print ratios against a reference measured in the same run.
// CPU time rather than wall time, and the fastest of the repetitions: the
// machines these run on are shared, and time lost to other work says nothing
// about either side.
class TimingCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const double seconds =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto [it, added] = m_seconds.emplace(run.benchmark_name(), seconds);
            if (!added) it->second = std::min(it->second, seconds);
        }
    }

    // Seconds per iteration; 0 when the benchmark did not run.
    double seconds(const std::string& name) const {
        const auto it = m_seconds.find(name);
        return it == m_seconds.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

// Runs main()'s benchmarks three times each in random order, so ours and the
// references share the machine's ups and downs, unless the command line says
// otherwise (its flags come later and win).
inline void initializeInterleaved(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=3";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions, interleaving});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
}
