// The console report of a benchmark program, keeping each run's time per iteration (the median of
// its repetitions when there are any) so that the program can print how two benchmarks compare once
// all have run; and the main those programs share.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // a's time over b's; false when either did not run or b took no time.
    bool GetRatio(const std::string& a, const std::string& b, double& ratio) const;
    // "what: a / b = ratio goal", nothing when the ratio is unknown.
    void PrintRatio(const char* what, const std::string& a, const std::string& b, const char* goal) const;
    // A counter of a run (the median of its repetitions when there are any); false when unknown.
    bool GetCounter(const std::string& name, const std::string& counter, double& value) const;

private:
    using Counters_t = std::map<std::string, double>;
    std::map<std::string, double> mSeconds;  // by run name
    std::map<std::string, double> mMedians;
    std::map<std::string, Counters_t> mCounters;  // by run name, as mSeconds
    std::map<std::string, Counters_t> mMedianCounters;
};

// Sets up (false: no headless screen, said with SDL's error), runs the benchmarks the command line
// selects, lets report print its ratios, and tears down, whether or not the set-up succeeded.
int RunBenchmarks(int argc, char** argv, bool (*setUp)(), void (*report)(const TRatioReporter&), void (*tearDown)());
