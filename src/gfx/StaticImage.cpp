#include "gfx/StaticImage.h"

#include <cmath>

#include "app/AppGlobals.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

namespace {
// A source rectangle comes from data files: a size beyond any texture is cut before it becomes an int.
int SourceSize(float size)
{
    return size >= 1073741824.0f ? 1073741824 : static_cast<int>(size);
}
}  // namespace

void StaticImage::SetPosition(float x, float y, bool centered)
{
    DrawObject::SetPosition(x, y, centered);
    mCentered = centered;
}

int StaticImage::GetWidth()
{
    if (mDrawState.mSrcW > 0.0f) return SourceSize(mDrawState.mSrcW);
    return mTexture ? mTexture->GetWidth() : 0;
}

int StaticImage::GetHeight()
{
    if (mDrawState.mSrcH > 0.0f) return SourceSize(mDrawState.mSrcH);
    return mTexture ? mTexture->GetHeight() : 0;
}

void StaticImage::SetTexture(const std::string& name)
{
    FreeTexture();
    if (name.empty()) return;
    mTextureName = name;
    mTexture = GetTexturePair(name, name, true);
    if (!mTexture) mTexture = ::GetTexture(name);
}

void StaticImage::SetStreamingTexture(const std::string& name)
{
    FreeTexture();
    if (name.empty()) return;
    mTextureName = name;
    mTexture = GetIndexedTexture(name);
}

void StaticImage::UpdateDrawState()
{
    DrawState_t& s = mDrawState;
    s.mMatrix = MultiplyMatrix3(Matrix3_t::Identity(), Matrix3_t::Diagonal(mScaleX, mScaleY));
    s.mAngle = mAngle;
    float x = mOffsetX + mX + static_cast<float>(gOffsetX);
    float y = mOffsetY + mY + static_cast<float>(gOffsetY);
    if (mCentered) {
        float shiftX = s.mCenterX;
        float shiftY = s.mCenterY;
        if (s.mFlags & kDrawSourceRect) {
            // The middle of the source rectangle, counted from the texture's corner like every centre.
            s.mCenterX = s.mSrcX + s.mSrcW * 0.5f;
            s.mCenterY = s.mSrcY + s.mSrcH * 0.5f;
            shiftX = s.mSrcW * 0.5f;
            shiftY = s.mSrcH * 0.5f;
        } else if (mTexture && !mCustomCenter) {
            s.mCenterX = shiftX = mTexture->GetWidth() * 0.5f;
            s.mCenterY = shiftY = mTexture->GetHeight() * 0.5f;
            s.mFlags |= kDrawCenter;
        }
        x -= shiftX * mScaleX;
        y -= shiftY * mScaleY;
    } else if (!mCustomCenter) {
        s.mCenterX = s.mCenterY = 0.0f;
        s.mFlags &= ~kDrawCenter;
    } else {
        x -= (s.mCenterX - s.mSrcX) * mScaleX;
        y -= (s.mCenterY - s.mSrcY) * mScaleY;
    }
    s.mMatrix.SetTranslation(x, y);
}

void StaticImage::Draw(float parentAlpha)
{
    if (!mTexture || mTexture->GetWidth() == 0 || !mVisible) return;
    UpdateDrawState();
    mDrawState.mAlpha = mAlpha * parentAlpha;
    mTexture->Draw(mDrawState);
}

bool StaticImage::IsOpaqueAt(int x, int y, int threshold)
{
    if (!mTexture || x < 0 || y < 0 || x > mTexture->GetWidth() - 1 || y > mTexture->GetHeight() - 1) return false;
    return static_cast<int>(mTexture->GetAlphaAt(x, y)) >= threshold;
}

bool StaticImage::HitTest(int x, int y)
{
    // A zero scale leaves no point to hit (and nothing to divide by).
    if (mScaleX == 0.0f || mScaleY == 0.0f || !std::isfinite(mScaleX) || !std::isfinite(mScaleY)) return false;
    double px = x;
    double py = y;
    if (mCustomCenter) {
        const double theta = -static_cast<double>(mAngle);
        // Truncated as whole pixels, in double: an image placed far outside the int range must
        // miss, not overflow a conversion.
        const double dx = x - std::trunc(static_cast<double>(GetX()));
        const double dy = y - std::trunc(static_cast<double>(GetY()));
        const double rx = std::trunc(dx * std::cos(theta) - dy * std::sin(theta));
        const double ry = std::trunc(dx * std::sin(theta) + dy * std::cos(theta));
        px = std::trunc(GetWidth() * mScaleX * 0.5f + rx);
        py = std::trunc(GetHeight() * mScaleY * 0.5f + ry);
    }
    const double tx = px * (1.0f / mScaleX);
    const double ty = py * (1.0f / mScaleY);
    // Outside the int range is outside the texture too.
    if (!(std::fabs(tx) < 1e9) || !(std::fabs(ty) < 1e9)) return false;
    return IsOpaqueAt(static_cast<int>(tx), static_cast<int>(ty), 63);
}
