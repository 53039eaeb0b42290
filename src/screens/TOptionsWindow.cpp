/*
 * Binds the dialog's controls to the settings, the cursor mode and the player's volumes. The
 * constructor finds the controls by name or id and sets them from the current state; the callbacks
 * then write changes straight back. OnButtonBeforeClick can refuse a click, and OnButtonClick
 * carries it out. The two AtOpen flags taken at construction are what the menu button restores. A
 * layout may lack controls, so the pointers are checked before use.
 */
#include "screens/TOptionsWindow.h"

#include "app/AppGlobals.h"
#include "app/TLog.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "gfx/TGameCursors.h"
#include "media/TSoundManager.h"
#include "ui/TBaseSlider.h"
#include "ui/TMessageBoxOkWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyWindowManager.h"

namespace {
constexpr char kMenuMusic[] = "mainmenu";

template <typename T> T* FindAs(const TMyWindowContainer* window, const std::string& name)
{
    // Gives null both for a missing child and for one of another type, so callers need a single
    // check.
    return dynamic_cast<T*>(window->FindChild(name));
}

// The profile's volume of sound group 0, 1 or 2.
float& SoundVolume(TUserInfo* profile, size_t group)
{
    if (group == 0) return profile->mSoundVolume;
    if (group == 1) return profile->mVoiceVolume;
    // Any group other than 0 and 1 lands here: an index past 2 would silently share the third
    // volume.
    return profile->mThirdVolume;
}
}  // namespace

TOptionsWindow::TOptionsWindow(const std::string& layoutPath, int32_t /*unused*/, TFlyWindowListener* listener)
    : TFlyWindow(listener, true, layoutPath)
{
    mId = kWindowId;
    mName = "options";
    mFullscreen = FindAs<TMyButton>(this, "fullscreen");
    mWidescreen = FindAs<TMyButton>(this, "widescreen");
    mCustomCursor = FindAs<TMyButton>(this, "customcursor");
    mMenu = FindAs<TMyButton>(this, "menu");
    mOk = FindAs<TMyButton>(this, "ok");
    mDifficulty = FindAs<TMyButton>(this, "difficulty");
    mMusicSlider = dynamic_cast<TBaseSlider*>(FindChildById(kMusicSliderId));
    for (size_t i = 0; i < mSoundSliders.size(); ++i)
        mSoundSliders[i] = dynamic_cast<TBaseSlider*>(FindChildById(kSoundSliderIds[i]));
    if (!mMusicSlider || !mSoundSliders[0])
        TLog::Instance()->Write("%s lacks the music or the sound slider (ids 5 and 6)", layoutPath.c_str());

    mFullscreenAtOpen = gSettings && gSettings->IsFullscreen();
    mDrawnCursorAtOpen = TGameCursors::Instance()->IsDrawnMode();
    if (mFullscreen) mFullscreen->mChecked = mFullscreenAtOpen;
    // The setting holds the opposite sense, so the box is checked when widescreen is not off.
    // Without settings it stays unchecked.
    if (mWidescreen) mWidescreen->mChecked = gSettings && !gSettings->IsWidescreenOff();
    if (mCustomCursor) mCustomCursor->mChecked = mDrawnCursorAtOpen;

    TUserInfo* profile = GetUserInfo();
    if (mMusicSlider) mMusicSlider->SetValue(profile->mMusicVolume);
    for (size_t i = 0; i < mSoundSliders.size(); ++i)
        if (mSoundSliders[i]) mSoundSliders[i]->SetValue(SoundVolume(profile, i));
}

TOptionsWindow::~TOptionsWindow()
{
    // The flag is set only when the slider found no music playing, so music that was already on
    // then outlives the dialog.
    if (!mMusicStarted) return;
    if (TSoundManager* sounds = GetExistingSoundManager()) sounds->StopAllMusic();
}

bool TOptionsWindow::Update(float dt)
{
    const bool finished = TFlyWindow::Update(dt);
    if (mFullscreen && gSettings) mFullscreen->mChecked = gSettings->IsFullscreen();
    return finished;
}

void TOptionsWindow::OnButtonBeforeClick(int32_t /*parentId*/, TMyWindowContainer* /*parent*/, int32_t buttonId,
                                         TMyButton* /*button*/, bool* allow)
{
    // Recorded even when the click is refused below.
    mResult = buttonId;
    *allow = true;
    // Only leaving full screen is restricted; entering it from a window passes at any desktop
    // height.
    if (buttonId != kFullscreenId || !gSettings || !gSettings->IsFullscreen()) return;
    // With the limit of 600, a height of 601 lets the switch through and 600 is refused.
    if (mHeightBeforeStart > kMinWindowedHeight) return;
    // A window on so small a desktop could not show the whole game.
    *allow = false;
    TMyWindowManager::Instance()->AddPopup(new TMessageBoxOkWindow(nullptr, "", "wrongresolution", -1), 0.0f);
}

void TOptionsWindow::OnButtonClick(int32_t /*parentId*/, TMyWindowContainer* /*parent*/, int32_t buttonId,
                                   TMyButton* button)
{
    mResult = buttonId;
    // Without this return a null button would equal a control the layout lacks, such as a null
    // mMenu, and close the window.
    if (!button) return;
    if (button == mMenu) {
        RestoreSwitches();
        Close(buttonId);
    } else if (button == mOk) {
        if (gSettings) gSettings->Save();
        Close(mResult);
    } else if (button == mFullscreen) {
        if (gSettings) gSettings->ToggleFullscreen();
    } else if (button == mCustomCursor) {
        TGameCursors::Instance()->SetDrawnMode(button->mChecked);
        if (gSettings) gSettings->SetCustomCursor(button->mChecked);
    }
}

// The check boxes act at once, so that the player sees what they do; Cancel puts the display and
// the cursor back as they were when the window opened. The volumes stay: the player has heard them.
void TOptionsWindow::RestoreSwitches()
{
    // Compared with the live mode, so a box toggled twice causes no display change here.
    if (gSettings && gSettings->IsFullscreen() != mFullscreenAtOpen) gSettings->UpdateDisplay(mFullscreenAtOpen, true);
    if (TGameCursors::Instance()->IsDrawnMode() != mDrawnCursorAtOpen) {
        TGameCursors::Instance()->SetDrawnMode(mDrawnCursorAtOpen);
        if (gSettings) gSettings->SetCustomCursor(mDrawnCursorAtOpen);
    }
}

void TOptionsWindow::OnSliderChanging(int32_t sliderId, float value, TBaseSlider* /*slider*/)
{
    TUserInfo* profile = GetUserInfo();
    TSoundManager* sounds = GetSoundManager();
    if (sliderId == kMusicSliderId) {
        // The player must hear what the slider does.
        if (!sounds->IsAnyMusicPlaying()) {
            // While this track plays, further slider steps skip the branch, so a drag does not
            // restart it.
            mMusicStarted = true;
            sounds->PlayMusic(kMenuMusic);
        }
        profile->mMusicVolume = value;
        sounds->SetMusicVolume(value);
        return;
    }
    for (size_t group = 0; group < kSoundSliderIds.size(); ++group) {
        // Ids map by position: slider 9 is entry 1, so it sets mVoiceVolume and sound group 1. An
        // id not in the table changes nothing.
        if (sliderId != kSoundSliderIds[group]) continue;
        SoundVolume(profile, group) = value;
        sounds->SetSoundVolume(static_cast<int>(group), value);
    }
}
