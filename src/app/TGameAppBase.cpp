/*
 * Sets the global scale and active flag, notes the desktop and virtual sizes, then runs one task
 * from Tick at 16 ms intervals.
 */
#include "app/TGameAppBase.h"

#include <SDL.h>

#include "app/AppGlobals.h"
#include "app/TClock.h"
#include "app/TLog.h"

TGameAppBase::TGameAppBase()
{
    gScaleX = 1.0f;
    gScaleY = 1.0f;
    gAppActive = true;
    SDL_DisplayMode desktop;
    // When the query fails, the two sizes keep their earlier values.
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        mWidthBeforeStart = desktop.w;
        mHeightBeforeStart = desktop.h;
    }
    TLog::Instance()->Write("mWidthBeforeStart =  %d  mHeightBeforeStart = %d", mWidthBeforeStart, mHeightBeforeStart);
    mRealResolutionWidth = gVirtualWidth;
    mRealResolutionHeight = gVirtualHeight;
}

void TGameAppBase::Tick()
{
    if (!mTask) {
        mTask = std::make_unique<TMyAppTask>();
        mTask->mInterval = 16;
        mTask->mResetFromNow = true;
        mTask->mCatchUp = false;
        // The first run is due 16 ms after the first Tick.
        mTask->mNextRun = TClock::GetTicks() + 16;
    }
    if (mTask->IsDue()) mTask->Execute();
}
