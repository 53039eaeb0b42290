/*
 * Runs one paint-by-number level from layout to reward and passes input between the picture, the
 * colour table, the navigator and the controls. Layout creates the controls and calls StartLevel,
 * which loads the picture, resets the counters and begins play. Update then drives the clock, the
 * effects and the tips. A finished picture is paid at once in OnLevelComplete, but its window
 * opens only after the message effect has ended. The windows answer through OnFlyOutDone, which
 * restarts the level or leaves the board.
 */
#include "puzzle/TBoardMahjong.h"

#include <algorithm>
#include <cmath>

#include "app/AppGlobals.h"
#include "app/Constants.h"
#include "app/File.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "gfx/DrawState.h"
#include "gfx/TGameCursors.h"
#include "media/TSoundManager.h"
#include "puzzle/EffectGo.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TLevelInfoMosaic.h"
#include "puzzle/TReward.h"
#include "puzzle/TRewardConnector.h"
#include "puzzle/TTilesetRegistry.h"
#include "puzzle/TVorlinHintText.h"
#include "ui/TBaseSlider.h"
#include "ui/TMessageBoxOkWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyImage.h"
#include "ui/TMyTutorialWindow.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextImage.h"
#include "ui/TStandartRegenerateButton.h"
#include "ui/layout/TUIBaseSlider.h"
#include "ui/layout/TUIInfoHolder.h"
#include "ui/layout/TUIMyButton.h"
#include "ui/layout/TUIMyImage.h"
#include "ui/layout/TUIText.h"

namespace {
// The tips the tip timer can show, by their ScheduledTip (kNoTip shows none).
const char* const kScheduledTips[] = {nullptr,         kTipMoveToPaint,       kTipChangeColor,
                                      kTipScaleFit,    kTipUseArrowsToScroll, kTipUseRightMouse,
                                      kTipDoubleToFill};

constexpr float kMessageShowTime = 0.5f;
constexpr float kMessageFadeTime = 1.5f;
constexpr float kShadowAlpha = 0.6f;
constexpr int32_t kFlyHintHeight = 124;
constexpr float kFlyHintDelay = 1.5f;
constexpr int32_t kMaxScore = LevelProgress_t::kMostScore;
constexpr int32_t kMinScore = 100;
constexpr int32_t kNoScoreGameType = 21;

// Turns the level's layout type into the text key for the label. Types 1, 10, 11 and 14 share one
// key, and a type without a case, such as 3, takes the default.
const char* GameTypeKey(int32_t layType)
{
    switch (layType) {
    case 0:
        return "GameOneColor";
    case 1:
    case 10:
    case 11:
    case 14:
        return "GameThreeColor";
    case 2:
        return "GameShapes";
    case 5:
        return "GameRome";
    case 6:
        return "GameLabyrinth";
    case 7:
        return "GameQuorvale";
    case 8:
        return "GameMixColors";
    case 13:
        return "GameLego";
    default:
        return "";
    }
}

// Looked up on each call, so code that reads it at the moment of use sees a changed preset. The
// fill button's recharge time and the error icons hold copies, which OnPresetChanged refreshes.
TBasePaintByNumberSettings& Preset()
{
    return GetUserInfo()->GetPreset();
}

// The flag belongs to the profile's progress for the current mode, not to the board, so it changes
// with the mode and is not reset by creating a new board.
bool IsLevelInProgress()
{
    return GetCurrentModeProgress().mFlags[ModeProgress_t::kFlagLevelInProgress];
}

void SetLevelInProgress(bool inProgress)
{
    GetCurrentModeProgress().mFlags[ModeProgress_t::kFlagLevelInProgress] = inProgress;
}

// The left and top edges count as inside, the right and bottom ones as outside: left 10 with width
// 5 takes x from 10 to 14. A width or height of zero holds no point.
bool InsideRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height)
{
    return x >= left && x < left + width && y >= top && y < top + height;
}
}  // namespace

TBoardMahjong::TBoardMahjong()
{
    // The board adds effects with new and keeps no pointer to them, so the lists are made their
    // owners.
    mEffects1.mOwns = mEffects2.mOwns = mEffects3.mOwns = true;
    mEffects2.mListener = this;
}

TBoardMahjong::~TBoardMahjong()
{
    // Nobody may call back into a board that is gone. The profile let go of it at the deactivation,
    // and may itself be gone by now: it is not asked for here.
    if (TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing())
        if (tutorial->mTutorialListener == this) tutorial->mTutorialListener = nullptr;
    // These parts are members and are destroyed after this body has run, so their links back are
    // cut first. A callback during their destruction would reach a board already half gone.
    mPaint.mListener = nullptr;
    mColorTable.mListener = nullptr;
    mNavigator.mListener = nullptr;
    Forget(this);
}

TMyWindow* TBoardMahjong::FindRoomWindow() const
{
    TMyWindowManager* manager = TMyWindowManager::Existing();
    if (!manager) return nullptr;
    // The room being shown is the top screen; an older one below it may still carry the id.
    const std::vector<TMyWindow*>& screens = manager->GetScreens();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if (*it && (*it)->mId == kRoomWindowId) return *it;
    // Reached when no screen in the list carries the id. The result can still be null, so callers
    // test it.
    return manager->FindWindowById(kRoomWindowId);
}

bool TBoardMahjong::IsWindowOpen(int32_t id) const
{
    TMyWindowManager* manager = TMyWindowManager::Existing();
    return manager && manager->FindWindowById(id) != nullptr;
}

void TBoardMahjong::SaveProfile()
{
    if (gSettings) gSettings->Save();
}

void TBoardMahjong::ReturnToMap(const char* why)
{
    TLog::Instance()->Write("the board cannot play stage %d level %d (%s): back to the map", mStageIndex, mLevelIndex,
                            why);
    // Set before the map is shown, so that input and the clock in Update leave a board without a
    // playable level alone. Callers must stop starting the level after this call.
    mState = kStateIdle;
    if (TBoardScreens* screens = GetBoardScreens())
        screens->ShowMap();
    else
        TLog::Instance()->Write("the board has no screens to return to");
}

// ---------------------------------------------------------------------------------------------
// Attaching, laying out and starting a level.

void TBoardMahjong::Activate()
{
    TGameBase::Activate();
    TSoundManager* sound = GetSoundManager();
    sound->StopAllMusic();
    const ModeProgress_t& progress = GetCurrentModeProgress();
    // The comparison with 0 also takes in negative values, which ChooseLevel treats as no level
    // chosen yet. Such a profile and one standing on stage 0, level 0 both count as the first
    // level.
    const bool firstLevel = progress.mCurrentStage <= 0 && progress.mCurrentLevel <= 0;
    sound->PlayMusicList("music1", !firstLevel);
    LoadFrameTextures();
    TMyTutorialWindow::SetTutorialListener(this);
}

