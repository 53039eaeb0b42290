#include "TRatioReporter.h"

#include <SDL.h>

#include <cstdio>

void TRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
        if (run.run_type == Run::RT_Iteration) mSeconds[run.benchmark_name()] = run.GetAdjustedRealTime();
}

bool TRatioReporter::GetRatio(const std::string& a, const std::string& b, double& ratio) const
{
    auto ia = mSeconds.find(a), ib = mSeconds.find(b);
    if (ia == mSeconds.end() || ib == mSeconds.end() || ib->second <= 0.0) return false;
    ratio = ia->second / ib->second;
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
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!setUp()) {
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
