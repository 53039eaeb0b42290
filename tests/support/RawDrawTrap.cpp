// Every suite that draws is linked with SDL's drawing calls wrapped (-Wl,--wrap, see
// tests/CMakeLists.txt): a call that reaches SDL's renderer while a kept layer records its draws
// is one the layer never sees, so that the kept picture would go stale where it draws. It fails
// the test that made it, the day such a draw is written; the draw itself still goes through. So
// does a draw on the window while the frame's clear is owed to its first draw (Renderer_t::OweClear),
// which would land under the clear or leave the last frame beside it. A write straight into the
// window's pixels flushes SDL's queue first, and is caught there.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/TLayerDraws.h"

namespace {
void Check(SDL_Renderer* renderer, const char* call)
{
    if (!gRenderer || renderer != gRenderer->renderer) return;
    if (TLayerDraws::IsRecording())
        ADD_FAILURE() << call << " reached SDL's renderer while a kept layer recorded its draws";
    else if (gRenderer->IsClearOwed() && !SDL_GetRenderTarget(renderer))
        ADD_FAILURE() << call << " drew on the window before the frame's clear was made";
}
}  // namespace

// Each wrapped call: its name, its arguments after the renderer as declared, and as passed on.
#define VORLIN_TRAP(name, params, args)                                                                                \
    extern "C" int __real_##name(SDL_Renderer* renderer PARAMS_##params);                                              \
    extern "C" int __wrap_##name(SDL_Renderer* renderer PARAMS_##params)                                               \
    {                                                                                                                  \
        Check(renderer, #name);                                                                                        \
        return __real_##name(renderer ARGS_##args);                                                                    \
    }

#define PARAMS_none
#define ARGS_none
#define PARAMS_point , int x, int y
#define ARGS_point , x, y
#define PARAMS_fpoint , float x, float y
#define ARGS_fpoint , x, y
#define PARAMS_points , const SDL_Point *points, int count
#define PARAMS_fpoints , const SDL_FPoint *points, int count
#define ARGS_list , points, count
#define PARAMS_line , int x1, int y1, int x2, int y2
#define PARAMS_fline , float x1, float y1, float x2, float y2
#define ARGS_line , x1, y1, x2, y2
#define PARAMS_rect , const SDL_Rect* rect
#define PARAMS_frect , const SDL_FRect* rect
#define ARGS_rect , rect
#define PARAMS_rects , const SDL_Rect *rects, int count
#define PARAMS_frects , const SDL_FRect *rects, int count
#define ARGS_rects , rects, count
#define PARAMS_copy , SDL_Texture *texture, const SDL_Rect *src, const SDL_Rect *dst
#define PARAMS_fcopy , SDL_Texture *texture, const SDL_Rect *src, const SDL_FRect *dst
#define ARGS_copy , texture, src, dst
#define PARAMS_copyex                                                                                                  \
    , SDL_Texture *texture, const SDL_Rect *src, const SDL_Rect *dst, double angle, const SDL_Point *center,           \
        SDL_RendererFlip flip
#define PARAMS_fcopyex                                                                                                 \
    , SDL_Texture *texture, const SDL_Rect *src, const SDL_FRect *dst, double angle, const SDL_FPoint *center,         \
        SDL_RendererFlip flip
#define ARGS_copyex , texture, src, dst, angle, center, flip
#define PARAMS_geometry                                                                                                \
    , SDL_Texture *texture, const SDL_Vertex *vertices, int vertexCount, const int *indices, int indexCount
#define ARGS_geometry , texture, vertices, vertexCount, indices, indexCount
#define PARAMS_geometryraw                                                                                             \
    , SDL_Texture *texture, const float *xy, int xyStride, const SDL_Color *color, int colorStride, const float *uv,   \
        int uvStride, int vertexCount, const void *indices, int indexCount, int indexSize
#define ARGS_geometryraw                                                                                               \
    , texture, xy, xyStride, color, colorStride, uv, uvStride, vertexCount, indices, indexCount, indexSize

VORLIN_TRAP(SDL_RenderClear, none, none)
VORLIN_TRAP(SDL_RenderDrawPoint, point, point)
VORLIN_TRAP(SDL_RenderDrawPointF, fpoint, fpoint)
VORLIN_TRAP(SDL_RenderDrawPoints, points, list)
VORLIN_TRAP(SDL_RenderDrawPointsF, fpoints, list)
VORLIN_TRAP(SDL_RenderDrawLine, line, line)
VORLIN_TRAP(SDL_RenderDrawLineF, fline, line)
VORLIN_TRAP(SDL_RenderDrawLines, points, list)
VORLIN_TRAP(SDL_RenderDrawLinesF, fpoints, list)
VORLIN_TRAP(SDL_RenderDrawRect, rect, rect)
VORLIN_TRAP(SDL_RenderDrawRectF, frect, rect)
VORLIN_TRAP(SDL_RenderDrawRects, rects, rects)
VORLIN_TRAP(SDL_RenderDrawRectsF, frects, rects)
VORLIN_TRAP(SDL_RenderFillRect, rect, rect)
VORLIN_TRAP(SDL_RenderFillRectF, frect, rect)
VORLIN_TRAP(SDL_RenderFillRects, rects, rects)
VORLIN_TRAP(SDL_RenderFillRectsF, frects, rects)
VORLIN_TRAP(SDL_RenderCopy, copy, copy)
VORLIN_TRAP(SDL_RenderCopyF, fcopy, copy)
VORLIN_TRAP(SDL_RenderCopyEx, copyex, copyex)
VORLIN_TRAP(SDL_RenderCopyExF, fcopyex, copyex)
VORLIN_TRAP(SDL_RenderGeometry, geometry, geometry)
VORLIN_TRAP(SDL_RenderGeometryRaw, geometryraw, geometryraw)
VORLIN_TRAP(SDL_RenderFlush, none, none)