void TBoardMahjong::Deactivate()
{
    if (TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing()) tutorial->mTutorialListener = nullptr;
    // A detached board has no controls to change; the next layout listens again.
    if (GetUserInfo()->GetListener() == this) GetUserInfo()->SetListener(nullptr);
    if (TSoundManager* sound = GetExistingSoundManager()) sound->StopAllMusic();
    if (TMyWindowManager* manager = TMyWindowManager::Existing()) {
        // The manager hands back the window it closed, and it is deleted here.
        if (manager->FindWindowById(kHelpWindowId)) delete manager->CloseWindowById(kHelpWindowId);
    }
    if (TMyWindow* room = FindRoomWindow()) room->ClearChildren(true, false);
    // The controls were children of the room that has just been cleared, so the pointers to them
    // must go too. The creating methods skip a control whose pointer is set, so one left behind
    // would also keep the next layout from making a new control.
    mScaleSlider = mFillColorSlider = nullptr;
    mRescaleButton = mColorUpButton = mColorDownButton = mMenuButton = nullptr;
    mFillButton = nullptr;
    mGameTypeLabel = mTimerLabel = nullptr;
    mBackImage = nullptr;
    mErrorImages.clear();
}

// Can be called again for the same room: a control that exists is kept, while the tables are
// placed anew. A layout record that is missing or of another type leaves its pointer null, which
// is why the rest of the board tests each control before using it.
void TBoardMahjong::CreateControls(TMyWindow* room)
{
    if (!mBackImage)
        if (auto* record = dynamic_cast<TUIMyImage*>(gInterfaceInfoHolder.FindInfo("imageback"))) {
            mBackImage = CreateMyImage(record, room);
            mBackImage->mMouseEnabled = false;
            mBackImage->mAutoDraw = false;  // drawn by the board, between the picture and the colour table
        }
    PlaceTables();
    CreateFillButton(room);
    CreateButton(mMenuButton, "menubtn", room);
    CreateButton(mRescaleButton, "rescalebtn", room);
    CreateButton(mColorUpButton, "colorupbtn", room);
    CreateButton(mColorDownButton, "colordownbtn", room);
    CreateSlider(mScaleSlider, "scalesld", room);
    CreateSlider(mFillColorSlider, "fillcolorsld", room);
    CreateLabels(room);
    CreateErrorIcons(room);
}

void TBoardMahjong::PlaceTables()
{
    if (TUIBaseBox* box = gInterfaceInfoHolder.FindInfo("colortable")) {
        mColorTable.SetPosition(static_cast<float>(box->mX), static_cast<float>(box->mY));
        mColorTable.SetWidth(box->mW);
        mColorTable.SetHeight(box->mH);
        // The alignment fields of this record are not used as alignment: their values go to the
        // colour table as the offsets of its back.
        mColorTable.mBackOffsetX = box->mHAlign;
        mColorTable.mBackOffsetY = box->mVAlign;
    }
    if (TUIBaseBox* box = gInterfaceInfoHolder.FindInfo("offsettable"))
        mNavigator.SetPosition(static_cast<float>(box->mX), static_cast<float>(box->mY));
}

// Does the work of CreateButton by hand, because this button is of the recharging type and needs
// its own id and a full charge at the start.
void TBoardMahjong::CreateFillButton(TMyWindow* room)
{
    if (mFillButton) return;
    auto* record = dynamic_cast<TUIMyButton*>(gInterfaceInfoHolder.FindInfo("fillrechargebtn"));
    if (!record) return;
    mFillButton = new TStandartRegenerateButton(room);
    mFillButton->ApplyInfo(record);
    mFillButton->mId = kFillButtonId;
    mFillButton->SetCharged();
    mFillButton->mButtonListener = this;
}

// The pointer is passed by reference, so one routine can both test whether the control exists and
// store the new one. The board becomes its listener, and OnButtonClick later tells the buttons
// apart by comparing these pointers.
void TBoardMahjong::CreateButton(TMyButton*& field, const char* name, TMyWindow* room)
{
    if (field) return;
    auto* record = dynamic_cast<TUIMyButton*>(gInterfaceInfoHolder.FindInfo(name));
    if (!record) return;
    field = CreateMyButton(record, room);
    field->mButtonListener = this;
    field->mVisible = true;
}

void TBoardMahjong::CreateSlider(TBaseSlider*& field, const char* name, TMyWindow* room)
{
    if (field) return;
    auto* record = dynamic_cast<TUIBaseSlider*>(gInterfaceInfoHolder.FindInfo(name));
    if (!record) return;
    field = CreateBaseSlider(record, room);
    field->mSliderListener = this;
    field->mVisible = true;
}

void TBoardMahjong::CreateLabels(TMyWindow* room)
{
    if (!mGameTypeLabel)
        if (auto* record = dynamic_cast<TUIImageText*>(gInterfaceInfoHolder.FindInfo("GameTypeLbl")))
            mGameTypeLabel = CreateSimpleTextImage(record, room);
    if (!mTimerLabel)
        if (auto* record = dynamic_cast<TUIImageText*>(gInterfaceInfoHolder.FindInfo("TimerValueLbl"))) {
            mTimerLabel = CreateSimpleTextImage(record, room);
            mTimerLabel->ClearTextKey();
        }
}

void TBoardMahjong::CreateErrorIcons(TMyWindow* room)
{
    if (!mErrorImages.empty()) return;
    // The records are numbered from 1 without a gap, since the first missing number ends the
    // search. With records 1, 2 and 4 in the layout, two icons are made.
    for (int n = 1;; ++n) {
        auto* record = dynamic_cast<TUIMyImage*>(gInterfaceInfoHolder.FindInfo(FormatString("imageerror%d", n)));
        if (!record) break;
        mErrorImages.push_back(CreateMyImage(record, room));
    }
    // The icons stay hidden until ShowErrorIcons knows how many mistakes the level allows.
    for (TMyImage* icon : mErrorImages) icon->mVisible = false;
}

void TBoardMahjong::Layout()
{
    GetUserInfo()->SetListener(this);
    TMyWindow* room = FindRoomWindow();
    if (room)
        CreateControls(room);
    else
        TLog::Instance()->Write("the board found no room window (id %d) for its controls", kRoomWindowId);
    // The two -1 values ask ChooseLevel for the level in the profile. The controls are created
    // before this call because starting a level sets the sliders, labels, icons and button states.
    StartLevel(-1, -1);
    if (mFillButton) {
        mFillButton->mRechargeTime = static_cast<float>(Preset().mFillColorRecharge);
        TLog::Instance()->Write("hint regeneration time %f", static_cast<double>(mFillButton->mRechargeTime));
    }
    if (mFillColorSlider) {
        mFillColorSlider->SetValue(GetUserInfo()->mBackgroundShade);
        // The handler is called directly so that the stored shade reaches mBackColor without
        // relying on SetValue to report the change.
        OnSliderChanging(mFillColorSlider->mId, mFillColorSlider->GetValue(), mFillColorSlider);
    }
}

