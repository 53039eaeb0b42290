/*
 * Prints the usual console report while keeping times and counters by benchmark name, and
 * afterwards answers how two benchmarks compare. ReportRuns fills the maps as results come in; the
 * getters look among the medians first and then among the single runs. RunBenchmarks is the frame
 * around it, calling the program's report once the benchmarks have run and before the tear-down.
 */
#include "TRatioReporter.h"

#include <SDL.h>

#include <cstdio>

void TRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // The run's name without an aggregate's suffix, so a median is stored under the same key
        // as its repetitions.
        const std::string name = run.run_name.str();
        // In seconds, whatever unit each benchmark reports in, so that any two compare.
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        std::map<std::string, Counters_t>* counters = nullptr;
        // Other aggregates, such as the mean and the deviation, leave counters null and are not
        // kept. Of several repetitions the last one's time stays in mSeconds, behind the median.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            mMedians[name] = seconds;
            counters = &mMedianCounters;
        } else if (run.run_type == Run::RT_Iteration) {
            mSeconds[name] = seconds;
            counters = &mCounters;
        }
        if (counters)
            for (const auto& [key, counter] : run.counters) (*counters)[name][key] = counter.value;
    }
}

bool TRatioReporter::GetCounter(const std::string& name, const std::string& counter, double& value) const
{
    for (const std::map<std::string, Counters_t>* runs : {&mMedianCounters, &mCounters}) {
        const auto run = runs->find(name);
        if (run == runs->end()) continue;
        const auto it = run->second.find(counter);
        // A run with medians is answered from them alone: a counter missing there is not sought
        // among the single runs. On false, value is left as it was.
        if (it == run->second.end()) return false;
        value = it->second;
        return true;
    }
    return false;
}

namespace {
bool FindTime(const std::map<std::string, double>& medians, const std::map<std::string, double>& seconds,
              const std::string& name, double& time)
{
    // The median of the repetitions when there were any, else the single run.
    for (const std::map<std::string, double>* times : {&medians, &seconds}) {
        const auto it = times->find(name);
        if (it == times->end()) continue;
        time = it->second;
        return true;
    }
    return false;
}
}  // namespace

bool TRatioReporter::GetRatio(const std::string& a, const std::string& b, double& ratio) const
{
    double ta = 0.0, tb = 0.0;
    // A zero time for b is refused before it can be divided by. With a at 6 ms and b at 2 ms the
    // ratio is 3.
    if (!FindTime(mMedians, mSeconds, a, ta) || !FindTime(mMedians, mSeconds, b, tb) || tb <= 0.0) return false;
    ratio = ta / tb;
    return true;
}

void TRatioReporter::PrintRatio(const char* what, const std::string& a, const std::string& b, const char* goal) const
{
    double ratio = 0.0;
    if (GetRatio(a, b, ratio)) printf("%s: %s / %s = %.3f %s\n", what, a.c_str(), b.c_str(), ratio, goal);
}

int RunBenchmarks(int argc, char** argv, bool (*setUp)(), void (*report)(const TRatioReporter&), void (*tearDown)())
{
    benchmark::Initialize(&argc, argv);
    // Initialize has taken its own flags out of argv, so what is left is unknown, and the program
    // ends before anything is set up.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!setUp()) {
        // SDL's error is read before tearDown, whose own SDL calls could replace it. tearDown must
        // cope with a set-up that stopped halfway.
        fprintf(stderr, "no headless screen: %s\n", SDL_GetError());
        tearDown();
        return 1;
    }
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report(reporter);
    benchmark::Shutdown();
    tearDown();
    return 0;
}
