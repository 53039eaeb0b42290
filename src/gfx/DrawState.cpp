#include "gfx/DrawState.h"

#include "app/AppGlobals.h"
#include "app/Renderer.h"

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
void MoveViewportOrigin(int x, int y)
{
    SDL_Rect viewport;
    SDL_RenderGetViewport(gRenderer->renderer, &viewport);
    viewport.x = x;
    viewport.y = y;
    SDL_RenderSetViewport(gRenderer->renderer, &viewport);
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
    if (gRenderer) gRenderer->FillRect(rect, color.r, color.g, color.b, color.a);
}

void DrawRectFrame(int x, int y, int width, int height, const Color_t& color)
{
    DrawRectFrame(x, y, width, height, color.r, color.g, color.b, color.a);
}
