/*
 * Plays the numbered splash pictures one at a time and then puts the main menu in their place. The
 * constructor collects the file names and decodes the first picture. After that Update drives a
 * small state machine: fade in, hold, fade out, gap, with Next choosing the following picture or
 * ending the show. DrawSelf sets the flag that lets Update begin, so a window that is not drawn
 * never advances. Once Next returns true the window may be gone, and its caller must return at
 * once.
 */
#include "screens/TLogosWindow.h"

#include <cmath>
#include <cstdio>

#include "app/File.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "gfx/TPictureLoadScope.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"
#include "screens/TMainMenu.h"
#include "ui/TMyWindowManager.h"

namespace {
constexpr float kFadeInTime = 1.0f;
constexpr float kFadeOutTime = 1.0f;
constexpr float kSkipFadeTime = 0.5f;
constexpr float kGapTime = 0.5f;
constexpr float kGrownScale = 1.1f;

std::string SplashName(int number, const char* extension)
{
    char name[64];
    snprintf(name, sizeof(name), "branding/splash%d.%s", number, extension);
    return name;
}
}  // namespace

TLogosWindow::TLogosWindow() : TClassicWindow("", false)
{
    TLog::Instance()->Write("LogosWindow start constructor");
    mName = "logos";
    mX = 0;
    mY = 0;
    mWidth = GetScreenWidth();
    mHeight = GetScreenHeight();
    mScale.SetValue(1.0f);
    FindPictures();
    // The first picture is what the first frames wait for: decoded now, while the rest of the game
    // has not yet asked for anything.
    if (!mPictures.empty()) {
        const TPictureLoadScope load(false);
        mFirstPicture = GetTexture(mPictures.front().mTexture);
    }
    TLog::Instance()->Write("LogosWindow end constructor");
}

TLogosWindow::~TLogosWindow() = default;

void TLogosWindow::FindPictures()
{
    mPictures.clear();
    for (int n = 1;; ++n) {
        std::string name = SplashName(n, "jpg");
        if (!FileExists(name)) name = SplashName(n, "png");
        if (!FileExists(name)) break;
        mPictures.push_back({name, 2.0f});
    }
}

bool TLogosWindow::Next()
{
    // A repeated call after the end must not build a second main menu.
    if (mIndex == kIndexFinished) return false;
    TLog::Instance()->Write("logos next %d", mIndex);
    ++mIndex;
    if (mIndex < static_cast<int32_t>(mPictures.size())) {
        // Splash pictures are never hit-tested: no alpha mask for them.
        {
            const TPictureLoadScope load(false);
            mPicture.SetTexture(mPictures[static_cast<size_t>(mIndex)].mTexture);
        }
        mFirstPicture.Reset();  // the picture holds it now, or it was not the first
        mPicture.SetPosition(static_cast<float>(GetScreenWidth() / 2), static_cast<float>(GetScreenHeight() / 2), true);
        mPicture.StartFade(0.0f, 1.0f, kFadeInTime);
        mScale.SetValue(1.0f);
        mPicture.SetScale(1.0f);
        mState = kFadingIn;
        return false;
    }
    mIndex = kIndexFinished;
    mPicture.FreeTexture();
    TLog::Instance()->Write("add mainmenu");
    TMyWindowManager::Instance()->SetScreen(new TMainMenu(), true, 1);
    return true;
}

bool TLogosWindow::Update(float dt)
{
    mScale.Update(dt);
    mPicture.SetScale(mScale.GetValue());
    if (!mDrawn) return false;
    // With an empty list the first Next() already installs the main menu, so no member may be read
    // after it returns true.
    if (mState == kBeforeFirst && Next()) return false;

    if (mPicture.Update(dt)) {
        if (mState == kFadingIn) {
            mState = kHolding;
            mTimer = 0.0f;
        } else if (mState == kFadingOut) {
            mState = kGap;
            mTimer = 0.0f;
        }
    }
    // The finished index is -2, which must not reach the vector if the window is still updated.
    if (mIndex < 0 || mIndex >= static_cast<int32_t>(mPictures.size())) return false;
    const float duration = mPictures[static_cast<size_t>(mIndex)].mDuration;
    if (mState == kHolding) {
        mTimer += dt;
        // Growth starts halfway through the hold and lasts a full hold time. For 2 seconds it
        // begins at 1 and runs on through the one-second fade-out.
        if (mTimer >= duration * 0.5f && !mScale.mRunning) mScale.Start(1.0f, kGrownScale, std::fabs(duration), true);
        if (mTimer >= duration) {
            mPicture.StartFade(1.0f, 0.0f, kFadeOutTime);
            mState = kFadingOut;
        }
    } else if (mState == kGap) {
        mTimer += dt;
        // After the last picture there is no gap: the menu is asked for at once.
        const bool last = mIndex + 1 >= static_cast<int32_t>(mPictures.size());
        if (mTimer >= kGapTime || last) Next();  // nothing of this window is touched afterwards
    }
    return false;
}

void TLogosWindow::DrawSelf()
{
    mDrawn = true;
    mPicture.Draw(1.0f);
}

void TLogosWindow::OnMouseDown(MouseEvent_t* event)
{
    // A click during the fade-out or the gap is ignored, so repeated clicks cannot restart the
    // fade.
    if (mState != kFadingIn && mState != kHolding) return;
    mPicture.StartFade(1.0f, 0.0f, kSkipFadeTime);
    mState = kFadingOut;
}
