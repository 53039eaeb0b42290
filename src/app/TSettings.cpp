/*
 * Owns the one settings object behind gSettings and supplies the base behaviour of TSettings: the
 * display switch, the profile resets and the repair of player folders. UpdateDisplay is the centre
 * of the display side: it rebuilds the mode list, picks the target size, derives the scale from
 * it, and only then switches the window. Apply and ToggleFullscreen both go through it and differ
 * in where the full-screen choice comes from.
 */
#include "app/TSettings.h"

#include <SDL.h>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TAppShell.h"
#include "app/TLog.h"
#include "app/TMySettings.h"
#include "app/TPlatform.h"
#include "app/TUserInfo.h"

TSettings* gSettings = nullptr;

TSettings* CreateSettings(const std::string& kind)
{
    // The old object goes first, so an unknown kind leaves gSettings null and returns null.
    delete gSettings;
    gSettings = nullptr;
    if (kind == "mysettings")
        gSettings = new TMySettings();
    else
        TLog::Instance()->Write("unknown settings kind %s", kind.c_str());
    return gSettings;
}

namespace {
void MakeMissingPlayerFolder(int32_t index)
{
    const std::string folder = gSettings->GetUserIdText(index);
    if (TPlatform::Instance()->MakeMissingSubfolder(folder))
        TLog::Instance()->Write("the folder %s/%s of player %s was missing: made again",
                                TPlatform::Instance()->GetUserFolder().c_str(), folder.c_str(),
                                gSettings->GetUserName(index).c_str());
}
}  // namespace

void MakeMissingPlayerFolders()
{
    if (!gSettings) return;
    for (int32_t i = 0; i < gSettings->GetUserCount(); ++i) MakeMissingPlayerFolder(i);
}

void MakeMissingPlayerFolderOf(const std::string& savedName)
{
    const std::string prefix = "user:";
    const size_t slash = savedName.find('/');
    if (!gSettings || savedName.rfind(prefix, 0) != 0 || slash == std::string::npos) return;
    // "user:7/pic" has its slash at 6 and the prefix is 5 long, so one character, "7", is cut out.
    // It is then matched against the listed players, so a folder that belongs to none of them is
    // not made.
    const std::string folder = savedName.substr(prefix.size(), slash - prefix.size());
    for (int32_t i = 0; i < gSettings->GetUserCount(); ++i)
        if (gSettings->GetUserIdText(i) == folder) MakeMissingPlayerFolder(i);
}

void DestroySettings()
{
    delete gSettings;
    gSettings = nullptr;
    // The profile lives as long as the settings that load and save it, so a new start begins clean.
    DestroyUserInfo();
}

void ApplyUserVolumes()
{
    TUserInfo* user = GetUserInfo();
    if (gAppShell) gAppShell->ApplyVolumes(user->mMusicVolume, user->mSoundVolume, user->mVoiceVolume);
}

bool IsWindowFullscreen()
{
    return gWindow && (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

void TSettings::Apply()
{
    UpdateDisplay(IsFullscreen(), true);
    ApplyUserVolumes();
}

void TSettings::NewGame()
{
    mGameState = 3;
    // The game starts over; the volumes the player hears and the options show stay.
    TUserInfo* user = GetUserInfo();
    // Copied before Reset and put back before the save, so the saved profile holds the volumes in
    // use.
    const Volumes_t heard = user->GetVolumes();
    user->Reset();
    user->SetVolumes(heard);
    SaveCurrentUser();
}

void TSettings::ResetUserInfo()
{
    GetUserInfo()->Reset();
}

void TSettings::ClearUserInfo()
{
    GetUserInfo()->Reset();
}

bool TSettings::ToggleFullscreen()
{
    // Starts from the window's actual state, not from the stored choice that Apply uses.
    UpdateDisplay(!IsWindowFullscreen(), true);
    return true;
}

bool TSettings::RestoreScreenMode()
{
    TPlatform::Instance()->SetDisplayMode(GetScreenWidth(), GetScreenHeight(), IsWindowFullscreen());
    return true;
}

void TSettings::UpdateDisplay(bool fullScreen, bool apply)
{
    TLog* log = TLog::Instance();
    // Has to run first: it sets gPortrait and the windowed size used below. The real resolution it
    // also writes is replaced straight after.
    BuildScreenModeList();
    log->Write("mWidthBeforeStart %d  mHeightBeforeStart %d", mWidthBeforeStart, mHeightBeforeStart);
    mRealResolutionWidth = mWidthBeforeStart;
    mRealResolutionHeight = mHeightBeforeStart;
    if (!gPortrait) {
        // One short side is enough: a windowed start from 1280x720 gets 1024x600 because 720 <=
        // 800, while 1920x1080 stays as it is.
        if (!fullScreen && (mWidthBeforeStart <= 1024 || mHeightBeforeStart <= 800)) {
            mRealResolutionWidth = 1024;
            mRealResolutionHeight = 600;
        }
    } else if (fullScreen || (mWidthBeforeStart > 800 && mHeightBeforeStart > 1024)) {
        mRealResolutionHeight = gVirtualWidth;
    } else {
        mRealResolutionWidth = 600;
        mRealResolutionHeight = 800;
    }
    if (apply) {
        gOffsetX = 0;
        int targetWidth = fullScreen ? mRealResolutionWidth : mWindowedResolutionWidth;
        int targetHeight = fullScreen ? mRealResolutionHeight : mWindowedResolutionHeight;
        // The scale maps layout units to the target size: an 800x600 window for a 1024x768 layout
        // gives 0.78125 both ways.
        gScaleX = static_cast<float>(targetWidth) / static_cast<float>(GetScreenWidth());
        gScaleY = static_cast<float>(targetHeight) / static_cast<float>(GetScreenHeight());
        TPlatform::Instance()->SetDisplayMode(targetWidth, targetHeight, fullScreen);
        UpdateRenderScale();
    }
    log->Write("update display fullscreen = %d mRealResolutionWidth =  %d  mRealResolutionHeight = %d  "
               "mWindowedResolutionWidth =  %d  mWindowedResolutionHeight = %d offsetx = %d  offsety = %d",
               fullScreen ? 1 : 0, mRealResolutionWidth, mRealResolutionHeight, mWindowedResolutionWidth,
               mWindowedResolutionHeight, gOffsetX, gOffsetY);
    log->Write("scalex=%f scaley=%f", gScaleX, gScaleY);
    // Comes after the switch, so that an override can read the state the window really ended up
    // in.
    if (apply) RefreshFullscreenFlag();
}
