// The game board: plays one picture level. It loads the level's picture into the paint model, fills
// the colour table, lays out its heads-up controls in the hosting room window, runs the countdown
// and the fill recharge, answers painting with sounds and tips, detects completion or time-out,
// judges the stars, records score, result and rewards in the profile and opens the level-complete
// window, whose answer replays the level, moves on or leaves. One board, made on first use.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/TBaseUserInfo.h"
#include "common/Color.h"
#include "gfx/DelayedDrawList.h"
#include "gfx/IncValue.h"
#include "gfx/TShadow.h"
#include "gfx/TimeCounter.h"
#include "puzzle/EffectGoListener.h"
#include "puzzle/TBoardScreens.h"
#include "puzzle/TColorsTableGrid.h"
#include "puzzle/TGameBase.h"
#include "puzzle/TGameBaseListener.h"
#include "puzzle/TMosaicStar.h"
#include "puzzle/TPaintByNumber.h"
#include "puzzle/TPaintByNumberOffsetTable.h"
#include "ui/TBaseSliderListener.h"
#include "ui/TFlyWindowListener.h"
#include "ui/TMyTutorialWindowListener.h"
#include "ui/TStandartRegenerateButtonListener.h"

class TBaseSlider;
class TLevelInfoMosaic;
class TMyButton;
class TMyImage;
class TMyWindow;
class TSimpleTextImage;
class TStandartRegenerateButton;
struct StageInfo_t;

