// A console report that keeps each benchmark's time, the median of its repetitions when there are
// any, so that a benchmark can print ratios of two runs at the end of one run.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class TFrameRatios : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                mMedian[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && !mMedian.count(name))
                mSeconds[name] = run.GetAdjustedRealTime();
        }
    }
    // The time of a run by its name ("BM_X/1/0"): its median, else its last repetition; 0 when none.
    double Time(const std::string& name) const
    {
        auto median = mMedian.find(name);
        if (median != mMedian.end()) return median->second;
        auto single = mSeconds.find(name);
        return single == mSeconds.end() ? 0.0 : single->second;
    }
    // Prints "label: a / b = ratio (goal)" when both ran.
    void PrintRatio(const char* label, const std::string& a, const std::string& b, const char* goal) const
    {
        const double ta = Time(a), tb = Time(b);
        if (ta <= 0.0 || tb <= 0.0) return;
        printf("%s: %.3f (%s)\n", label, ta / tb, goal);
    }

private:
    std::map<std::string, double> mMedian;
    std::map<std::string, double> mSeconds;
};
