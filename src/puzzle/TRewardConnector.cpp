/*
 * Writes and reads back six of the play counters as a fixed run of 32-bit integers, without tags
 * or a version.
 */
#include "puzzle/TRewardConnector.h"

#include "app/TBaseBuffer.h"

TRewardConnector gRewardStats;

void TRewardConnector::Save(TBaseBuffer* stream) const
{
    stream->WriteInt32(mTotalScore);
    stream->WriteInt32(mRemovedColumns);
    stream->WriteInt32(mStarredLevels);
    stream->WriteInt32(mNoShuffleLevels);
    stream->WriteInt32(mNoHintLevels);
    stream->WriteInt32(mThreeStarLevels);
}

// Keep the order the same as in Save. mLastScore and mPairs10 are not in the stream and keep their
// values.
void TRewardConnector::Load(TBaseBuffer* stream)
{
    mTotalScore = stream->ReadInt32();
    mRemovedColumns = stream->ReadInt32();
    mStarredLevels = stream->ReadInt32();
    mNoShuffleLevels = stream->ReadInt32();
    mNoHintLevels = stream->ReadInt32();
    mThreeStarLevels = stream->ReadInt32();
}
