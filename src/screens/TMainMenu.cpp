/*
 * Runs the home screen: it turns clicks on the buttons and the player label into popups or screen
 * changes, and acts on the popups' answers when they have flown out. Play leads to the name entry,
 * the player list, a new game or the map, depending on what the settings hold. The answers come
 * back through OnFlyOutDone, told apart by window id, and may add or select a player or quit. The
 * labels are refreshed in each update, so such changes appear without further calls. The settings
 * may be absent, and the menu then still shows but cannot start a game.
 */
#include "screens/TMainMenu.h"

#include <SDL.h>

#include "app/TLog.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "media/TSoundManager.h"
#include "puzzle/TBoardMahjong.h"
#include "screens/THelpWindow.h"
#include "screens/TMapWindow.h"
#include "screens/TMoreGamesWindow.h"
#include "screens/TOptionsWindow.h"
#include "screens/TSelectUserWindow.h"
#include "screens/TUserNameWindow.h"
#include "ui/TMessageBoxOkCancelWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextImage.h"

namespace {
constexpr char kBackdropFile[] = "mainmenu.xml";

void OpenMap()
{
    TMyWindowManager::Instance()->SetScreen(new TMapWindow(), true, 1);
}

void OpenPlayers(TFlyWindowListener* listener)
{
    TMyWindowManager::Instance()->AddPopup(new TSelectUserWindow(listener), 0.0f);
}
}  // namespace

TMainMenu::TMainMenu() : TClassicWindow("ui/mainmenu.xml", true)
{
    TLog* log = TLog::Instance();
    log->Write("mainmenu start constructor");
    mId = kWindowId;
    mName = "mainmenu";  // how scripts and the window dump know it
    mAutoDelete = true;
    if (gSettings) gSettings->LoadCurrentUser();
    FindControls();
    LoadBackdrop();
    mPaintLeft.LoadFile("mainleft.xml");
    mPaintRight.LoadFile("mainright.xml");
    log->Write("mainmenu end constructor");
}

// The menu may be destroyed after OnHide or without it; the flag in HideBackdrop makes the second
// call harmless.
TMainMenu::~TMainMenu()
{
    HideBackdrop();
}

void TMainMenu::LoadBackdrop()
{
    // The loader has logged why; the menu works on without a backdrop.
    if (!mBackdrop.Load(kBackdropFile)) {
        TLog::Instance()->Write("mainmenu: no backdrop from %s", kBackdropFile);
        return;
    }
    mBackdrop.FinishLoad(0);
}

void TMainMenu::HideBackdrop()
{
    // Each return to the menu builds a new room: one left shown would keep its loop sounds playing
    // under the next one's.
    if (!mBackdropShown) return;
    mBackdropShown = false;
    mBackdrop.Hide();
}

void TMainMenu::FindControls()
{
    // A missing child, or one of another type, gives null. No click can match it later, because
    // OnButtonClick rejects a null button first.
    auto button = [this](const char* name) { return dynamic_cast<TMyButton*>(FindChild(name)); };
    mPlay = button("main_play");
    mOptions = button("main_options");
    mHelp = button("main_help");
    mProfiles = button("main_profiles");
    mExit = button("main_exit");
    mMoreGames = button("main_moregames");
    mNameLabel = dynamic_cast<TSimpleTextImage*>(FindChild("namelbl"));
    if (mNameLabel)
        mNameLabel->ClearTextKey();
    else
        TLog::Instance()->Write("ui/mainmenu.xml: no text \"namelbl\", the player's name is not shown");
    mOtherPlayerLabel = FindChild("notyoulbl");
    // Releases of the mouse on this label arrive in OnWindowMouseUp.
    if (mOtherPlayerLabel) mOtherPlayerLabel->SetListener(this);
}

void TMainMenu::OnShow()
{
    // A popup left from the previous screen would keep IsInputBlocked true and make the menu
    // ignore its buttons.
    TMyWindowManager::Instance()->RemoveAllPopups();
    TSoundManager* sounds = GetSoundManager();
    // The flag is static, so the sound plays for the first menu of a run and not at each return.
    if (sFirstShow) {
        PlaySoundByName("gamename");
        sFirstShow = false;
    }
    // The map plays the same track; checking first lets the music run on when the player moves
    // between the two screens.
    if (!sounds->IsMusicPlaying("mainmenu")) sounds->PlayMusic("mainmenu");
    mBackdrop.SetOpened(true);
    mBackdrop.Show();
    mBackdropShown = true;
    mPaintLeft.Start(EffectVorlinPaint::kLastFirst);
    mPaintRight.Start(EffectVorlinPaint::kLastFirst);
    ShowPlayerLabels();  // right from the first frame, before any update
}

void TMainMenu::OnHide()
{
    TClassicWindow::OnHide();
    HideBackdrop();
}

void TMainMenu::ShowPlayerLabels()
{
    if (mNameLabel && gSettings) {
        if (gSettings->GetUserCount() < 1)
            mNameLabel->ClearTextKey();
        else
            mNameLabel->mText = PlayerNameText(gSettings->GetUserName(gSettings->GetCurrentUserIndex()));
    }
    // "Not you?" asks about a player; before the first one there is nobody to change.
    if (mOtherPlayerLabel) mOtherPlayerLabel->mVisible = gSettings && gSettings->GetUserCount() > 0;
}

