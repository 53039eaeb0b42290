/*
 * Judges a finished level's statistics against named star rules and builds the text that describes
 * each rule. CreateMosaicStars fills one registry that owns the rule objects; FindMosaicStar hands
 * out plain pointers into it, which stay valid until CreateMosaicStars or FreeMosaicStars clears
 * it. Callers then run Check and GetText on the rule they found. The hint and mistake rules differ
 * in the limit they pass to two shared helpers, while the time rules share one test and differ in
 * their percentage.
 */
#include "puzzle/TMosaicStar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "app/StringHelpers.h"
#include "app/TTermins.h"

namespace {
// A function-local static is built on first use, so the registry exists whichever function here is
// called first. It is empty until CreateMosaicStars runs.
std::vector<std::unique_ptr<TMosaicStar>>& Registry()
{
    static std::vector<std::unique_ptr<TMosaicStar>> registry;
    return registry;
}

// Missing statistics fail the rule rather than counting as zero hints.
bool AtMostHints(const StarStats_t* stats, int32_t most)
{
    return stats && stats->mHints <= most;
}

bool AtMostMistakes(const StarStats_t* stats, int32_t most)
{
    return stats && stats->mMistakes <= most;
}

// A float outside int's range (or not a number) has no defined conversion.
int32_t TruncateSeconds(float seconds)
{
    // NaN compares false with everything, so it would slip past both range tests below and reach
    // the cast.
    if (std::isnan(seconds)) return 0;
    // The int maximum rounds up to 2147483648 as a float, so >= is needed: that value itself no
    // longer fits, while the next lower float does.
    if (seconds >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (seconds <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(seconds);
}
}  // namespace

// Ignores the statistics, so it passes even for a null pointer, unlike the limit and time rules.
bool TMosaicStarCompleteLevel::Check(const StarStats_t*) const
{
    return true;
}
std::wstring TMosaicStarCompleteLevel::GetText(const StarStats_t*) const
{
    return GetStarText("star_completelevel");
}

bool TMosaicStar0Hint::Check(const StarStats_t* stats) const
{
    return AtMostHints(stats, 0);
}
std::wstring TMosaicStar0Hint::GetText(const StarStats_t*) const
{
    return GetStarText("star_0hint");
}

bool TMosaicStar1Hint::Check(const StarStats_t* stats) const
{
    return AtMostHints(stats, 1);
}
std::wstring TMosaicStar1Hint::GetText(const StarStats_t*) const
{
    return GetStarText("star_1hint");
}

bool TMosaicStar2Hint::Check(const StarStats_t* stats) const
{
    return AtMostHints(stats, 2);
}
std::wstring TMosaicStar2Hint::GetText(const StarStats_t*) const
{
    return GetStarText("star_2hint");
}

// The three- to six-hint rules allow one hint fewer than their names say; the levels are scored that way.
bool TMosaicStar3Hint::Check(const StarStats_t* stats) const
{
    return AtMostHints(stats, 2);
}
std::wstring TMosaicStar3Hint::GetText(const StarStats_t*) const
{
    return GetStarText("star_3hint");
}

bool TMosaicStar4Hint::Check(const StarStats_t* stats) const
{
    return AtMostHints(stats, 3);
}
std::wstring TMosaicStar4Hint::GetText(const StarStats_t*) const
{
    return GetStarText("star_4hint");
}

bool TMosaicStar5Hint::Check(const StarStats_t* stats) const
{
    return AtMostHints(stats, 4);
}
std::wstring TMosaicStar5Hint::GetText(const StarStats_t*) const
{
    return GetStarText("star_5hint");
}

bool TMosaicStar6Hint::Check(const StarStats_t* stats) const
{
    return AtMostHints(stats, 5);
}
std::wstring TMosaicStar6Hint::GetText(const StarStats_t*) const
{
    return GetStarText("star_6hint");
}

bool TMosaicStar0Error::Check(const StarStats_t* stats) const
{
    return AtMostMistakes(stats, 0);
}
std::wstring TMosaicStar0Error::GetText(const StarStats_t*) const
{
    return GetStarText("star_0error");
}

bool TMosaicStar1Error::Check(const StarStats_t* stats) const
{
    return AtMostMistakes(stats, 1);
}
std::wstring TMosaicStar1Error::GetText(const StarStats_t*) const
{
    return GetStarText("star_1error");
}

bool TMosaicStar2Error::Check(const StarStats_t* stats) const
{
    return AtMostMistakes(stats, 2);
}
std::wstring TMosaicStar2Error::GetText(const StarStats_t*) const
{
    return GetStarText("star_2error");
}

bool TMosaicStar3Error::Check(const StarStats_t* stats) const
{
    return AtMostMistakes(stats, 3);
}
std::wstring TMosaicStar3Error::GetText(const StarStats_t*) const
{
    return GetStarText("star_3error");
}

bool TMosaicStar4Error::Check(const StarStats_t* stats) const
{
    return AtMostMistakes(stats, 4);
}
std::wstring TMosaicStar4Error::GetText(const StarStats_t*) const
{
    return GetStarText("star_4error");
}

bool TMosaicStar90Time::Check(const StarStats_t* stats) const
{
    if (!stats) return false;
    // In floats, as the times are: a zero limit gives infinity or NaN, and both fail.
    const float quotient = stats->mTimeUsed * 100.0f / stats->mTimeLimit;
    // With 90 percent and a limit of 200 seconds, 180 seconds gives 90 and passes, while 181 gives
    // 90.5 and fails.
    return static_cast<float>(mPercent) >= quotient;
}

std::wstring TMosaicStar90Time::GetText(const StarStats_t* stats) const
{
    // Replaced in the wide text itself, so a translation beyond Latin-1 survives.
    std::wstring text = GetStarText("star_time");
    // Without statistics the time is taken as 0, which reads "0 : 00".
    const std::wstring time = WidenBytes(FormatStarTime(stats ? stats->mTimeLimit : 0.0f));
    const std::wstring marker = L"$$";
    // The search resumes after the inserted time, so each marker is replaced once and inserted
    // text is not scanned again.
    for (size_t at = text.find(marker); at != std::wstring::npos; at = text.find(marker, at + time.size()))
        text.replace(at, marker.size(), time);
    return text;
}

void CreateMosaicStars()
{
    std::vector<std::unique_ptr<TMosaicStar>>& stars = Registry();
    // Destroys the old rules, so pointers found before this call must not be used after it.
    stars.clear();
    stars.push_back(std::make_unique<TMosaicStarCompleteLevel>("complete"));
    stars.push_back(std::make_unique<TMosaicStar0Hint>("0hint"));
    stars.push_back(std::make_unique<TMosaicStar1Hint>("1hint"));
    stars.push_back(std::make_unique<TMosaicStar2Hint>("2hint"));
    stars.push_back(std::make_unique<TMosaicStar3Hint>("3hint"));
    stars.push_back(std::make_unique<TMosaicStar4Hint>("4hint"));
    stars.push_back(std::make_unique<TMosaicStar5Hint>("5hint"));
    stars.push_back(std::make_unique<TMosaicStar6Hint>("6hint"));
    stars.push_back(std::make_unique<TMosaicStar0Error>("0error"));
    stars.push_back(std::make_unique<TMosaicStar1Error>("1error"));
    stars.push_back(std::make_unique<TMosaicStar2Error>("2error"));
    stars.push_back(std::make_unique<TMosaicStar3Error>("3error"));
    stars.push_back(std::make_unique<TMosaicStar4Error>("4error"));
    stars.push_back(std::make_unique<TMosaicStar4Error>("5error"));  // there is no five-mistake rule
    // The time classes for 75, 80 and 85 set their percentage in their constructors; the last one
    // uses the default of 90.
    stars.push_back(std::make_unique<TMosaicStar75Time>("75time"));
    stars.push_back(std::make_unique<TMosaicStar80Time>("80time"));
    stars.push_back(std::make_unique<TMosaicStar85Time>("85time"));
    stars.push_back(std::make_unique<TMosaicStar90Time>("90time"));
}

void FreeMosaicStars()
{
    Registry().clear();
}

TMosaicStar* FindMosaicStar(const std::string& name)
{
    // The first match wins, so names should stay unique. The registry keeps ownership of the
    // result.
    for (const std::unique_ptr<TMosaicStar>& star : Registry())
        if (star->mName == name) return star.get();
    return nullptr;
}

std::wstring GetStarText(const std::string& key)
{
    return TTermins::Instance()->GetText(key);
}

// 125.9 seconds is cut to 125 and gives "2 : 05"; 3725 seconds gives the same, as its hour is
// dropped by the remainder.
std::string FormatStarTime(float seconds)
{
    const int32_t whole = TruncateSeconds(seconds);
    // A negative time leaves negative quotients and remainders, which are raised to 0 here and
    // below.
    const int32_t minutes = std::max((whole / 60) % 60, 0);
    const int32_t rest = std::max(whole % 60, 0);
    // Seconds below ten get a leading zero from the format itself.
    return FormatString(rest > 9 ? "%d : %d" : "%d : 0%d", minutes, rest);
}
