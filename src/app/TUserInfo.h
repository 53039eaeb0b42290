// The current player's profile: the engine's part, the chosen difficulty with the player's preset,
// the game mode being played, and for each of the two game modes the position in its stage list,
// the score total, progress flags and one result per level.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/TBasePaintByNumberSettings.h"
#include "app/TBaseUserInfo.h"

// The result of one level.
struct LevelProgress_t {
    static constexpr int32_t kMostScore = 99999;  // what one finished picture can score at the most

    int32_t mUnsaved = 0;    // not in the file: 0 after loading
    int32_t mTime = 0;       // seconds
    int32_t mBestScore = 0;  // 0 until the level has been completed
    int32_t mBestStars = 0;
};

// The progress in one game mode.
struct ModeProgress_t {
    static constexpr int kFlagCount = 5;
    static constexpr int kFlagLevelInProgress = 1;  // the second flag
    static constexpr int kFlagModeStarted = 3;      // the fourth: set when a level first shows its tips

    // Sizes the results to the levels of the mode's stage list.
    void Reset(int32_t mode);
    // Every level of the mode's first stage has a best score (true for a stage without levels).
    bool IsFirstStageDone(int32_t mode) const;
    // More than four levels of the mode's first stage have a best score.
    bool HasMoreThanFourDone(int32_t mode) const;

    int32_t mCurrentStage = 0;
    int32_t mCurrentLevel = -1;  // within the stage; -1 for none
    int32_t mLevelValue = 0;     // the level score: 0 when a level starts
    int32_t mScoreTotal = 0;     // never below 0
    int32_t mReserved = 0;
    std::array<bool, kFlagCount> mFlags = {false, true, false, false, false};
    // One per level of the mode, in stage order then level order. A profile saved for another
    // catalogue may hold a different number: check an index against the list.
    std::vector<LevelProgress_t> mResults;
};

class TUserInfo : public TBaseUserInfo {
public:
    static constexpr int32_t kModeCount = 2;
    static constexpr int32_t kDifficultyNotChosen = 4;  // 0 casual, 1 normal, 2 expert, 3 custom

    TUserInfo();

    void Reset() override;  // the preset is kept
    void ReadExtra(TBaseBuffer* stream) override;
    void WriteExtra(TBaseBuffer* stream) const override;

    // Where the end of a level leaves the player.
    enum StageStep : int32_t {
        kNextStage = 0,      // moved on to the next stage
        kSameStage = 1,      // the current stage has further levels: nothing changes
        kAllStagesDone = 2,  // after the last stage, back at stage 0
    };
    StageStep NextStage();
    // Adds to the current mode's score total, which never goes below 0.
    void AddScore(int32_t amount);

    ModeProgress_t& GetModeProgress(int32_t mode) { return mModes[ClampMode(mode)]; }
    ModeProgress_t& GetCurrentModeProgress() { return GetModeProgress(mCurrentMode); }
    int32_t GetCurrentMode() const { return mCurrentMode; }
    void SetCurrentMode(int32_t mode) { mCurrentMode = ClampMode(mode); }
    TBasePaintByNumberSettings& GetPreset() { return *mPreset; }

    int32_t mDifficultyMode = kDifficultyNotChosen;
    float mBackgroundShade = 1.0f;  // the board's background slider, restored when a level starts
    int32_t mReserved = 0;

private:
    static int32_t ClampMode(int32_t mode) { return mode == 1 ? 1 : 0; }
    void ReadProgress(TBaseBuffer* stream, ModeProgress_t& progress, int32_t mode);
    // Results only the game wrote: no negative time, no score past one picture's, no more stars
    // than a level can earn (when the catalogue says how many). Answers how many were brought in.
    static size_t BoundResults(std::vector<LevelProgress_t>& results);
    static void WriteProgress(TBaseBuffer* stream, const ModeProgress_t& progress);

    std::array<ModeProgress_t, kModeCount> mModes;
    int32_t mCurrentMode = 0;
    std::unique_ptr<TBasePaintByNumberSettings> mPreset = std::make_unique<TBasePaintByNumberSettings>();
};

// The one profile, made with the defaults on first use.
TUserInfo* GetUserInfo();
void DestroyUserInfo();
// Makes the profile the current one (a variant of the profile, say) and deletes the one it replaces.
void InstallUserInfo(std::unique_ptr<TUserInfo> profile);
ModeProgress_t& GetCurrentModeProgress();
