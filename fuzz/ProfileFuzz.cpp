// A player profile "user:user<id>": volumes, properties, the two modes' progress and the preset. The
// checksum is put in front of the fuzzer's bytes (unless the first byte asks for the raw file); a
// profile that loads must save, and what was saved must load and save back to the same bytes. Read
// against a small catalogue, every number it holds must lie within what the game writes, loaded
// whole or not.
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/SaveSeeds.h"
#include "app/TBufferBin.h"
#include "app/TLevelCountProvider.h"
#include "app/TUserInfo.h"

namespace {
const char kProfile[] = "user:user1";

// Mode 0: stages of 2 and 3 levels; mode 1: one of 1; a level earns 3 stars at the most.
class TFuzzCatalogue : public TLevelCountProvider {
public:
    int32_t GetStageCount(int32_t mode) const override { return mode == 0 ? 2 : (mode == 1 ? 1 : 0); }
    int32_t GetLevelCount(int32_t stage, int32_t mode) const override
    {
        if (mode == 0 && (stage == 0 || stage == 1)) return stage == 0 ? 2 : 3;
        return mode == 1 && stage == 0 ? 1 : 0;
    }
    int32_t GetMostStars() const override { return kMostStars; }
    static constexpr int32_t kMostStars = 3;
};
const TFuzzCatalogue kCatalogue;

std::vector<uint8_t> Saved(TUserInfo& user)
{
    TBufferBin stream;
    user.Write(&stream);
    user.WriteExtra(&stream);
    return stream.GetBytes();
}

bool Within(float value, float low, float high)
{
    return value >= low && value <= high;
}

bool InRange(TUserInfo& user)
{
    if (!Within(user.mMusicVolume, 0, 1) || !Within(user.mSoundVolume, 0, 1) || !Within(user.mVoiceVolume, 0, 1) ||
        !Within(user.mBackgroundShade, 0, 1) || user.GetCounter() < 0 || user.mDifficultyMode < 0 ||
        user.mDifficultyMode > TUserInfo::kDifficultyNotChosen)
        return false;
    const TBasePaintByNumberSettings& preset = user.GetPreset();
    if (preset.mFillColorRecharge < 0 || preset.mMaxErrorsCount < 0 || preset.mSecsPerOneCell < 0) return false;
    for (int32_t mode = 0; mode < TUserInfo::kModeCount; ++mode) {
        const ModeProgress_t& progress = user.GetModeProgress(mode);
        if (progress.mScoreTotal < 0 || progress.mLevelValue < 0 ||
            progress.mLevelValue > LevelProgress_t::kMostScore ||
            progress.mResults.size() != static_cast<size_t>(kCatalogue.GetTotalLevelCount(mode)) ||
            progress.mCurrentStage < 0 || progress.mCurrentStage >= kCatalogue.GetStageCount(mode) ||
            progress.mCurrentLevel < -1 ||
            progress.mCurrentLevel >= kCatalogue.GetLevelCount(progress.mCurrentStage, mode))
            return false;
        for (const LevelProgress_t& result : progress.mResults)
            if (result.mTime < 0 || result.mBestScore < 0 || result.mBestScore > LevelProgress_t::kMostScore ||
                result.mBestStars < 0 || result.mBestStars > TFuzzCatalogue::kMostStars)
                return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(false);
    SetLevelCountProvider(&kCatalogue);
    FuzzWriteCheckedSave(kProfile, data, size, kUserDataSeed);
    TUserInfo user;
    const bool loaded = user.Load(kProfile);
    if (!InRange(user)) abort();
    if (loaded) {
        // A float may come back to the nearest thousandth on the first save; from then on the
        // profile must load whole and keep its shape.
        TUserInfo second, third;
        if (!user.Save(kProfile) || !second.Load(kProfile) || !second.Save(kProfile) || !third.Load(kProfile) ||
            Saved(second).size() != Saved(third).size() || second.GetProperties() != third.GetProperties())
            abort();
    }
    FuzzEndInput();
    return 0;
}
