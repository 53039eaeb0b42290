/*
 * Loads, saves and advances the player's profile, and owns the one current instance. The stored
 * form has no field names, so the read and write methods must handle the same fields in the same
 * order. Values that were read are brought into range, partly against the level catalogue from
 * GetLevelCounts. That catalogue also sizes the result lists and decides where a stage ends, so a
 * profile made before it is filled starts with empty lists.
 */
#include "app/TUserInfo.h"

#include <algorithm>
#include <limits>

#include "app/TAppShell.h"
#include "app/TBaseBuffer.h"
#include "app/TLevelCountProvider.h"

namespace {
TUserInfo* sUserInfo = nullptr;

// The flags are stored in the order 4, 5, 3, 1, 2.
const int kStoredFlagOrder[ModeProgress_t::kFlagCount] = {3, 4, 2, 0, 1};
// Three 32-bit values, 3 * 4 bytes: time, best score and best stars. It must follow any change to
// what WriteProgress stores per result.
const size_t kStoredResultBytes = 12;

// The results are in stage order, so the first stage's levels sit at the front and i serves as the
// index directly. A level without a result counts as not done: with 6 levels and 4 results, at
// most 4 are done.
int32_t CountDoneInFirstStage(const ModeProgress_t& progress, int32_t mode, int32_t& levels)
{
    const TLevelCountProvider& counts = GetLevelCounts();
    levels = counts.GetStageCount(mode) > 0 ? counts.GetLevelCount(0, mode) : 0;
    int32_t done = 0;
    for (int32_t i = 0; i < levels; ++i)
        if (static_cast<size_t>(i) < progress.mResults.size() && progress.mResults[i].mBestScore > 0) ++done;
    return done;
}
}  // namespace

void ModeProgress_t::Reset(int32_t mode)
{
    mCurrentStage = 0;
    mCurrentLevel = -1;
    mLevelValue = 0;
    mScoreTotal = 0;
    mReserved = 0;
    mFlags = {false, true, false, false, false};
    // A negative total would become a huge size_t, hence the floor of 0.
    mResults.assign(static_cast<size_t>(std::max(GetLevelCounts().GetTotalLevelCount(mode), 0)), LevelProgress_t());
}

bool ModeProgress_t::IsFirstStageDone(int32_t mode) const
{
    int32_t levels = 0;
    int32_t done = CountDoneInFirstStage(*this, mode, levels);
    return done == levels;
}

bool ModeProgress_t::HasMoreThanFourDone(int32_t mode) const
{
    int32_t levels = 0;
    return CountDoneInFirstStage(*this, mode, levels) > 4;
}

TUserInfo::TUserInfo()
{
    // The member defaults leave the result lists empty; this gives them their sizes.
    for (int32_t mode = 0; mode < kModeCount; ++mode) mModes[mode].Reset(mode);
}

void TUserInfo::Reset()
{
    TBaseUserInfo::Reset();
    mDifficultyMode = kDifficultyNotChosen;
    mCurrentMode = 0;
    mBackgroundShade = 1.0f;
    mReserved = 0;
    for (int32_t mode = 0; mode < kModeCount; ++mode) mModes[mode].Reset(mode);
}

void TUserInfo::ReadExtra(TBaseBuffer* stream)
{
    mDifficultyMode = stream->ReadByte();
    if (mDifficultyMode > kDifficultyNotChosen) {
        LogBadValue("difficulty mode", mDifficultyMode, kDifficultyNotChosen);
        mDifficultyMode = kDifficultyNotChosen;
    }
    mCurrentMode = stream->ReadByte();
    if (mCurrentMode >= kModeCount) {
        LogBadValue("current mode", mCurrentMode, 0);
        mCurrentMode = 0;
    }
    mReserved = stream->ReadInt32();
    mBackgroundShade = ReadUnitFloat(stream, "background shade", 1.0f);
    // A mode's block varies in length with its result count, so the blocks can only be read one
    // after the other, mode 0 first.
    for (int32_t mode = 0; mode < kModeCount; ++mode) ReadProgress(stream, mModes[mode], mode);
    mPreset->Load(stream);
    if (mPreset->BringWithinRange()) LogBadPreset();
}

void TUserInfo::WriteExtra(TBaseBuffer* stream) const
{
    stream->WriteByte(mDifficultyMode);
    stream->WriteByte(mCurrentMode);
    stream->WriteInt32(mReserved);
    stream->WriteFloat(mBackgroundShade);
    for (const ModeProgress_t& progress : mModes) WriteProgress(stream, progress);
    mPreset->Save(stream);
}