void TBoardMahjong::StartLevel(int32_t stage, int32_t level)
{
    if (TGameCursors* cursors = TGameCursors::Existing()) cursors->SelectDefault();
    // Input handlers and the clock act only in the playing state, which BeginPlay sets once
    // everything is loaded and reset.
    mState = kStateStarting;
    mPauseCount = 0;
    // The presses a pause's end left to ignore belong to the level it paused: one over a popup
    // (the level-complete window) never reaches the board to use them up.
    mIgnorePresses = 0;
    ChooseLevel(stage, level);
    // On failure LoadLevel has already set the idle state and asked for the map. Going on would
    // let BeginPlay set the playing state again and mark the level as in progress.
    if (!LoadLevel(stage, level)) return;
    ResetColours();
    ResetLevelState();
    // AwardResult makes the score from this value, so it starts at zero on each try and a repeated
    // level does not build on the last one.
    GetUserInfo()->GetCurrentModeProgress().mLevelValue = 0;
    BeginPlay();
}

void TBoardMahjong::ChooseLevel(int32_t& stage, int32_t& level) const
{
    // A single -1 is enough to have both arguments replaced. With the profile at stage 1, level 3,
    // the pairs (-1, -1) and (0, -1) both become (1, 3), while (0, 2) is kept.
    if (stage != -1 && level != -1) return;
    const ModeProgress_t& progress = GetUserInfo()->GetCurrentModeProgress();
    stage = progress.mCurrentStage;
    level = progress.mCurrentLevel;
    // After the last level of a stage the profile already points past it: the level played
    // before is the one to play again. A player who has played none starts at the first.
    if (level < 0 && mLevel) {
        stage = mStageIndex;
        level = mLevelIndex;
    } else if (level < 0) {
        level = 0;
    }
}

// False when the level cannot be played; the board has then gone back to the map.
bool TBoardMahjong::LoadLevel(int32_t stage, int32_t level)
{
    const int32_t mode = GetUserInfo()->GetCurrentMode();
    // Stored before the level is checked, so that the log line in ReturnToMap names the level that
    // was refused.
    mStageIndex = stage;
    mLevelIndex = level;
    mStage = GetStage(stage, mode);
    mLevel = TLevelCatalogue::Instance()->GetMosaicLevel(stage, level, mode);
    if (!mStage || !mLevel) {
        // Cleared also when just the stage is missing, because ChooseLevel takes a non-null level
        // as the sign that the stored indices name a level to play again.
        mLevel = nullptr;
        ReturnToMap("no such picture level");
        return false;
    }
    if (TSoundManager* sound = GetExistingSoundManager())
        if (SharedPtr<TSoundPlayList> list = sound->FindSoundList(mStage->mSoundList)) list->OpenStreams();

    mGameType = mLevel->mLayType;
    mPaint.mListener = this;
    UnloadTilesetTextures();  // the previous level's set, so only the set in use holds textures
    SelectTilesetByName(mLevel->mTileset);
    // A layout without this record leaves the picture's view rectangle as it was.
    if (TUIBaseBox* view = gInterfaceInfoHolder.FindInfo("paintview"))
        mPaint.mViewRect = Rect_t{view->mX, view->mY, view->mW, view->mH};
    const std::string folder = gSettings ? gSettings->GetCurrentUserIdText() : std::string();
    if (!mPaint.Load(kCellSize, "textures/" + mLevel->mFileName, folder)) {
        ReturnToMap("the picture did not load");
        return false;
    }
    return true;
}

// Needs the loaded picture, since the palette, the finished colours and the zoom bounds are all
// read from it.
void TBoardMahjong::ResetColours()
{
    mColorTable.SetColors(mPaint.mPalette, mPaint.mColorCount);
    mColorTable.mListener = this;
    mColorTable.SelectItem(0);
    // The picture is told directly as well, so both sides start on colour 0 without waiting for
    // the table to report the selection.
    mPaint.SelectColor(0);
    // A picture can come back with earlier painting in it, so the finished colours are worked out
    // before they are handed to the table.
    mPaint.UpdateCompletedColors();
    mColorTable.SetCompleted(mPaint.mCompletedColors);

    mNavigator.mListener = this;
    mNavigator.Reset();
    ApplyZoomToSlider();
}

void TBoardMahjong::ResetLevelState()
{
    mEffects1.Clear();
    mEffects2.Clear();
    mEffects3.Clear();

    // The time limit grows with the picture: 20 rows, 30 columns and 0.5 seconds a cell give 300
    // seconds. A product of zero makes StartCountdown leave the clock stopped.
    const float limit =
        static_cast<float>(mPaint.GetRows()) * (static_cast<float>(mPaint.GetColumns()) * Preset().mSecsPerOneCell);
    mHintCount = 0;
    mStats.mHints = mHintCount;
    // Taken from the loaded picture instead of being set to zero, so mistakes it already carries
    // stay in the count.
    mStats.mMistakes = mPaint.mMistakes;
    mStats.mTimeLimit = limit;
    mStats.mTimeUsed = 0.0f;

    for (TMyImage* icon : mErrorImages) icon->mVisible = false;
    if (mGameTypeLabel) mGameTypeLabel->ClearTextKey();
    mLevelDone = 0;
    mTimeUsed = 0.0f;
    mTimeFrozen = 0;
    mCompleteWindowOpen = false;
    mReplayOfFinished = false;
    mNewReward = false;
    mTimedOut = false;
    mNoShuffle = mNoHint = 1;
}

void TBoardMahjong::BeginPlay()
{
    if (mGameTypeLabel) {
        mGameTypeLabel->mVisible = false;
        mGameTypeLabel->SetTextKey(GameTypeKey(mGameType));
    }
    ModeProgress_t& progress = GetCurrentModeProgress();
    progress.mFlags[0] = true;
    // The main menu's Play starts a fresh game for a mode without this flag: without it a returning
    // player's profile would be wiped. Saved just below, with the rest of the start.
    progress.mFlags[ModeProgress_t::kFlagModeStarted] = true;
    SetLevelInProgress(true);
    mState = kStatePlaying;
    gRewardStats.mLastScore = 0;
    gRewardStats.mPairs10 = 0;
    if (!mLevelDone && mPaint.IsComplete()) {
        // A picture finished before: it shows and completes again, but earns nothing twice.
        mReplayOfFinished = true;
        mTimeFrozen = 1;
        // The replay flag must be set before this call, which reads it to leave the player's
        // position alone and to show the stored result instead of paying again. The call also
        // clears the in-progress flag set a few lines above.
        OnLevelComplete(&mPaint);
    }
    SaveProfile();
    StartCountdown();
    ShowErrorIcons();
    UpdateScrollButtons();
    ScheduleFirstTips();
    if (mFillButton) mFillButton->SetCharged();
    // Indices count from 0, so this is the third level of the first stage or a later one in that
    // stage.
    if (mStageIndex == 0 && mLevelIndex > 1) ShowFlyHint();
}

