#include "gfx/DrawState.h"

#include <cmath>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TRenderScaleScope.h"
#include "gfx/TLayerDraws.h"

Matrix3_t MultiplyMatrix3(const Matrix3_t& a, const Matrix3_t& b)
{
    Matrix3_t result;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) result.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j];
        result.m[i][2] = 0.0f;
    }
    for (int j = 0; j < 3; ++j) result.m[2][j] = a.m[2][j];
    return result;
}

void Matrix3_t::Scale(float sx, float sy)
{
    *this = MultiplyMatrix3(*this, Diagonal(sx, sy));
}

DrawState_t::DrawState_t(float x, float y, float alpha, float scale, int32_t flags) : mAlpha(alpha), mFlags(flags)
{
    if (scale != 1.0f) mMatrix = MultiplyMatrix3(mMatrix, Matrix3_t::Diagonal(scale, scale));
    mMatrix.SetTranslation(x, y);
}

namespace {
// The origin is in layout units at the render scale in force; the viewport is read and set at scale
// 1, in output pixels. Through a fractional scale SDL rounds the size down on the way out and again
// on the way back, and a viewport narrowed so leaves the output's last columns unpainted.
void MoveViewportOrigin(int x, int y)
{
    SDL_Renderer* renderer = gRenderer->renderer;
    const TRenderScaleScope outputPixels(renderer, 1.0f, 1.0f);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    viewport.x = static_cast<int>(std::floor(static_cast<float>(x) * outputPixels.GetOuterX()));
    viewport.y = static_cast<int>(std::floor(static_cast<float>(y) * outputPixels.GetOuterY()));
    SDL_RenderSetViewport(renderer, &viewport);
}
}  // namespace

void SetRenderOffsetScale(float x, float y, float sx, float sy)
{
    if (!gRenderer || !gRenderer->renderer) return;
    gRenderer->mViewportX = static_cast<int32_t>(x);
    gRenderer->mViewportY = static_cast<int32_t>(y);
    MoveViewportOrigin(gRenderer->mViewportX, gRenderer->mViewportY);
    SDL_RenderSetScale(gRenderer->renderer, gScaleX * sx, gScaleY * sy);
}

void ResetRenderOffsetScale()
{
    if (!gRenderer || !gRenderer->renderer) return;
    SDL_RenderSetScale(gRenderer->renderer, gScaleX, gScaleY);
    gRenderer->mViewportX = 0;
    gRenderer->mViewportY = 0;
    MoveViewportOrigin(0, 0);
}

void FillRect(const SDL_Rect& rect, const Color_t& color)
{
    if (TLayerDraws::IsRecording()) {
        TLayerDraws::RecordFill(rect, color);
        return;
    }
    if (!gRenderer) return;
    const auto fill = [&] { gRenderer->FillRect(rect, color.r, color.g, color.b, color.a); };
    if (TLayerDraws::IsPatching())
        TLayerDraws::DrawInParts(TLayerDraws::FindFillBounds(rect), fill);
    else
        fill();
}

// Through FillRect, which a kept layer records.
void DrawRectFrame(int x, int y, int width, int height, const Color_t& color)
{
    ForEachFrameStrip(x, y, width, height, [&](const SDL_Rect& strip) { FillRect(strip, color); });
}
