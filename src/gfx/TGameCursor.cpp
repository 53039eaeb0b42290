/*
 * Reads a cursor's fields from XML, then either cuts the current frame out of one texture and
 * draws it, or hands the picture to SDL as a colour cursor. Load comes before LoadImage, which
 * needs the file name it reads. Activate starts again at frame 0 and Update steps on from there,
 * both setting the image's source rectangle through ApplyFrame.
 */
#include "gfx/TGameCursor.h"

#include <algorithm>
#include <cstdio>

#include "app/File.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/ImageFile.h"
#include "gfx/TTexture.h"

void TGameCursor::Load(const TiXmlElement* element)
{
    mName = GetXmlString(element, "name");
    mFile = GetXmlString(element, "filename");
    int32_t x = 0, y = 0, w = 0, h = 0;
    GetXmlInts4(x, y, w, h, ",", element, "rect");
    // Far beyond any cursor picture, and small enough that frame offsets cannot overflow.
    const auto cut = [](int32_t v) { return std::clamp(v, -(1 << 20), 1 << 20); };
    mFrameRect = {cut(x), cut(y), cut(w), cut(h)};
    const std::string hotSpot = GetXmlString(element, "hotspot");
    int hotX = 0, hotY = 0;
    // A number that cannot be read stays 0: "5" gives (5, 0) and an empty text (0, 0).
    sscanf(hotSpot.c_str(), "%d,%d", &hotX, &hotY);
    mHotSpot = Point_t(hotX, hotY);
    mFrames = GetXmlInt(element, "frames", 1);
    mFrameTime = GetXmlFloat(element, "speed", 0.0f);
    mSystem = GetXmlBool(element, "system", false);
    if (mFrames < 1) {
        TLog::Instance()->Write("cursors.xml: cursor %s has %d frames; showing one", mName.c_str(), mFrames);
        mFrames = 1;
    }
}

void TGameCursor::LoadImage()
{
    mImage.SetTexture(mFile);
}

Rect_t TGameCursor::GetFrameRect(int32_t frame)
{
    const int32_t textureWidth = mImage.mTexture ? mImage.mTexture->GetWidth() : 0;
    const int32_t textureHeight = mImage.mTexture ? mImage.mTexture->GetHeight() : 0;
    Rect_t rect = mFrameRect;
    if (mFrames != 1) {
        const int32_t w = mFrameRect.w;
        const int32_t h = mFrameRect.h;
        int32_t columns = w > 0 ? textureWidth / w : 0;
        // Also reached with no texture loaded or a frame width of 0. One column keeps the division
        // below from dividing by zero; the message appears once for all cursors together.
        if (columns < 1) {
            static bool logged = false;
            if (!logged)
                TLog::Instance()->Write("cursor %s: frame width %d does not fit its texture %s (%d wide)",
                                        mName.c_str(), w, mFile.c_str(), textureWidth);
            logged = true;
            columns = 1;
        }
        // Frames of 32 by 32 in a texture 128 wide make 4 columns, so frame 5 lies at x 32, y 32.
        // The x and y of mFrameRect play no part here.
        rect = {w * (frame % columns), h * (frame / columns), w, h};
    } else if (mFrameRect.w <= 0) {
        return {0, 0, textureWidth, textureHeight};
    }
    // A frame larger than its picture would be drawn that large: the cursor is never bigger than it.
    if (textureWidth > 0) rect.w = std::min(rect.w, textureWidth);
    if (textureHeight > 0) rect.h = std::min(rect.h, textureHeight);
    return rect;
}

void TGameCursor::ApplyFrame()
{
    const Rect_t r = GetFrameRect(mFrame);
    mImage.SetSourceRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                         static_cast<float>(r.h));
}

// The image must be loaded by now, because the frame's place is worked out from the texture's
// size.
void TGameCursor::Activate()
{
    mFrame = 0;
    mFrameElapsed = 0.0f;
    ApplyFrame();
}

void TGameCursor::Update(float dt)
{
    mFrameElapsed += dt;
    // A call moves on by one frame at most and drops the time left over: at 0.1 seconds a frame
    // and a dt of 0.06, the frame changes at every second call.
    if (mFrameElapsed < mFrameTime) return;
    mFrame = mFrame + 1 >= mFrames ? 0 : mFrame + 1;
    mFrameElapsed = 0.0f;
    ApplyFrame();
}

void TGameCursor::DrawAtMouse(int32_t x, int32_t y)
{
    const int32_t w = mImage.GetWidth();
    const int32_t h = mImage.GetHeight();
    // The position given is the picture's centre: a 32 by 32 frame with hot spot (4, 2) and the
    // mouse at (100, 100) is centred on (112, 114), which puts its corner at (96, 98).
    mImage.SetPosition(static_cast<float>(x + w / 2 - mHotSpot.x), static_cast<float>(y + h / 2 - mHotSpot.y), true);
    mImage.Draw(1.0f);
}

void TGameCursor::DrawAt(int32_t x, int32_t y)
{
    mImage.SetPosition(static_cast<float>(x), static_cast<float>(y), true);
    mImage.Draw(1.0f);
}

TSystemGameCursor::~TSystemGameCursor()
{
    if (!mSdlCursor) return;
    // Only a cursor still in use is switched away from before it is freed; another one showing
    // stays.
    if (SDL_GetCursor() == mSdlCursor) SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(mSdlCursor);
}

void TSystemGameCursor::Activate()
{
    if (!mSdlCursor && !mTried) {
        // Made once per cursor: switching back and forth must not leak a cursor each time.
        mTried = true;
        std::string path = mFile;
        if (path.find('.') == std::string::npos) path += ".png";
        SDL_Surface* surface = LoadImageSurface(path);
        if (surface) {
            mSdlCursor = SDL_CreateColorCursor(surface, mHotSpot.x, mHotSpot.y);
            // SDL has copied the pixels into the cursor, so the surface is no longer needed.
            SDL_FreeSurface(surface);
        }
        if (!mSdlCursor) TLog::Instance()->Write("cursor %s: no system cursor from %s", mName.c_str(), path.c_str());
    }
    if (mSdlCursor) SDL_SetCursor(mSdlCursor);
}

std::unique_ptr<TGameCursor> NewGameCursor(bool system)
{
    if (system) return std::make_unique<TSystemGameCursor>();
    return std::make_unique<TGameCursor>();
}

void SetSystemCursorImage(const std::string& name, int32_t hotX, int32_t hotY)
{
    static SDL_Cursor* shown = nullptr;  // the last one made here
    std::string path = name;
    if (path.find('.') == std::string::npos) path += ".png";
    SDL_Surface* surface = LoadImageSurface(path);  // quiet when missing, said when damaged
    if (!surface) return;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    if (!cursor) return;
    // The new cursor is in use before the old one is freed, and the returns above leave both the
    // pointer and shown untouched.
    SDL_SetCursor(cursor);
    // SDL frees only a cursor it still holds, so one that went with an earlier video start is safe.
    if (shown) SDL_FreeCursor(shown);
    shown = cursor;
}