void TBoardMahjong::StartCountdown()
{
    const float t = mStats.mTimeLimit;
    mTimer.mListener = nullptr;
    if (t > 0.0f) {
        mTimer.mSeconds = t;
        mTimer.mStopped = false;
        mTimer.mCountDown = true;
    } else {
        // The stop matters as much as the zero: Update takes a running clock at 0 seconds as time
        // run out, and would end a level without a limit when the preset uses the timer.
        mTimer.mSeconds = 0.0f;
        mTimer.mStopped = true;
    }
}

// One timer and one tip number serve all tips, so a later call here replaces an earlier one and
// the order is the priority. On stage 0, level 1 with several colour pages, the right-mouse tip is
// the one left waiting.
void TBoardMahjong::ScheduleFirstTips()
{
    const bool firstStage = mStageIndex == 0;
    if (firstStage && !GetUserInfo()->HasPropertyValue(kPropIHelpShown, kTipMoveToPaint))
        ScheduleTip(1.0f, kTipNumberMoveToPaint);
    if (mColorTable.mPageCount > 1) ScheduleTip(0.5f, kTipNumberArrowsToScroll);
    if (firstStage && mLevelIndex == 1) ScheduleTip(0.5f, kTipNumberRightMouse);
}

void TBoardMahjong::ShowErrorIcons()
{
    // The level's own limit wins when it is above zero, otherwise the preset's is used. With three
    // icons and a limit of 2, the first two show and the third stays hidden.
    const int32_t allowed = mLevel && mLevel->mMaxErrors > 0 ? mLevel->mMaxErrors : Preset().mMaxErrorsCount;
    for (size_t i = 0; i < mErrorImages.size(); ++i) {
        mErrorImages[i]->mVisible = static_cast<int32_t>(i) < allowed;
        mErrorImages[i]->mChecked = false;
    }
}

void TBoardMahjong::ApplyZoomToSlider()
{
    if (!mScaleSlider) return;
    mScaleSlider->mMin = mPaint.mMinZoom;
    mScaleSlider->mMax = mPaint.mMaxZoom;
    const float range = mPaint.mMaxZoom - mPaint.mMinZoom;
    // The slider is given the zoom's place in its range as a fraction: 1.5 between 1 and 3 gives
    // 0.25. Equal bounds would divide by zero, so they give 0.
    mScaleSlider->SetValue(range != 0.0f ? (mPaint.mZoom - mPaint.mMinZoom) / range : 0.0f);
}

// To be called after the page may have changed. With 3 pages the down button is off on page 2, the
// last. With one page or none, both buttons are off on page 0.
void TBoardMahjong::UpdateScrollButtons()
{
    if (mColorUpButton) mColorUpButton->mDisabled = mColorTable.mPage == 0;
    if (mColorDownButton) mColorDownButton->mDisabled = mColorTable.mPage >= mColorTable.mPageCount - 1;
}

// Governs painting, not the whole of the input. After a time-out the state is still playing and
// the cleared progress flag is what blocks the brush, while the colour table can still be
// scrolled.
bool TBoardMahjong::IsPlaying() const
{
    return mState == kStatePlaying && !mLevelDone && mPauseCount == 0 && IsLevelInProgress();
}

// ---------------------------------------------------------------------------------------------
// Frames.

void TBoardMahjong::Update(float dt)
{
    // Comes before the pause test, so the shadow behind a window keeps fading while the board
    // stands still. It is dropped when its update returns true.
    if (mShadow && mShadow->Update(dt)) mShadow.reset();
    if (mPauseCount > 0) return;
    mEffects3.Update(dt);
    mEffects2.Update(dt);
    mEffects1.Update(dt);
    if (mState == kStatePlaying) {
        mColorTable.Update(dt);
        // Time used is counted apart from the countdown, so it also grows in a level without a
        // limit. Completion freezes it, which keeps the seconds of the closing message out of the
        // result.
        if (!mTimeFrozen) mTimeUsed += dt * mTimeScale;
        const bool useTimer = Preset().mUseTimer != 0;
        if (IsLevelInProgress() && useTimer && !mTimer.mStopped && mTimer.mSeconds <= 0.0f) {
            mTimer.mSeconds = 0.0f;
            if (TGameCursors* cursors = TGameCursors::Existing()) cursors->SelectDefault();
            // Clearing the flag makes this branch run once, although the clock stays at zero. The
            // state remains playing, so the picture is still drawn under the message.
            SetLevelInProgress(false);
            mTimedOut = true;
            mEffects3.Add(0.0f, new EffectGo("textures/loc/timeisover", GetScreenWidth() / 2, GetScreenHeight() / 2,
                                             kMessageShowTime, this, kEffectTimeOver, kMessageFadeTime));
            PlaySoundByName("timeup");
            if (mFillButton) mFillButton->SetCharged();
        }
        if (mTimerLabel) mTimerLabel->mVisible = useTimer;
        mTimer.Update(dt);
        if (useTimer) UpdateTimerLabel();
        mTipTimer.Update(dt);
    }
    // The message effect sets the completed state when it ends, and the second effect list must
    // then be empty too. TakeResults sets the window flag, which stops the call from being
    // repeated in the next frame.
    if (mState == kStateCompleted && !mCompleteWindowOpen && mEffects2.GetCount() == 0) TakeResults();
}

void TBoardMahjong::UpdateTimerLabel()
{
    if (!mTimerLabel) return;
    const int32_t s = static_cast<int32_t>(mTimer.mSeconds);
    // Whole hours are taken out, so 3725 seconds give 62 - 60 = 2 minutes and 5 seconds, shown as
    // "2 : 05". The lower bound of 0 keeps a clock that has run past its end from showing a minus
    // sign.
    const int32_t minutes = std::max(s / 60 - (s / 3600) * 60, 0);
    const int32_t seconds = std::max(s % 60, 0);
    mTimerLabel->SetText(FormatString(seconds > 9 ? "%d : %d" : "%d : 0%d", minutes, seconds));
}

