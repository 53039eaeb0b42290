/*
 * Gathers frame times in milliseconds and reduces them to the figures a benchmark reports. The
 * figures are computed afresh at each call, from sorted copies where order matters, so adding and
 * asking can be mixed freely. WriteCounters draws on all the others and is meant for the end of a
 * run.
 */
#include "TFrameTimes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

void TFrameTimes::Add(double ms, bool first)
{
    mTimes.push_back(ms);
    // A first frame goes into both lists, so the mean, the percentiles and the worst include it.
    if (first) mFirstTimes.push_back(ms);
}

double TFrameTimes::GetSum() const
{
    return std::accumulate(mTimes.begin(), mTimes.end(), 0.0);
}

double TFrameTimes::GetPercentile(double share) const
{
    if (mTimes.empty()) return 0.0;
    std::vector<double> sorted(mTimes);
    std::sort(sorted.begin(), sorted.end());
    // With ten times, a share of 0.99 gives ceil(9.9) = 10, the largest; 0.5 gives the fifth. The
    // clamp below lifts the rank 0 of a zero share to 1.
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double TFrameTimes::GetMedian() const
{
    if (mTimes.empty()) return 0.0;
    std::vector<double> sorted(mTimes);
    std::sort(sorted.begin(), sorted.end());
    const size_t half = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2.0;
}

double TFrameTimes::GetWorst() const
{
    return mTimes.empty() ? 0.0 : *std::max_element(mTimes.begin(), mTimes.end());
}

double TFrameTimes::GetWorstFirst() const
{
    return mFirstTimes.empty() ? 0.0 : *std::max_element(mFirstTimes.begin(), mFirstTimes.end());
}

int TFrameTimes::CountOver(double ms) const
{
    // Strictly over: a frame of exactly the limit is within it.
    return static_cast<int>(std::count_if(mTimes.begin(), mTimes.end(), [ms](double t) { return t > ms; }));
}

void TFrameTimes::WriteCounters(benchmark::State& state, const std::string& prefix, double floorMs) const
{
    const double mean = mTimes.empty() ? 0.0 : GetSum() / static_cast<double>(mTimes.size());
    std::vector<std::pair<const char*, double>> figures{
        {"mean", mean}, {"median", GetMedian()}, {"p99", GetPercentile(0.99)}};
    if (!mFirstTimes.empty()) figures.emplace_back("first", GetWorstFirst());
    figures.emplace_back("worst", GetWorst());
    for (const auto& [name, ms] : figures) {
        state.counters[prefix + name + "_ms"] = ms;
        // With a floor of 2 ms, a mean of 5 ms is written as 2.5.
        if (floorMs > 0.0) state.counters[prefix + name + "_x"] = ms / floorMs;
    }
    state.counters[prefix + "over_16.7ms"] = CountOver(kBudgetMs);
}