class TBoardMahjong : public TGameBase,
                      public TStandartRegenerateButtonListener,
                      public TFlyWindowListener,
                      public ObjectsManagerListener,
                      public EffectGoListener,
                      public TBaseUserInfoListener,
                      public TMyTutorialWindowListener,
                      public IncValueListener,
                      public TColorTableListener,
                      public TBaseSliderListener,
                      public TPaintByNumberOffsetTableListener,
                      public TPaintByNumberListener {
public:
    // Board states.
    enum State : int32_t { kStateIdle = 2, kStateStarting = 1, kStatePlaying = 3, kStateCompleted = 8 };
    // Kinds of the board's message effects.
    enum EffectKind : int32_t { kEffectLevelComplete = 1, kEffectTimeOver = 2 };
    // Windows the board opens or looks for.
    static constexpr int32_t kRoomWindowId = 4;
    static constexpr int32_t kGameMenuId = 10;
    static constexpr int32_t kTimeOverBoxId = 313;
    static constexpr int32_t kLevelCompleteId = 314;
    static constexpr int32_t kHelpWindowId = 333;
    static constexpr int32_t kFillButtonId = 1;
    static constexpr int32_t kCellSize = 26;

    static TBoardMahjong* Instance();  // made on first use
    static TBoardMahjong* Existing() { return sInstance; }
    static void Destroy();

    ~TBoardMahjong() override;

    int32_t GetKind() const override { return 1; }
    void Activate() override;
    void Layout() override;
    void Deactivate() override;
    void Draw() override;
    void DrawOverlay() override;
    void Update(float dt) override;
    void OnMouseMove(MouseEvent_t* event) override;
    void OnMouseUp(MouseEvent_t* event) override;
    void OnMouseDown(MouseEvent_t* event) override;
    void OnMouseDrag(MouseEvent_t* event) override;
    void OnMouseWheel(MouseEvent_t* event) override;
    void OnDoubleClick(MouseEvent_t* event) override;
    void OnKeyUp(KeyEvent_t* event) override {}
    // True pauses; false resumes and drops the next press and release, the ones that ended the pause.
    void SetPaused(bool paused) override;
    void ForceComplete() override;

    // stage and level in the current game mode's list; -1 for the player's current one.
    virtual void StartLevel(int32_t stage, int32_t level);
    virtual void CheckPictureComplete(TPaintByNumber* model);
    virtual void CheckComplete(int32_t ignored);
    virtual void BeginPlay();
    virtual void OnLevelComplete(TPaintByNumber* model);
    virtual void RequestNextLevel();

    // Tip k of the board's table after d seconds, replacing one scheduled earlier and not yet due.
    void ScheduleTip(float delay, int32_t tip);
    void ShowFlyHint();
    // Painting and fills are taken only while the level is being played.
    bool IsPlaying() const;

    // Listeners.
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;
    void OnButtonRecharged(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;
    void OnFlyOutDone(TFlyWindow* window, int32_t id, int32_t result) override;
    void OnFlyWindowShow(TFlyWindow* window, int32_t id) override;
    void OnFlyWindowHide(TFlyWindow* window, int32_t id) override;
    void OnEffectGoFinished(EffectGo* effect) override;
    void OnEffectGoShown(EffectGo* effect) override;
    void OnPresetChanged() override;
    void OnTutorialHidden(const std::string& tipState) override;
    void OnIncValueFinished(IncValue_t* value) override;
    void OnColorSelected(int color) override;
    void OnColorCompleted(int color) override;
    void OnSliderChanging(int32_t sliderId, float value, TBaseSlider* slider) override;
    void OnSliderChanged(int32_t sliderId, float value, TBaseSlider* slider) override;
    void OnOffsetChanged(TPaintByNumberOffsetTable* table, float* fractions) override;
    void OnMistakes(TPaintByNumberItem* cell, int count) override {}
    void OnStrokeDone() override;
    void OnCellPainted(TPaintByNumberItem* cell) override;
    void OnAreaFilled() override;

    // Heads-up controls: children of the room window, which deletes them.
    TBaseSlider* mScaleSlider = nullptr;
    TBaseSlider* mFillColorSlider = nullptr;
    TMyButton* mRescaleButton = nullptr;
    TMyButton* mColorUpButton = nullptr;
    TMyButton* mColorDownButton = nullptr;
    TStandartRegenerateButton* mFillButton = nullptr;
    TMyButton* mMenuButton = nullptr;
    TSimpleTextImage* mGameTypeLabel = nullptr;
    TSimpleTextImage* mTimerLabel = nullptr;
    std::vector<TMyImage*> mErrorImages;
    TMyImage* mBackImage = nullptr;

    TPaintByNumberOffsetTable mNavigator;
    DelayedDrawList mEffects1;  // drawn in the order 1, 3, 2
    DelayedDrawList mEffects2;
    DelayedDrawList mEffects3;
    uint8_t mLevelDone = 0;  // the level's completion has been handled
    int32_t mPointerX = 0;
    int32_t mPointerY = 0;
    TPaintByNumber mPaint;
    int32_t mGameType = 0;  // the level's "laytype"
    int32_t mState = kStateIdle;
    TColorsTableGrid mColorTable;
    StageInfo_t* mStage = nullptr;
    int32_t mStageIndex = 0;
    int32_t mLevelIndex = 0;
    TLevelInfoMosaic* mLevel = nullptr;
    bool mCompleteWindowOpen = false;  // the level-complete window is up: the results are taken
    LevelResult_t mResult;
    float mTimeScale = 1.0f;
    float mTimeUsed = 0.0f;  // seconds played in this level
    uint8_t mTimeFrozen = 0;
    std::unique_ptr<TShadow> mShadow;  // dims the board behind its popups
    int32_t mStageStep = 1;            // NextStage at completion: 0 next stage, 1 same stage, 2 all done
    uint8_t mNoShuffle = 0;
    uint8_t mNoHint = 0;
    int32_t mHintCount = 0;  // nothing counts hints in this game
    TimeCounter_t mTimer;    // the level's countdown
    int32_t mIgnorePresses = 0;
    StarStats_t mStats;
    IncValue_t mTipTimer;
    int32_t mTipNumber = 0;  // the tip mTipTimer will show
    Color_t mBackColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The picture was already complete when the level opened: it completes again without awards.
    bool mReplayOfFinished = false;
    bool mTimedOut = false;  // the countdown ended this level

private:
    TBoardMahjong();
    TMyWindow* FindRoomWindow() const;
    void CreateControls(TMyWindow* room);
    void TakeResults();
    void UpdateTimerLabel();
    void UpdateScrollButtons();
    void ShowErrorIcons();
    void ApplyZoomToSlider();
    void ShowTip(int32_t tip);
    bool IsWindowOpen(int32_t id) const;
    void ReturnToMap(const char* why);
    void SaveProfile();

    static inline TBoardMahjong* sInstance = nullptr;
};
