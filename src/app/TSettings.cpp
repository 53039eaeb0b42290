#include "app/TSettings.h"

#include "app/AppGlobals.h"
#include "app/TLog.h"
#include "app/TPlatform.h"

TSettings* gSettings = nullptr;

TSettings* CreateSettings(const std::string&)
{
    delete gSettings;
    gSettings = new TSettings();
    return gSettings;
}

void DestroySettings()
{
    delete gSettings;
    gSettings = nullptr;
}

void TSettings::UpdateDisplay(bool fullScreen, bool apply)
{
    TLog* log = TLog::Instance();
    BuildScreenModeList();
    log->Write("mWidthBeforeStart %d  mHeightBeforeStart %d", mWidthBeforeStart, mHeightBeforeStart);
    mRealResolutionWidth = mWidthBeforeStart;
    mRealResolutionHeight = mHeightBeforeStart;
    if (!gPortrait) {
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
        gScaleX = static_cast<float>(targetWidth) / static_cast<float>(GetScreenWidth());
        gScaleY = static_cast<float>(targetHeight) / static_cast<float>(GetScreenHeight());
        TPlatform::Instance()->SetDisplayMode(targetWidth, targetHeight, fullScreen);
    }
    log->Write("update display fullscreen = %d mRealResolutionWidth =  %d  mRealResolutionHeight = %d  "
               "mWindowedResolutionWidth =  %d  mWindowedResolutionHeight = %d offsetx = %d  offsety = %d",
               fullScreen ? 1 : 0, mRealResolutionWidth, mRealResolutionHeight, mWindowedResolutionWidth,
               mWindowedResolutionHeight, gOffsetX, gOffsetY);
    log->Write("scalex=%f scaley=%f", gScaleX, gScaleY);
}