void TBoardMahjong::Prepare()
{
    if (mState != kStatePlaying) return;
    // Passed on at each call, so a shade changed with the slider reaches the picture the next time
    // it is prepared.
    mPaint.SetGround(mBackColor);
    mPaint.Prepare(1.0f);
}

// The order of the calls is the layering: the picture covers the fill, the back image covers the
// picture and the colour table lies on top. Outside the playing state the picture is left out and
// the rest is still drawn.
void TBoardMahjong::DrawKept()
{
    FillRect(SDL_Rect{0, 0, GetScreenWidth(), GetScreenHeight()}, mBackColor);
    if (mState == kStatePlaying) mPaint.Draw(1.0f);
    if (mBackImage) mBackImage->Draw();
    mColorTable.Draw(1.0f);
}

void TBoardMahjong::DrawEffects()
{
    // Matches Update, which does not advance the effects during a pause, so no frozen effects show
    // behind a window.
    if (mPauseCount > 0) return;
    mEffects1.Draw();
    mEffects3.Draw();
    mEffects2.Draw();
}

void TBoardMahjong::Draw()
{
    DrawKept();
    DrawEffects();
}

void TBoardMahjong::DrawOverlay()
{
    if (mShadow) mShadow->Draw();
}

void TBoardMahjong::SetPaused(bool paused)
{
    if (paused) {
        // Sets the count outright, while the window callbacks add and take away one.
        mPauseCount = 1;
    } else {
        mPauseCount = 0;
        // The press and release that end a pause are the board's to ignore only where they reach
        // it: over the in-game menu or the time-over box they go to the window, and the board's
        // next stroke would be lost.
        const bool dialogOpen = IsWindowOpen(kTimeOverBoxId) || IsWindowOpen(GameMenuIds::kWindowId);
        // Two stands for one press and one release. OnMouseDown takes one off and OnMouseUp clears
        // what is left.
        mIgnorePresses = dialogOpen ? 0 : 2;
    }
}

// ---------------------------------------------------------------------------------------------
// The end of a level.

void TBoardMahjong::CheckPictureComplete(TPaintByNumber* model)
{
    if (mLevelDone || !model || !model->IsComplete()) return;
    // Stops the time first, because the call below copies it into the result.
    mTimeFrozen = 1;
    OnLevelComplete(model);
}

void TBoardMahjong::CheckComplete(int32_t)
{
    CheckPictureComplete(&mPaint);
}

void TBoardMahjong::ForceComplete()
{
    TGameBase::ForceComplete();
    // Skips the test for a finished picture but not the guards inside OnLevelComplete, so a level
    // already done or timed out stays as it is.
    OnLevelComplete(&mPaint);
}

void TBoardMahjong::OnLevelComplete(TPaintByNumber*)
{
    // A level that has run out of time is lost, whatever the player does before it restarts.
    if (mLevelDone || mTimedOut) return;
    mLevelDone = 1;
    if (mReplayOfFinished) {
        // What NextStage would answer, without moving the player on a second time.
        const int32_t mode = GetUserInfo()->GetCurrentMode();
        // With 10 levels, index 9 is the last one: lower indices stay in the stage, while index 9
        // leads to the next stage or, in the last stage, to the end of them all.
        const int32_t levels = TLevelCatalogue::Instance()->GetLevelCount(mStageIndex, mode);
        if (mLevelIndex != levels - 1)
            mStageStep = TUserInfo::kSameStage;
        else
            mStageStep = mStageIndex + 1 < TLevelCatalogue::Instance()->GetStageCount(mode) ? TUserInfo::kNextStage
                                                                                            : TUserInfo::kAllStagesDone;
    } else {
        // Moves the profile on at once. From here its current level need no longer be the one on
        // the board, so later code uses mStageIndex and mLevelIndex for the level just played.
        mStageStep = GetUserInfo()->NextStage();
    }
    SetLevelInProgress(false);
    // A tip waiting for its time belongs to the play that has just ended.
    mTipTimer.SetValue(0.0f);
    mTipNumber = kNoTip;
    PayResults();
    // The end of this message carries the level on: OnEffectGoFinished sets the completed state,
    // and Update then opens the window.
    mEffects3.Add(0.0f, new EffectGo("textures/loc/levelcompletetext", GetScreenWidth() / 2, GetScreenHeight() / 2,
                                     kMessageShowTime, this, kEffectLevelComplete, kMessageFadeTime));
    if (mLevel && !mLevel->mSound.empty()) PlaySoundByName(mLevel->mSound);
    mEffects1.Clear();
}

void TBoardMahjong::OnEffectGoShown(EffectGo* effect)
{
    if (effect && effect->mKind == kEffectLevelComplete) PlaySoundByName("levelcomplete");
}

void TBoardMahjong::OnEffectGoFinished(EffectGo* effect)
{
    if (!effect) return;
    if (effect->mKind == kEffectLevelComplete) {
        mState = kStateCompleted;
    } else if (effect->mKind == kEffectTimeOver) {
        // When this box closes, OnFlyOutDone recognises its id and starts the same level again.
        TMyWindowManager::Instance()->AddPopup(
            new TMessageBoxOkWindow(this, "", "timeisovermessageMosaic", kTimeOverBoxId), 0.0f);
    }
}

// The moment the picture is complete, not when its message has faded: a quit or a kill in those
// seconds would leave the level done and its score and stars never paid, and a finished picture
// is never paid again.
void TBoardMahjong::PayResults()
{
    // Must come before the stars are counted, since their rules read the statistics that this call
    // brings up to date.
    FillResult();
    const int32_t stars = CountStars();
    mNewReward = false;
    if (mReplayOfFinished)
        ShowEarlierResult(stars);
    else
        mNewReward = AwardResult(stars);
    SaveProfile();
}

void TBoardMahjong::TakeResults()
{
    SaveProfile();
    ClearForCompleteWindow();
    // Set even when there are no screens to show the window, as Update would otherwise come back
    // here in each frame. The window's answer or a new level clears it.
    mCompleteWindowOpen = true;
    if (TBoardScreens* screens = GetBoardScreens())
        screens->ShowLevelComplete(&mResult, mLevel, &mStats, this, mStageStep == TUserInfo::kAllStagesDone,
                                   mNewReward);
    else
        TLog::Instance()->Write("the board has no level-complete window to open");
}

void TBoardMahjong::FillResult()
{
    mStats.mMistakes = mPaint.mMistakes;
    mStats.mTimeUsed = mTimeUsed;
    mStats.mHints = mHintCount;
    // Starting from a fresh object drops the previous level's values. Score and stars are filled
    // in afterwards by AwardResult or ShowEarlierResult.
    mResult = LevelResult_t();
    mResult.mCompleted = 1;  // taken only for a finished picture
    mResult.mReserved = 0;
    mResult.mGameType = mGameType;
    // The fraction is cut off, not rounded: 59.9 seconds become 59.
    mResult.mTimeSeconds = static_cast<int32_t>(mTimeUsed);
    mResult.mPreviewType = mLevel ? mLevel->mPreviewType : 0;
    mResult.mLevelTitle = mLevel ? mLevel->mTitle : std::string();
}

