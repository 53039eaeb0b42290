// "rewards.xml": the reward rules with their pictures, then judged against a few sets of statistics.
#include "FuzzSupport.h"
#include "puzzle/TReward.h"
#include "puzzle/TRewardConnector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    FuzzWrite("rewards.xml", data, size);
    LoadRewards("rewards.xml");
    for (int32_t value : {0, 7, 1000000}) {
        TRewardConnector stats;
        stats.mLastScore = stats.mTotalScore = stats.mNoShuffleLevels = stats.mNoHintLevels = value;
        stats.mPairs10 = stats.mRemovedColumns = stats.mStarredLevels = stats.mThreeStarLevels = value;
        std::vector<TReward*> found;
        CollectNewRewards(&stats, found);
    }
    FreeRewards();
    FuzzEndInput();
    return 0;
}
