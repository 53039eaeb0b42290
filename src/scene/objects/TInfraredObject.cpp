/*
 * Composes and draws what a lens reveals of an object, and lets the object flee and be caught. The
 * setters store the overlap, the lens mask and the under-tool switch; Update uses them to compose
 * mPicture, and DrawUnderTool later draws that picture when mMaskHit says it holds a visible
 * pixel. A move with the catcher starts a flight that Update advances, while a press sets mCaught,
 * which ends the composing and is saved.
 */
#include "scene/objects/TInfraredObject.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/AppGlobals.h"
#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "gfx/DrawState.h"
#include "gfx/StaticImage.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"
#include "scene/ObjectReactions.h"
#include "scene/objects/GhostFlight.h"
#include "scene/objects/TObjectRecordGuard.h"

namespace {
constexpr int kStreamingTexture = 1;

// A coordinate of the overlap, in picture pixels, cut to [0, limit]: the overlap comes from the
// room and may reach past the picture, or be no number at all.
int32_t PictureCoordinate(double value, int32_t limit)
{
    // std::clamp would pass a NaN on, and casting one to an integer is undefined. With a limit of
    // 100, 12.9 gives 12, -3 gives 0 and 140 gives 100.
    if (!std::isfinite(value)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(value), 0.0, static_cast<double>(limit)));
}

// Every pixel of a locked picture transparent; pitch is in pixels.
void ClearLockedPixels(uint32_t* pixels, int pitch, int32_t width, int32_t height)
{
    // Cleared row by row, as the pitch may be wider than the picture and the padding between rows
    // is not part of it.
    for (int32_t row = 0; row < height; ++row)
        std::memset(pixels + static_cast<ptrdiff_t>(row) * pitch, 0, static_cast<size_t>(width) * 4);
}
}  // namespace

bool TInfraredObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mCanBeCaught = GetXmlBool(element, "canbecatched", true);
    mReactions.mTFlags = ParseFlagGroups(GetXmlString(element, "findinfrared"));
    mSpeed = GetXmlFloat(element, "speed", 0.0f);
    if (!std::isfinite(mSpeed)) mSpeed = 0.0f;
    // Its colours are composed under the lens, so its picture keeps a copy of them.
    mCacheRgb = true;
    mHoldToolAfterUse = 1;
    mSoundTool.clear();
    mStartX = SaturateToInt32(GetX());
    mStartY = SaturateToInt32(GetY());
    return true;
}

void TInfraredObject::LoadResources()
{
    // The picture's alpha is composed, so it is kept while loading; hits go by the rectangle.
    mCheckOnlyBounds = false;
    if (!mCaught) {
        TObject::LoadResources();
        const int width = GetWidth(), height = GetHeight();
        if (width > 0 && height > 0) mPicture = CreateTexture(width, height, kStreamingTexture);
        // A new texture's pixels are not defined until written, so it is cleared before anything
        // can draw it.
        if (mPicture) ClearPicture(mPicture);
    }
    mCheckOnlyBounds = true;
}

void TInfraredObject::FreeResources()
{
    TObject::FreeResources();
    mPicture.Reset();
}

bool TInfraredObject::Update(float dt)
{
    // Composed before the mover shifts the object, because the stored overlap is measured against
    // the position it still has here.
    if (mUnderTool && !mCaught) ComposeUnderTool(mPicture);
    if (mMover.mActive) {
        mMover.Update(dt);
        SetPosition(mMover.mCurrentX, mMover.mCurrentY, true);
    }
    return TObject::Update(dt);
}

bool TInfraredObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    // The catcher is checked before the base handling, so a press with another tool does not reach
    // it.
    if (!mCanBeCaught || !GhostFlight::HoldsCatcher(event, mNeededTools) || !TObject::OnMouseDown(event)) return false;
    mCaught = true;
    return true;
}

bool TInfraredObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    if (!GhostFlight::HoldsCatcher(event, mNeededTools) || !TObject::OnMouseMove(event, hoverTaken)) return false;
    // A flight under way runs to its end before a move can start another, and a speed of 0 starts
    // none.
    if (!mMover.mActive && mSpeed != 0.0f)
        GhostFlight::Start(mMover, SaturateToInt32(GetX()), SaturateToInt32(GetY()), PickFleeTarget(), mSpeed);
    return true;
}

Point_t TInfraredObject::PickFleeTarget() const
{
    return GhostFlight::PickTarget(mStartX, mStartY, SaturateToInt32(mWidth), SaturateToInt32(mHeight));
}

void TInfraredObject::SetOverlap(float x, float y, float w, float h)
{
    mOverlapX = x;
    mOverlapY = y;
    mOverlapW = w;
    mOverlapH = h;
}

