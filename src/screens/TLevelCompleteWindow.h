// The level-complete popup ("ui/levelcomplete.xml"), opened by the board when a picture is finished.
// It flies in with the finished picture in a frame that suits the level's preview type, then shows
// the stars the player gained one after another, each with two ring bursts and a chime. Its buttons
// close it with their id, which the board answers: 1 replays, 2 leaves to the main menu, 3 goes on.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/DelayedDrawList.h"
#include "gfx/ParticleSystem.h"
#include "gfx/StaticImage.h"
#include "puzzle/TBoardScreens.h"
#include "ui/TFlyWindow.h"

class TLevelInfoMosaic;
class TMyButton;
class TMyImage;
struct StarStats_t;

class TLevelCompleteWindow : public TFlyWindow, public ParticleSystemListener {
public:
    static constexpr int32_t kWindowId = LevelCompleteIds::kWindowId;
    using ButtonId = LevelCompleteIds::ButtonId;
    using enum LevelCompleteIds::ButtonId;
    enum State : int32_t { kStateIdle = 0, kStateStars = 2, kStateStarsDone = 3, kStateFlyingIn = 4 };
    static constexpr float kStarPause = 0.5f;  // seconds between two stars

    // The board's result, its level record and statistics are read here and not kept.
    TLevelCompleteWindow(const LevelResult_t* result, const TLevelInfoMosaic* level, const StarStats_t* stats,
                         TFlyWindowListener* listener);
    ~TLevelCompleteWindow() override;

    bool Update(float dt) override;
    void DrawSelf() override;
    void DrawOverlay() override {}
    void OnFlyInDone(TFlyWindow* window, int32_t id) override;
    void OnFlyOutStart(TFlyWindow* window, int32_t id) override;

    // The board disables "next" when the progress has wrapped round after the last stage.
    void SetNextLevelDisabled(bool disabled);

    int32_t GetState() const { return mState; }
    const LevelResult_t& GetResult() const { return mResult; }
    const std::vector<std::unique_ptr<StaticImage>>& GetStars() const { return mStars; }
    const std::vector<std::unique_ptr<StaticImage>>& GetStarShapes() const { return mStarShapes; }
    const DelayedDrawList& GetBursts() const { return mBursts; }
    TMyImage* GetPictureChild() const { return mPicture; }

    bool mNewReward = false;  // set by the board; this window shows no reward

private:
    void SetupPreview();
    // One shape and one star per star the level can give, on the row of the layout record "stars".
    void CreateStars(const TLevelInfoMosaic* level);
    void StartStarBursts(int32_t star);

    int32_t mState = kStateFlyingIn;
    LevelResult_t mResult;
    TMyWindow* mScore = nullptr;  // children; null when the layout lacks them
    TMyButton* mNextLevel = nullptr;
    TMyButton* mMainMenu = nullptr;
    TMyButton* mRepeat = nullptr;
    TMyImage* mPicture = nullptr;
    int32_t mStarIndex = 0;
    float mStarTimer = 0.0f;
    float mStarPause = kStarPause;
    std::vector<std::unique_ptr<StaticImage>> mStarShapes;  // centred, relative to the window
    std::vector<std::unique_ptr<StaticImage>> mStars;
    DelayedDrawList mBursts;  // owns the ring bursts
    StaticImage mScreenshot;  // shared into the picture child
};