bool TMainMenu::Update(float dt)
{
    // The classic window's own steps without its finished flag: a screen change replaces the menu,
    // it never finishes.
    TMyWindowContainer::Update(dt);
    mFade.Update(dt);
    mAlpha = mFade.GetValue();
    // Hide only begins the shadow's end. The object stays until its own Update reports true, and
    // is dropped here.
    if (mShadow && mShadow->Update(dt)) mShadow.reset();
    mBackdrop.Update(dt);
    ShowPlayerLabels();
    mPaintLeft.Update(dt);
    mPaintRight.Update(dt);
    return false;
}

void TMainMenu::Draw()
{
    // The class name is needed in the call: a plain Draw() would be virtual and enter this method
    // again without end.
    mLayer.Draw([this] { TClassicWindow::Draw(); });
}

void TMainMenu::DrawSelf()
{
    DrawBackground(mAlpha);
    mBackdrop.DrawLayer0();
    mPaintLeft.Draw(1.0f);
    mPaintRight.Draw(1.0f);
}

void TMainMenu::DrawOverlay()
{
    if (mShadow) mShadow->Draw();
}

bool TMainMenu::IsInputBlocked() const
{
    const TMyWindowManager* windows = TMyWindowManager::Instance();
    return windows->IsFadeRunning() || windows->HasOpenPopups();
}

// Without settings only the mode and the backgrounds are reset and no map opens.
void TMainMenu::StartNewGame()
{
    GetUserInfo()->SetCurrentMode(0);
    TBoardMahjong::Instance()->GetBackSwitcher().Reset();
    if (!gSettings) return;
    gSettings->NewGame();
    // The profile is fetched again after NewGame, so that the test below reads the state NewGame
    // left. A difficulty the player has already chosen is kept.
    TUserInfo* profile = GetUserInfo();
    if (profile->mDifficultyMode == TUserInfo::kDifficultyNotChosen) {
        profile->mDifficultyMode = 0;
        gSettings->SaveCurrentUser();
    }
    // The map comes last because it reads the mode and the current stage when it is shown.
    OpenMap();
}

void TMainMenu::OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button)
{
    if (!button || IsInputBlocked()) return;
    TMyWindowManager* windows = TMyWindowManager::Instance();
    if (button == mPlay) {
        if (!gSettings) return;
        // The cases go from least to most known about the player. With no player the name window
        // opens, and its result 1 brings control to OnFlyOutDone, which adds the player and starts
        // the game. With two players and a current index of -1 the list opens. With a current
        // player the mode's started flag decides between a new game and the map.
        if (gSettings->GetUserCount() == 0) {
            ShowUserNameWindow(this);
        } else if (gSettings->GetCurrentUserIndex() < 0) {
            // Players, but none chosen (the settings named one the list lacks): no picture may open
            // without a player whose folder keeps its progress.
            OpenPlayers(this);
        } else if (!GetCurrentModeProgress().mFlags[ModeProgress_t::kFlagModeStarted]) {
            GetUserInfo()->SetCurrentMode(0);
            StartNewGame();
        } else {
            OpenMap();
        }
    } else if (button == mOptions) {
        windows->AddPopup(new TOptionsWindow("ui/options.xml", 0, nullptr), 0.0f);
    } else if (button == mHelp) {
        windows->AddPopup(new THelpWindow(this), 0.0f);
    } else if (button == mExit) {
        // The answer returns to OnFlyOutDone under kExitQuestionId, where result 1 means quit.
        windows->AddPopup(new TMessageBoxOkCancelWindow(this, "quit", "sureexit", kExitQuestionId), 0.0f);
    } else if (button == mMoreGames) {
        windows->SetScreen(new TMoreGamesWindow(), true, 1);
    } else if (button == mProfiles) {
        OpenPlayers(this);
    }
}

void TMainMenu::OnWindowMouseUp(TMyWindow* window, MouseEvent_t* event)
{
    if (window != mOtherPlayerLabel || IsInputBlocked()) return;
    OpenPlayers(this);
}

void TMainMenu::OnFlyOutDone(TFlyWindow* window, int32_t id, int32_t result)
{
    if (id == kExitQuestionId && result == 1) {
        SDL_Event quit;
        SDL_zero(quit);
        quit.type = SDL_QUIT;
        // Quitting goes through the event queue, so the program ends from its main loop and not in
        // the middle of this callback. SDL copies the event, so a local one is enough.
        SDL_PushEvent(&quit);
        return;
    }
    if (id == TUserNameWindow::kWindowId && result == 1) {
        auto* entry = dynamic_cast<TUserNameWindow*>(window);
        if (!entry || !gSettings) return;
        gSettings->AddUser(entry->GetName());
        // The new player's profile must be loaded before StartNewGame, which changes and saves the
        // current one.
        gSettings->LoadCurrentUser();
        StartNewGame();
        return;
    }
    // The result is not looked at here. Closing the list with the same player chosen leaves the
    // current player as loaded.
    if (id == TSelectUserWindow::kWindowId) {
        auto* players = dynamic_cast<TSelectUserWindow*>(window);
        // Without a current player the row the window shows chosen is the choice.
        if (players && gSettings && (players->IsChanged() || gSettings->GetCurrentUserIndex() < 0))
            gSettings->SelectUser(players->GetSelected());
    }
}

void TMainMenu::OnFlyWindowShow(TFlyWindow* window, int32_t id)
{
    // A new shadow replaces one that may still be fading from the previous dialog.
    mShadow = std::make_unique<TShadow>();
    mShadow->mTargetAlpha = kShadowAlpha;
    mShadow->mStay = true;
    mShadow->Show();
}

void TMainMenu::OnFlyWindowHide(TFlyWindow* window, int32_t id)
{
    if (mShadow) mShadow->Hide();
}
