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
#include "app/TUserInfo.h"
#include "common/Color.h"
#include "common/TSingleton.h"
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

// Which of the board's background pictures shows. The board has the one "imageback", so the reset
// a new game makes changes nothing that is seen.
struct BackImageSwitcher_t {
    int32_t mIndex = 0;
    void Reset() { mIndex = 0; }
};

class TBoardMahjong : public TGameBase,
                      public TSingleton<TBoardMahjong>,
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
    friend class TSingleton<TBoardMahjong>;

public:
    // Board states.
    enum State : int32_t { kStateIdle = 2, kStateStarting = 1, kStatePlaying = 3, kStateCompleted = 8 };
    // Kinds of the board's message effects.
    enum EffectKind : int32_t { kEffectLevelComplete = 1, kEffectTimeOver = 2 };
    // Windows the board opens or looks for.
    static constexpr int32_t kRoomWindowId = 4;
    static constexpr int32_t kTimeOverBoxId = 313;
    static constexpr int32_t kHelpWindowId = 333;
    static constexpr int32_t kFillButtonId = 1;
    static constexpr int32_t kCellSize = 26;
    // What a finished picture pays: its level value (nothing raises it from 0 while a picture is
    // played) bounded to the score range, at least the minimum unless its game type pays nothing.
    static int32_t FinishedPictureScore(int32_t levelValue, int32_t gameType);
    // The tips the tip timer can show.
    enum ScheduledTip : int32_t {
        kNoTip = 0,
        kTipNumberMoveToPaint = 1,
        kTipNumberChangeColor = 2,
        kTipNumberScaleFit = 3,
        kTipNumberArrowsToScroll = 4,
        kTipNumberRightMouse = 5,
        kTipNumberDoubleToFill = 6,
    };

    ~TBoardMahjong() override;

    int32_t GetKind() const override { return 1; }
    void Activate() override;
    void Layout() override;
    void Deactivate() override;
    void Prepare() override;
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

    // The tip after delay seconds, replacing one scheduled earlier and not yet due.
    void ScheduleTip(float delay, ScheduledTip tip);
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

    // What the board shows and where the level stands, for its hosts and the tests.
    TBaseSlider* GetScaleSlider() const { return mScaleSlider; }
    TBaseSlider* GetFillColorSlider() const { return mFillColorSlider; }
    TMyButton* GetRescaleButton() const { return mRescaleButton; }
    TMyButton* GetColorUpButton() const { return mColorUpButton; }
    TMyButton* GetColorDownButton() const { return mColorDownButton; }
    TStandartRegenerateButton* GetFillButton() const { return mFillButton; }
    TMyButton* GetMenuButton() const { return mMenuButton; }
    TSimpleTextImage* GetGameTypeLabel() const { return mGameTypeLabel; }
    TSimpleTextImage* GetTimerLabel() const { return mTimerLabel; }
    const std::vector<TMyImage*>& GetErrorImages() const { return mErrorImages; }
    TMyImage* GetBackImage() const { return mBackImage; }
    BackImageSwitcher_t& GetBackSwitcher() { return mBackSwitcher; }
    const DelayedDrawList& GetEffects3() const { return mEffects3; }
    TPaintByNumber& GetPaint() { return mPaint; }
    TColorsTableGrid& GetColorTable() { return mColorTable; }
    TimeCounter_t& GetTimer() { return mTimer; }  // the level's countdown
    const StarStats_t& GetStats() const { return mStats; }
    const LevelResult_t& GetResult() const { return mResult; }  // paid the moment the picture is complete
    int32_t GetState() const { return mState; }
    bool IsLevelDone() const { return mLevelDone != 0; }  // the level's completion has been handled
    bool IsCompleteWindowOpen() const { return mCompleteWindowOpen; }
    bool IsTimedOut() const { return mTimedOut; }  // the countdown ended this level
    int32_t GetStageIndex() const { return mStageIndex; }
    int32_t GetLevelIndex() const { return mLevelIndex; }
    float GetTimeUsed() const { return mTimeUsed; }           // seconds played in this level
    ScheduledTip GetTipNumber() const { return mTipNumber; }  // the tip the tip timer will show
    const Color_t& GetBackColor() const { return mBackColor; }

private:
    void DrawKept();  // all the board draws but its effects: the ground, picture, frame and table
    void DrawEffects();
    TBoardMahjong();
    TMyWindow* FindRoomWindow() const;
    void CreateControls(TMyWindow* room);
    void PlaceTables();
    void CreateFillButton(TMyWindow* room);
    void CreateButton(TMyButton*& field, const char* name, TMyWindow* room);
    void CreateSlider(TBaseSlider*& field, const char* name, TMyWindow* room);
    void CreateLabels(TMyWindow* room);
    void CreateErrorIcons(TMyWindow* room);
    void ChooseLevel(int32_t& stage, int32_t& level) const;
    bool LoadLevel(int32_t stage, int32_t level);
    void ResetColours();
    void ResetLevelState();
    void StartCountdown();
    void ScheduleFirstTips();
    void PayResults();
    void TakeResults();  // opens the level-complete window with the results paid before
    void FillResult();
    int32_t CountStars() const;
    void ShowEarlierResult(int32_t stars);
    bool AwardResult(int32_t stars);  // true when a new reward was gained
    void ClearForCompleteWindow();
    void AnswerGameMenu(int32_t result);
    void AnswerLevelComplete(int32_t result);
    void GoOn();
    void BackToFirstUnstarredLevel();
    void ShowShadow();
    void HideShadow();
    void UpdateTimerLabel();
    void UpdateScrollButtons();
    void ShowErrorIcons();
    void ApplyZoomToSlider();
    void ShowTip(ScheduledTip tip);
    bool IsWindowOpen(int32_t id) const;
    void ReturnToMap(const char* why);
    void SaveProfile();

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
    BackImageSwitcher_t mBackSwitcher;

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
    std::unique_ptr<TShadow> mShadow;                         // dims the board behind its popups
    TUserInfo::StageStep mStageStep = TUserInfo::kSameStage;  // NextStage at completion
    uint8_t mNoShuffle = 0;
    uint8_t mNoHint = 0;
    int32_t mHintCount = 0;  // nothing counts hints in this game
    TimeCounter_t mTimer;    // the level's countdown
    int32_t mIgnorePresses = 0;
    StarStats_t mStats;
    IncValue_t mTipTimer;
    ScheduledTip mTipNumber = kNoTip;  // the tip mTipTimer will show
    Color_t mBackColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The picture was already complete when the level opened: it completes again without awards.
    bool mReplayOfFinished = false;
    bool mNewReward = false;  // the paid results gained a reward: the level-complete window says so
    bool mTimedOut = false;   // the countdown ended this level
};
