// The play statistics that rewards are judged by. They live in memory for one run of the program and
// start from zero; the board updates them when a level starts and ends.
#pragma once
#include <cstdint>

class TBaseBuffer;

class TRewardConnector {
public:
    virtual ~TRewardConnector() = default;
    // Six int32, 24 bytes: total score, removed columns, starred, no-shuffle, no-hint and three-star
    // levels. Nothing stores the statistics with the profile.
    virtual void Save(TBaseBuffer* stream) const;
    virtual void Load(TBaseBuffer* stream);

    int32_t mLastScore = 0;        // score of the last finished level
    int32_t mTotalScore = 0;       // the current game mode's score total
    int32_t mNoShuffleLevels = 0;  // finished with the no-shuffle flag still set
    int32_t mNoHintLevels = 0;     // finished with the no-hint flag still set
    int32_t mPairs10 = 0;
    int32_t mRemovedColumns = 0;
    int32_t mStarredLevels = 0;    // earned a first star
    int32_t mThreeStarLevels = 0;  // earned three stars for the first time
};

extern TRewardConnector gRewardStats;