void TUserInfo::ReadProgress(TBaseBuffer* stream, ModeProgress_t& progress, int32_t mode)
{
    progress.mCurrentStage = stream->ReadInt32();
    progress.mCurrentLevel = stream->ReadInt32();
    progress.mLevelValue = stream->ReadInt32();
    // A score out of range is dropped, not clamped: 120000 becomes 0 here, while a best score of
    // 120000 becomes 99999 in BoundResults.
    if (progress.mLevelValue < 0 || progress.mLevelValue > LevelProgress_t::kMostScore) {
        LogBadValue(mode == 0 ? "mode 0 level score" : "mode 1 level score", progress.mLevelValue, 0);
        progress.mLevelValue = 0;
    }
    progress.mScoreTotal = std::max(stream->ReadInt32(), 0);
    progress.mReserved = stream->ReadInt32();
    // The first stored flag goes to mFlags[3] and the last to mFlags[1]; WriteProgress walks the
    // same table.
    for (int index : kStoredFlagOrder) progress.mFlags[index] = stream->ReadBool();
    // The count comes from the stream and sizes the list, so it is bounded before anything is
    // allocated.
    uint32_t count = BoundCount(stream, stream->ReadInt32(), kStoredResultBytes, "result count");
    progress.mResults.assign(count, LevelProgress_t());
    // All the stored results are read, even those the catalogue has no level for, so that the
    // stream stands at the next field afterwards.
    for (LevelProgress_t& result : progress.mResults) {
        result.mTime = stream->ReadInt32();
        result.mBestScore = stream->ReadInt32();
        result.mBestStars = stream->ReadInt32();
    }
    if (const size_t brought = BoundResults(progress.mResults)) LogBadResults(mode == 0 ? "mode 0" : "mode 1", brought);

    // Without a catalogue for the mode nothing can be checked; the stored values are kept, so a
    // missing "stages.xml" never costs the player progress.
    const TLevelCountProvider& counts = GetLevelCounts();
    int32_t stages = counts.GetStageCount(mode);
    if (stages <= 0) return;
    // Results are matched to levels by position. With 10 stored, a catalogue of 12 levels adds two
    // empty ones at the end, and one of 8 drops the last two.
    progress.mResults.resize(static_cast<size_t>(std::max(counts.GetTotalLevelCount(mode), 0)));
    if (progress.mCurrentStage < 0 || progress.mCurrentStage >= stages) {
        LogBadValue(mode == 0 ? "mode 0 stage" : "mode 1 stage", progress.mCurrentStage, 0);
        progress.mCurrentStage = 0;
    }
    // The stage must be corrected first, as it selects the level count. In a stage of 5 levels, -1
    // to 4 are kept and 5 becomes -1.
    int32_t levels = counts.GetLevelCount(progress.mCurrentStage, mode);
    if (progress.mCurrentLevel < -1 || progress.mCurrentLevel >= levels) {
        LogBadValue(mode == 0 ? "mode 0 level" : "mode 1 level", progress.mCurrentLevel, -1);
        progress.mCurrentLevel = -1;
    }
}

size_t TUserInfo::BoundResults(std::vector<LevelProgress_t>& results)
{
    const int32_t mostStars = std::max(GetLevelCounts().GetMostStars(), 0);
    size_t brought = 0;
    for (LevelProgress_t& result : results) {
        // The copy lets a result count once, however many of its fields were changed.
        const LevelProgress_t read = result;
        result.mTime = std::max(result.mTime, 0);
        result.mBestScore = std::clamp(result.mBestScore, 0, LevelProgress_t::kMostScore);
        result.mBestStars = std::clamp(result.mBestStars, 0, mostStars);
        if (result.mTime != read.mTime || result.mBestScore != read.mBestScore || result.mBestStars != read.mBestStars)
            ++brought;
    }
    return brought;
}

void TUserInfo::WriteProgress(TBaseBuffer* stream, const ModeProgress_t& progress)
{
    stream->WriteInt32(progress.mCurrentStage);
    stream->WriteInt32(progress.mCurrentLevel);
    stream->WriteInt32(progress.mLevelValue);
    stream->WriteInt32(progress.mScoreTotal);
    stream->WriteInt32(progress.mReserved);
    for (int index : kStoredFlagOrder) stream->WriteBool(progress.mFlags[index]);
    stream->WriteInt32(static_cast<int32_t>(progress.mResults.size()));
    for (const LevelProgress_t& result : progress.mResults) {
        stream->WriteInt32(result.mTime);
        stream->WriteInt32(result.mBestScore);
        stream->WriteInt32(result.mBestStars);
    }
}

TUserInfo::StageStep TUserInfo::NextStage()
{
    ModeProgress_t& progress = GetCurrentModeProgress();
    const TLevelCountProvider& counts = GetLevelCounts();
    int32_t levels = counts.GetLevelCount(progress.mCurrentStage, mCurrentMode);
    // Of 5 levels, only level 4 ends the stage. A stage with 0 levels ends at once while the level
    // is -1, since 0 - 1 is -1 too.
    if (progress.mCurrentLevel != levels - 1) return kSameStage;
    progress.mCurrentLevel = -1;
    if (progress.mCurrentStage + 1 < counts.GetStageCount(mCurrentMode)) {
        ++progress.mCurrentStage;
        return kNextStage;
    }
    progress.mCurrentStage = 0;
    return kAllStagesDone;
}

void TUserInfo::AddScore(int32_t amount)
{
    ModeProgress_t& progress = GetCurrentModeProgress();
    // Summed in 64 bits so that it cannot overflow before the clamp: 2147483000 + 1000 stops at
    // 2147483647, and 50 - 80 gives 0.
    int64_t sum = static_cast<int64_t>(progress.mScoreTotal) + amount;
    progress.mScoreTotal = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    if (gAppShell) gAppShell->OnScoreTotalChanged(progress.mScoreTotal);
}

TUserInfo* GetUserInfo()
{
    if (!sUserInfo) sUserInfo = new TUserInfo();
    return sUserInfo;
}

void DestroyUserInfo()
{
    // Pointers and references into the old profile dangle from here on, and the next GetUserInfo
    // makes a new one with the defaults.
    delete sUserInfo;
    sUserInfo = nullptr;
}

void InstallUserInfo(std::unique_ptr<TUserInfo> profile)
{
    // Without this check, installing the current profile would delete it and then keep a pointer
    // to it.
    if (profile.get() == sUserInfo) {
        profile.release();  // already current: it stays, owned here
        return;
    }
    // A null profile just removes the current one.
    DestroyUserInfo();
    sUserInfo = profile.release();
}

// The reference points into the current profile, so fetch it again after InstallUserInfo or
// DestroyUserInfo, and after a change of mode.
ModeProgress_t& GetCurrentModeProgress()
{
    return GetUserInfo()->GetCurrentModeProgress();
}
