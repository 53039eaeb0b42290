// How many stages and levels each game mode's stage list holds, as the profile needs them: to size
// its result lists, check a stored position and move on to the next stage. The level catalogue
// installs itself here once it is loaded; until then every list is empty, as with no "stages.xml".
#pragma once
#include <cstdint>
#include <limits>

class TLevelCountProvider {
public:
    virtual ~TLevelCountProvider() = default;

    // Mode 0 and mode 1 each have a stage list; other modes have none.
    virtual int32_t GetStageCount(int32_t /*mode*/) const { return 0; }
    // 0 for a stage outside the list.
    virtual int32_t GetLevelCount(int32_t /*stage*/, int32_t /*mode*/) const { return 0; }
    // The most stars one level can earn: the longest list of star rules of any level, any mode.
    // Without a catalogue nothing says, and no count is refused.
    virtual int32_t GetMostStars() const { return std::numeric_limits<int32_t>::max(); }

    int32_t GetTotalLevelCount(int32_t mode) const;
    // The levels of the stages before it plus the level: the level's place in the mode's result list.
    int32_t GetGlobalLevelIndex(int32_t stage, int32_t level, int32_t mode) const;
};

// Not owned; null goes back to the empty default.
void SetLevelCountProvider(const TLevelCountProvider* provider);
const TLevelCountProvider& GetLevelCounts();