// Each rule that the statistics pass is worth one star, so three rules with two passed give 2. A
// name without a known rule adds nothing, and without a level the count is 0.
int32_t TBoardMahjong::CountStars() const
{
    int32_t stars = 0;
    if (mLevel)
        for (const std::string& name : mLevel->GetStars(GetUserInfo()->mDifficultyMode))
            if (TMosaicStar* rule = FindMosaicStar(name))
                if (rule->Check(&mStats)) ++stars;
    return stars;
}

// Nothing is awarded twice: the window shows what the player earned before.
void TBoardMahjong::ShowEarlierResult(int32_t stars)
{
    TUserInfo* user = GetUserInfo();
    LevelProgress_t* stored = FindLevelResult(*user, mStageIndex, mLevelIndex, user->GetCurrentMode());
    mResult.mScore = stored ? stored->mBestScore : 0;
    // Without a stored result there is nothing earned before to show, so the stars just counted
    // stand in for it.
    mResult.mStars = stored ? stored->mBestStars : stars;
    mResult.mNewBestScore = 0;
}

// The cap is applied first and the floor second: a value of 40 becomes 100. The game type in
// kNoScoreGameType has no floor, so there 40 stays 40.
int32_t TBoardMahjong::FinishedPictureScore(int32_t levelValue, int32_t gameType)
{
    const int32_t score = std::min(levelValue, kMaxScore);
    return gameType == kNoScoreGameType ? score : std::max(score, kMinScore);
}

bool TBoardMahjong::AwardResult(int32_t stars)
{
    TUserInfo* user = GetUserInfo();
    ModeProgress_t& progress = user->GetCurrentModeProgress();
    LevelProgress_t* stored = FindLevelResult(*user, mStageIndex, mLevelIndex, user->GetCurrentMode());
    const bool completed = mResult.mCompleted != 0;
    const int32_t score = FinishedPictureScore(completed ? progress.mLevelValue : 0, mGameType);
    mResult.mScore = score;
    mResult.mStars = stars;
    // Must run before the stored stars are raised below. A level then enters each counter once:
    // going from 0 to 3 stars raises both, from 1 to 3 just the second, and a repeat at 3 neither.
    if (stored) {
        if (stored->mBestStars == 0 && stars > 0) ++gRewardStats.mStarredLevels;
        if (stars == 3 && stored->mBestStars != 3) ++gRewardStats.mThreeStarLevels;
    }
    if (completed) user->AddScore(score);
    if (mNoHint) ++gRewardStats.mNoHintLevels;
    if (mNoShuffle) ++gRewardStats.mNoShuffleLevels;
    gRewardStats.mLastScore = score;
    // Read after AddScore, so that a change this makes to the total is seen.
    gRewardStats.mTotalScore = progress.mScoreTotal;
    if (stored) {
        // A score equal to the old best is not a new best.
        mResult.mNewBestScore = score > stored->mBestScore ? 1 : 0;
        stored->mTime = static_cast<int32_t>(mTimeUsed);
        // Best score and best stars only rise and are kept apart, while the time is that of the
        // latest award. A stored 500 with 2 stars, followed by 400 with 3 stars, becomes 500 with
        // 3 stars.
        stored->mBestScore = std::max(stored->mBestScore, score);
        stored->mBestStars = std::max(stored->mBestStars, stars);
    } else {
        mResult.mNewBestScore = 1;
        TLog::Instance()->Write("the profile keeps no result for stage %d level %d", mStageIndex, mLevelIndex);
    }
    std::vector<TReward*> gained;
    // Called after the counters have been brought up to date, since it works from them. The answer
    // becomes mNewReward, which the level-complete window is given.
    return CollectNewRewards(&gRewardStats, gained);
}

void TBoardMahjong::ClearForCompleteWindow()
{
    if (TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing(); tutorial && tutorial->IsShowingTip())
        tutorial->Close(0);
    ShowShadow();
    if (mGameTypeLabel) mGameTypeLabel->ClearTextKey();
    if (mTimerLabel) {
        mTimerLabel->ClearTextKey();
        mTimerLabel->SetText("");
    }
}

void TBoardMahjong::RequestNextLevel()
{
    if (mListener) mListener->OnNextLevelRequested(this);
}

// ---------------------------------------------------------------------------------------------
// Windows over the board.

void TBoardMahjong::OnFlyOutDone(TFlyWindow*, int32_t id, int32_t result)
{
    // One handler serves three windows, told apart by id; other ids are ignored.
    if (id == GameMenuIds::kWindowId) {
        AnswerGameMenu(result);
    } else if (id == kTimeOverBoxId) {
        StartLevel(mStageIndex, mLevelIndex);
    } else if (id == LevelCompleteIds::kWindowId) {
        // Flag and state are reset before the answer is acted on. The answer may start a level,
        // and setting the idle state afterwards would undo the playing state just set.
        mCompleteWindowOpen = false;
        mState = kStateIdle;
        AnswerLevelComplete(result);
    }
}

void TBoardMahjong::AnswerGameMenu(int32_t result)
{
    TBoardScreens* screens = GetBoardScreens();
    if (result == GameMenuIds::kReplay) {
        SaveProfile();
        // Must happen before StartLevel, which loads the picture again and would bring the old
        // painting back with it.
        RemoveFile(mPaint.GetProgressFile());
        // A finished level has moved the profile on: play again the one that was played.
        if (mLevelDone)
            StartLevel(mStageIndex, mLevelIndex);
        else
            StartLevel(-1, -1);
    } else if (result == GameMenuIds::kQuit) {
        if (screens) screens->ShowMainMenu();
    } else if (result == GameMenuIds::kSelectLevel) {
        SaveProfile();
        if (screens) screens->ShowMap();
    }
}

void TBoardMahjong::AnswerLevelComplete(int32_t result)
{
    TBoardScreens* screens = GetBoardScreens();
    switch (result) {
    case LevelCompleteIds::kButtonRepeat:
        SaveProfile();
        RemoveFile(mPaint.GetProgressFile());
        // Names the level outright, since the profile may already point to the one after it.
        StartLevel(mStageIndex, mLevelIndex);
        break;
    case LevelCompleteIds::kButtonMainMenu:
        if (mStageStep == TUserInfo::kAllStagesDone) SaveProfile();
        HideShadow();
        if (screens) screens->ShowMainMenu();
        break;
    case LevelCompleteIds::kButtonNextLevel:
        HideShadow();
        GoOn();
        break;
    default:
        break;
    }
}

