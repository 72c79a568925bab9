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
            keepFastest(m_seconds, run.benchmark_name(), seconds);
            keepFastest(
                m_wallSeconds, run.benchmark_name(),
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
        }
    }

    // Seconds per iteration; 0 when the benchmark did not run.
    double seconds(const std::string& name) const { return lookUp(m_seconds, name); }
    // Wall seconds per iteration, for what a person waits for (a file's fsync included).
    double wallSeconds(const std::string& name) const { return lookUp(m_wallSeconds, name); }

private:
    using Times = std::map<std::string, double>;

    static void keepFastest(Times& times, const std::string& name, double seconds) {
        const auto [it, added] = times.emplace(name, seconds);
        if (!added) it->second = std::min(it->second, seconds);
    }
    static double lookUp(const Times& times, const std::string& name) {
        const auto it = times.find(name);
        return it == times.end() ? 0.0 : it->second;
    }

    Times m_seconds;
    Times m_wallSeconds;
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