void TInfraredObject::SetToolMask(int32_t x, int32_t y, const TexturePtr& mask)
{
    mMaskOffsetX = x;
    mMaskOffsetY = y;
    mMask = mask;
}

void TInfraredObject::ClearToolMask()
{
    mMaskOffsetX = 0;
    mMaskOffsetY = 0;
    mMask.Reset();
}

void TInfraredObject::ComposeUnderTool(const TexturePtr& target)
{
    // Reset before the lock, so a failed lock also leaves nothing to draw.
    mMaskHit = false;
    void* data = nullptr;
    int pitch = 0;
    if (!target || !target->Lock(&data, &pitch)) return;
    auto* pixels = static_cast<uint32_t*>(data);
    const int32_t pictureWidth = target->GetWidth(), pictureHeight = target->GetHeight();
    ClearLockedPixels(pixels, pitch, pictureWidth, pictureHeight);
    const TexturePtr image = mImage ? mImage->GetTexture() : TexturePtr();
    // The same corner as the room's overlap test, so the region lies inside the picture; it is cut
    // to the picture all the same.
    const double left = std::trunc(static_cast<double>(GetX())), top = std::trunc(static_cast<double>(GetY()));
    // From screen to picture pixels: with the object at x 100.6 and the overlap at 130, left is
    // 100 and the first column 30.
    const int32_t firstColumn = PictureCoordinate(mOverlapX - left, pictureWidth);
    const int32_t firstRow = PictureCoordinate(mOverlapY - top, pictureHeight);
    const int32_t width = std::min(PictureCoordinate(mOverlapW, pictureWidth), GetWidth());
    const int32_t height = std::min(PictureCoordinate(mOverlapH, pictureHeight), GetHeight());
    // A picture 64 wide with a first column of 50 and a width of 30 stops at 64, not 80.
    const int32_t lastColumn = std::min(firstColumn + width, pictureWidth);
    const int32_t lastRow = std::min(firstRow + height, pictureHeight);
    if (image && mMask) {
        const int32_t maskWidth = mMask->GetWidth(), maskHeight = mMask->GetHeight();
        for (int32_t y = firstRow; y < lastRow; ++y) {
            uint32_t* line = pixels + static_cast<ptrdiff_t>(y) * pitch;
            for (int32_t x = firstColumn; x < lastColumn; ++x) {
                // The object's corner in the lens picture plus the pixel gives the mask pixel: an
                // offset of 25 and an x of 10 read mask column 35. Pixels beyond the mask stay
                // transparent.
                const int64_t mx = int64_t{mMaskOffsetX} + x, my = int64_t{mMaskOffsetY} + y;
                if (mx < 0 || my < 0 || mx >= maskWidth || my >= maskHeight) continue;
                const uint8_t m = mMask->GetAlphaAt(static_cast<int>(mx), static_cast<int>(my));
                // The two alphas multiply: 200 under a mask of 128 gives 100 after truncation.
                const auto alpha = static_cast<uint32_t>(image->GetAlphaAt(x, y) * (m / 255.0));
                // mMaskHit is set past this test, so an overlap with nothing visible in it is not
                // drawn at all.
                if (alpha == 0) continue;
                mMaskHit = true;
                // A picture loaded without its colour copy (shared with another user) shows white.
                uint8_t r = 255, g = 255, b = 255;
                image->GetColorAt(x, y, r, g, b);
                // CreateTexture makes ARGB8888 pictures: the words are in that order.
                line[x] = alpha << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
            }
        }
    }
    target->Unlock();
}

void TInfraredObject::ClearPicture(const TexturePtr& target)
{
    void* data = nullptr;
    int pitch = 0;
    if (!target || !target->Lock(&data, &pitch)) return;
    ClearLockedPixels(static_cast<uint32_t*>(data), pitch, target->GetWidth(), target->GetHeight());
    mMaskHit = false;
    target->Unlock();
}

void TInfraredObject::PropagateD(int)
{
    ClearPicture(mPicture);
}

void TInfraredObject::DrawSelf(float)
{
    DrawUnderTool();
}

void TInfraredObject::DrawUnderTool()
{
    if (!mUnderTool || !mMaskHit || !mVisible || !mPicture) return;
    DrawState_t state;
    state.mAlpha = mAlpha;
    state.mMatrix.SetTranslation(GetX() + static_cast<float>(gOffsetX), GetY() + static_cast<float>(gOffsetY));
    mPicture->Draw(state);
}

void TInfraredObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteByte(mCaught ? 1 : 0);
}

bool TInfraredObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    if (TObject::LoadState(in) && in.GetBytesLeft() >= 1) {
        // mCaught changes only once its byte is known to be there, so a refused record leaves it
        // as it was.
        mCaught = in.ReadByte() != 0;
        return true;
    }
    before.Restore();
    return false;
}