void TBoardMahjong::GoOn()
{
    if (mStageStep == TUserInfo::kSameStage) {
        RequestNextLevel();
        return;
    }
    // Any step back to the first stage is made before saving, so the profile is written and the
    // map opened with the final position.
    if (mStageStep == TUserInfo::kNextStage) BackToFirstUnstarredLevel();
    SaveProfile();
    if (TBoardScreens* screens = GetBoardScreens()) screens->ShowMap();
}

// Moving on from the first stage while it still has pictures without a star: back to the first of them.
void TBoardMahjong::BackToFirstUnstarredLevel()
{
    TUserInfo* user = GetUserInfo();
    const int32_t mode = user->GetCurrentMode();
    ModeProgress_t& progress = user->GetCurrentModeProgress();
    // Stages count from 0, so this applies when the profile has moved on to the second one.
    if (progress.mCurrentStage != 1 || progress.IsFirstStageDone(mode)) return;
    int32_t first = 0;
    const int32_t levels = TLevelCatalogue::Instance()->GetLevelCount(0, mode);
    for (int32_t i = 0; i < levels; ++i) {
        LevelProgress_t* stored = FindLevelResult(*user, 0, i, mode);
        // A level without a stored result is passed over. With best stars of 2, 0, 1 and 0 the
        // search stops at index 1; if it finds nothing, the player goes to level 0.
        if (stored && stored->mBestStars == 0) {
            first = i;
            break;
        }
    }
    progress.mCurrentStage = 0;
    progress.mCurrentLevel = first;
}

void TBoardMahjong::OnFlyWindowShow(TFlyWindow*, int32_t)
{
    // Shown and hidden windows are counted, so with two of them open the board stays paused until
    // both have gone.
    ++mPauseCount;
    mTimer.mStopped = true;
    ShowShadow();
}

void TBoardMahjong::ShowShadow()
{
    // Replaces an earlier shadow, so one that is already fading out is not carried over.
    mShadow = std::make_unique<TShadow>();
    mShadow->mTargetAlpha = kShadowAlpha;
    mShadow->mStay = true;
    mShadow->Show();
}

void TBoardMahjong::HideShadow()
{
    // The object is kept after this call, and Update drops it once it reports that it is done.
    if (mShadow) mShadow->Hide();
}

void TBoardMahjong::OnFlyWindowHide(TFlyWindow*, int32_t)
{
    // Starting a level or ending a pause sets the count to 0 while a window may still be closing,
    // so it must not be taken below that.
    if (mPauseCount > 0) --mPauseCount;
    // A completed or timed-out level has its progress flag cleared, so its clock stays stopped
    // when the window closes.
    if (IsLevelInProgress() && Preset().mUseTimer != 0) mTimer.mStopped = false;
    HideShadow();
}

void TBoardMahjong::OnPresetChanged()
{
    if (mFillButton) mFillButton->mRechargeTime = static_cast<float>(Preset().mFillColorRecharge);
    ShowErrorIcons();
}

// ---------------------------------------------------------------------------------------------
// Input.

void TBoardMahjong::OnMouseDown(MouseEvent_t* event)
{
    if (mIgnorePresses > 0) {
        --mIgnorePresses;
        return;
    }
    if (mState != kStatePlaying) return;
    // The press is noted even when painting is blocked, because OnMouseDrag measures the scrolling
    // of the colour table from it.
    mColorTable.mPressX = event->mX;
    mColorTable.mPressY = event->mY;
    mColorTable.mDragging = false;
    if (IsPlaying()) mPaint.OnMouseDown(event);
}

void TBoardMahjong::OnMouseMove(MouseEvent_t* event)
{
    mPointerX = event->mX;
    mPointerY = event->mY;
    if (IsPlaying()) mPaint.OnMouseMove(event);
}

void TBoardMahjong::OnMouseDrag(MouseEvent_t* event)
{
    if (mState != kStatePlaying) return;
    if (InsideRect(event->mX, event->mY, static_cast<int32_t>(mColorTable.mX), static_cast<int32_t>(mColorTable.mY),
                   mColorTable.GetWidth(), mColorTable.GetHeight())) {
        mColorTable.mDragging = true;
        // The new offset is the table's offset plus the distance from the press: offset 40,
        // pressed at 300 and now at 280 gives 60, so dragging upwards raises it.
        mColorTable.ApplyScroll(
            static_cast<int>(mColorTable.mOffsetY + static_cast<float>(mColorTable.mPressY - event->mY)));
        UpdateScrollButtons();
        return;
    }
    if (IsPlaying()) mPaint.OnMouseDrag(event);
}

void TBoardMahjong::OnMouseUp(MouseEvent_t* event)
{
    if (mIgnorePresses > 0) {
        // Cleared instead of counted down, so a release ends the ignoring even when its press did
        // not reach the board.
        mIgnorePresses = 0;
        return;
    }
    if (mState != kStatePlaying) return;
    // The table is asked first. When it takes the release, the picture does not get it.
    if (mColorTable.OnMouseUp(event)) return;
    if (!IsPlaying()) return;
    mPaint.OnMouseUp(event);
    mColorTable.SetCompleted(mPaint.mCompletedColors);
    CheckPictureComplete(&mPaint);
}

void TBoardMahjong::OnMouseWheel(MouseEvent_t* event)
{
    // For wheel events this field carries the direction: 1 scrolls the colours back or zooms in,
    // and any other value does the opposite.
    const int32_t step = event->mButtons;
    if (InsideRect(event->mX, event->mY, static_cast<int32_t>(mColorTable.mX), static_cast<int32_t>(mColorTable.mY),
                   mColorTable.GetWidth(), mColorTable.GetHeight())) {
        mColorTable.ScrollBy(step == 1 ? -1 : 1);
        UpdateScrollButtons();
        return;
    }
    // Each notch changes the zoom by 0.1 within the picture's bounds: 1.95 with a maximum of 2
    // stops at 2. The slider is then brought into line.
    if (step == 1)
        mPaint.mZoom = std::min(mPaint.mZoom + 0.1f, mPaint.mMaxZoom);
    else
        mPaint.mZoom = std::max(mPaint.mZoom - 0.1f, mPaint.mMinZoom);
    ApplyZoomToSlider();
}

