/*
 * Flattens per-stage level counts into one running index, with an empty catalogue standing in
 * while no provider is set.
 */
#include "app/TLevelCountProvider.h"

namespace {
const TLevelCountProvider sEmptyCatalogue;
const TLevelCountProvider* sProvider = nullptr;
}  // namespace

int32_t TLevelCountProvider::GetTotalLevelCount(int32_t mode) const
{
    return GetGlobalLevelIndex(GetStageCount(mode), 0, mode);
}

int32_t TLevelCountProvider::GetGlobalLevelIndex(int32_t stage, int32_t level, int32_t mode) const
{
    int32_t stages = GetStageCount(mode);
    int32_t index = 0;
    for (int32_t s = 0; s < stage && s < stages; ++s) index += GetLevelCount(s, mode);
    // With stages of 3 and 5 levels, stage 1 level 2 gives 5; stage 2 gives the total, 8, whatever
    // the level.
    return stage < stages ? index + level : index;
}

void SetLevelCountProvider(const TLevelCountProvider* provider)
{
    sProvider = provider;
}

const TLevelCountProvider& GetLevelCounts()
{
    return sProvider ? *sProvider : sEmptyCatalogue;
}
