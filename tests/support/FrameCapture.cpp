/*
 * Turns what SDL has rendered into plain ARGB pixel arrays, which can then be scaled, compared or
 * kept as PNG. ReadFrame does the reading for the capture functions, which differ in whether they
 * draw first and in the target and scale they set around it. They work on the shared renderer, so
 * target and scale have to be set back before the game draws again. A failed capture comes back as
 * an empty frame; test IsEmpty before calling At, which checks no bounds.
 */
#include "FrameCapture.h"

#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/Renderer.h"

Frame_t ReadFrame(SDL_Renderer* renderer)
{
    Frame_t frame;
    if (!renderer) return frame;
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) return frame;
    frame.mPixels.resize(static_cast<size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.mPixels.data(), w * 4) != 0) {
        // IsEmpty looks only at the pixels, so a failed read has to drop the buffer already sized
        // for it.
        frame.mPixels.clear();
        return frame;
    }
    frame.mWidth = w;
    frame.mHeight = h;
    return frame;
}

Frame_t DrawVirtualFrame()
{
    if (!gRenderer || !gRenderer->renderer) return Frame_t();
    SDL_Renderer* renderer = gRenderer->renderer;
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, gVirtualWidth, gVirtualHeight);
    if (!target) return Frame_t();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    const float scaleX = gScaleX, scaleY = gScaleY;
    SDL_SetRenderTarget(renderer, target);
    // With the target at the virtual size, a scale of 1 makes one virtual unit one pixel of the
    // frame.
    gScaleX = gScaleY = 1.0f;
    SDL_RenderClear(renderer);
    DrawApplication();
    Frame_t frame = ReadFrame(renderer);
    gScaleX = scaleX;
    gScaleY = scaleY;
    SDL_SetRenderTarget(renderer, previous);
    // SDL keeps the window's scale apart from a texture target's, so this has to follow the switch
    // back to the previous target.
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    SDL_DestroyTexture(target);
    return frame;
}

Frame_t DrawWindowFrame()
{
    if (!gRenderer || !gRenderer->renderer) return Frame_t();
    SDL_Renderer* renderer = gRenderer->renderer;
    SDL_RenderClear(renderer);
    DrawApplication();
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    // Read before the present, after which SDL no longer vouches for the back buffer's contents.
    Frame_t frame = ReadFrame(renderer);
    SDL_RenderSetScale(renderer, gScaleX, gScaleY);
    SDL_RenderPresent(renderer);
    return frame;
}

Frame_t ReadShownFrame()
{
    if (!gRenderer || !gRenderer->renderer) return Frame_t();
    SDL_Renderer* renderer = gRenderer->renderer;
    if (!gRenderer->mIsSoftware || SDL_GetRenderTarget(renderer)) return DrawWindowFrame();
    float scaleX = 1.0f, scaleY = 1.0f;
    // Asked of the renderer rather than taken from gScaleX and gScaleY, so that whatever scale was
    // in force is what goes back.
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    Frame_t frame = ReadFrame(renderer);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    return frame;
}

Frame_t ReadShownVirtualFrame()
{
    const Frame_t shown = ReadShownFrame();
    if (shown.IsEmpty() || (shown.mWidth == gVirtualWidth && shown.mHeight == gVirtualHeight)) return shown;
    return ScaleFrame(shown, gVirtualWidth, gVirtualHeight);
}

Frame_t ScaleFrame(const Frame_t& frame, int width, int height)
{
    Frame_t scaled;
    if (frame.IsEmpty() || width <= 0 || height <= 0) return scaled;
    scaled.mWidth = width;
    scaled.mHeight = height;
    scaled.mPixels.resize(static_cast<size_t>(width) * height);
    // In whole numbers: the middle of pixel x, (x + 0.5) * frame.mWidth / width, is never rounded
    // across a pixel's edge.
    for (int y = 0; y < height; ++y) {
        // From 5 rows to 2, y = 0 gives 1 * 5 / 4 = 1 and y = 1 gives 3 * 5 / 4 = 3. As 2 * y + 1
        // stays below 2 * height, the result stays below frame.mHeight.
        const int fromY = static_cast<int>((2LL * y + 1) * frame.mHeight / (2LL * height));
        for (int x = 0; x < width; ++x) {
            const int fromX = static_cast<int>((2LL * x + 1) * frame.mWidth / (2LL * width));
            scaled.mPixels[static_cast<size_t>(y) * width + x] = frame.At(fromX, fromY);
        }
    }
    return scaled;
}

bool SaveFramePng(const Frame_t& frame, const std::string& path)
{
    if (frame.IsEmpty()) return false;
    // The surface borrows the frame's pixels without copying them: the frame must outlive it, and
    // freeing it leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.mPixels.data()), frame.mWidth, frame.mHeight, 32,
                                           frame.mWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

Frame_t LoadFramePng(const std::string& path)
{
    Frame_t frame;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return frame;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return frame;
    frame.mWidth = argb->w;
    frame.mHeight = argb->h;
    frame.mPixels.resize(static_cast<size_t>(argb->w) * argb->h);
    // Copied row by row, because a surface's pitch may be wider than its pixels while the frame's
    // rows are packed.
    for (int y = 0; y < argb->h; ++y)
        memcpy(&frame.mPixels[static_cast<size_t>(y) * argb->w],
               static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch, static_cast<size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    return frame;
}

int CountDifferentPixels(const Frame_t& a, const Frame_t& b, int tolerance)
{
    // Two empty frames agree in size and give 0, so a failed capture has to be ruled out
    // beforehand.
    if (a.mWidth != b.mWidth || a.mHeight != b.mHeight) return -1;
    int different = 0;
    for (size_t i = 0; i < a.mPixels.size(); ++i) {
        // One byte at a time, alpha included; the break counts a pixel once however many channels
        // differ. 0xFF102030 against 0xFF122230 is one difference at tolerance 1 and none at 2.
        for (int shift = 0; shift < 32; shift += 8) {
            int ca = static_cast<int>((a.mPixels[i] >> shift) & 0xFF);
            int cb = static_cast<int>((b.mPixels[i] >> shift) & 0xFF);
            if (std::abs(ca - cb) > tolerance) {
                ++different;
                break;
            }
        }
    }
    return different;
}

int CountUnpaintedEdgePixels(const Frame_t& frame, bool (*unpainted)(uint32_t rgb))
{
    int count = 0;
    // A 4 x 3 frame wholly unpainted gives 3 + 4 = 7; an empty one gives 0.
    for (int y = 0; y < frame.mHeight; ++y) count += unpainted(frame.At(frame.mWidth - 1, y) & 0xFFFFFFu) ? 1 : 0;
    for (int x = 0; x < frame.mWidth; ++x) count += unpainted(frame.At(x, frame.mHeight - 1) & 0xFFFFFFu) ? 1 : 0;
    return count;
}