void TBoardMahjong::OnDoubleClick(MouseEvent_t* event)
{
    if (!mFillButton || mFillButton->GetCharge() != 1.0f) return;
    const Rect_t& view = mPaint.mViewRect;
    if (!InsideRect(event->mX, event->mY, view.x, view.y, view.w, view.h)) return;
    // Tested before the charge is spent, so a double click over a paused or finished level costs
    // nothing.
    if (!IsPlaying()) return;
    // The charge goes with the double click, also when it fills nothing (the background, a lone cell).
    mFillButton->StartRecharge();
    mPaint.OnDoubleClick(event);
    mColorTable.SetCompleted(mPaint.mCompletedColors);
    CheckPictureComplete(&mPaint);
}

// ---------------------------------------------------------------------------------------------
// Controls.

void TBoardMahjong::OnButtonClick(int32_t, TMyWindowContainer*, int32_t, TMyButton* button)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    if (manager->IsFadeRunning() || IsWindowOpen(kTimeOverBoxId) || IsWindowOpen(GameMenuIds::kWindowId)) return;
    // A click handled here ends the ignoring left by a pause, so the player's next stroke is not
    // swallowed.
    mIgnorePresses = 0;
    if (!button) return;
    if (button == mMenuButton) {
        if (TBoardScreens* screens = GetBoardScreens())
            screens->ShowGameMenu(this);
        else
            TLog::Instance()->Write("the board has no game menu to open");
    } else if (button == mRescaleButton) {
        // The reset changes the view behind the controls, so the slider and the navigator are
        // brought into line with it.
        mPaint.ResetView();
        ApplyZoomToSlider();
        mNavigator.Reset();
    } else if (button == mColorUpButton || button == mColorDownButton) {
        mColorTable.ScrollBy(button == mColorUpButton ? -1 : 1);
        UpdateScrollButtons();
    }
}

void TBoardMahjong::OnButtonRecharged(int32_t, TMyWindowContainer*, int32_t, TMyButton*)
{
    PlaySoundByName("hint");
}

void TBoardMahjong::OnSliderChanging(int32_t, float value, TBaseSlider* slider)
{
    if (slider && slider == mScaleSlider) {
        mPaint.mZoom = value;
    } else if (slider && slider == mFillColorSlider) {
        // One value serves all three channels, so the background is a grey: 0 is black and 1 is
        // white. It is also put in the profile, from which Layout restores the slider.
        mBackColor = Color_t{value, value, value, 1.0f};
        GetUserInfo()->mBackgroundShade = value;
    }
}

void TBoardMahjong::OnSliderChanged(int32_t, float, TBaseSlider* slider)
{
    if (slider && slider == mScaleSlider) ScheduleTip(1.0f, kTipNumberScaleFit);
}

void TBoardMahjong::OnOffsetChanged(TPaintByNumberOffsetTable*, float* fractions)
{
    // Reads two values, so a non-null pointer must lead to at least two.
    if (fractions) mPaint.SetViewCenter(fractions[0], fractions[1]);
}

void TBoardMahjong::OnColorSelected(int color)
{
    mPaint.SelectColor(color);
    TSoundManager* sound = GetExistingSoundManager();
    // The selection sound gives way to a colour-complete sound that is still playing.
    if (!sound || !sound->IsSoundPlaying("colorcomplete")) PlaySoundByName("colorselected");
}

void TBoardMahjong::OnColorCompleted(int)
{
    PlaySoundByName("colorcomplete");
}

// ---------------------------------------------------------------------------------------------
// Painting feedback and tips.

void TBoardMahjong::OnCellPainted(TPaintByNumberItem*)
{
    TSoundManager* sound = GetExistingSoundManager();
    // The sound is not started while it is still playing, so a quick stroke over many cells does
    // not set it off for each one.
    if (!sound || !sound->IsSoundPlaying("fillcell")) PlaySoundByName("fillcell");
}

void TBoardMahjong::OnAreaFilled()
{
    PlaySoundByName("fillarea");
}

void TBoardMahjong::OnStrokeDone()
{
    // The stroke that finished the picture teaches nothing more.
    if (mStageIndex != 0 || mLevelDone || mPaint.IsComplete()) return;
    const char* tip = nullptr;
    // The tip follows from the number of finished colours; 0, 2 and 5 or more have none. The count
    // is taken after each stroke, so the same tip is requested again while the number stays the
    // same.
    switch (mPaint.CountCompletedColors()) {
    case 1:
        tip = kTipChangeScale;
        break;
    case 3:
        tip = kTipChangeBackColor;
        break;
    case 4:
        tip = kTipFillAllToComplete;
        break;
    default:
        break;
    }
    if (tip) TMyTutorialWindow::Instance()->ShowTutorial(true, tip, -1, "showtutorial");
    if (mLevelIndex >= 1) ScheduleTip(1.0f, kTipNumberDoubleToFill);
}

void TBoardMahjong::ScheduleTip(float delay, ScheduledTip tip)
{
    // The value runs from 0 to 1 over the delay, and its end calls OnIncValueFinished. A call made
    // while a tip is waiting replaces that tip and restarts the wait. A negative delay is taken by
    // its size.
    mTipTimer.Start(0.0f, 1.0f, std::fabs(delay), true);
    mTipTimer.mListener = this;
    mTipNumber = tip;
}

void TBoardMahjong::OnIncValueFinished(IncValue_t* value)
{
    if (value != &mTipTimer) return;
    // Copied and cleared before the tip is shown, so that a tip scheduled while showing it is not
    // wiped out.
    const ScheduledTip tip = mTipNumber;
    mTipNumber = kNoTip;
    ShowTip(tip);
}

void TBoardMahjong::ShowTip(ScheduledTip tip)
{
    // The number is used as an index into kScheduledTips, so the enum and that table must keep the
    // same order. The entry for kNoTip is null and is refused here.
    if (tip <= kNoTip || tip > kTipNumberDoubleToFill) return;
    TMyTutorialWindow::Instance()->ShowTutorial(true, kScheduledTips[tip], -1, "showtutorial");
}

void TBoardMahjong::OnTutorialHidden(const std::string& tipState)
{
    TLog::Instance()->Write("tutorial window done = %s", tipState.c_str());
    // Chains two tips: once the first one has been hidden, the one about changing colour follows
    // half a second later.
    if (tipState == kTipMoveToPaint) ScheduleTip(0.5f, kTipNumberChangeColor);
}

void TBoardMahjong::ShowFlyHint()
{
    const Rect_t& view = mPaint.mViewRect;
    // The hint takes a strip along the bottom of the screen, as wide as the picture's view: with a
    // height of 768 it starts at 768 - 124 = 644. The effect list owns it from here.
    mEffects3.Add(kFlyHintDelay, new TVorlinHintText({"flyhint1", "flyhint2", "flyhint3", "flyhint4"}, view.x,
                                                     GetScreenHeight() - kFlyHintHeight, view.w, kFlyHintHeight, "big",
                                                     Color_t{0.0f, 0.0f, 0.0f, 1.0f}));
}
