// The times of a benchmark's frames one by one, and what a player meets of them: the mean, the
// median (which a gesture whose frames alternate cheap and dear leaves at either), the 99th
// percentile, the worst first frame of the gestures and the worst, and the frames over the budget
// of a 60 Hz display; written as the run's counters, in ms and as ratios to a floor frame's time.
#pragma once
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

class TFrameTimes {
public:
    static constexpr double kBudgetMs = 16.7;

    void Add(double ms, bool first = false);  // first: one of a gesture's first frames
    size_t GetCount() const { return mTimes.size(); }
    double GetSum() const;
    double GetMedian() const;
    double GetPercentile(double share) const;  // nearest rank; 0 when empty
    double GetWorst() const;
    double GetWorstFirst() const;  // the worst of the gestures' first frames
    int CountOver(double ms) const;

    // "<prefix>mean_ms", "_median_ms", "_p99_ms", "_first_ms" (only when first frames were added), "_worst_ms",
    // "_over_16.7ms" and, when floorMs is above 0, the ratios "<prefix>median_x" and so on.
    void WriteCounters(benchmark::State& state, const std::string& prefix, double floorMs) const;

private:
    std::vector<double> mTimes;
    std::vector<double> mFirstTimes;
};
