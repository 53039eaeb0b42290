/*
 * Times the plainest full frame SDL can give, one texture copied over the whole output and
 * presented, as a measure for the game's own frames. Registering opens nothing: each benchmark
 * opens its floor when it first runs, with gRenderer in place, and keeps it for later runs.
 * CloseFloorFrame has to come before the renderer is destroyed. The results meet the game's only
 * by name, in TRatioReporter.
 */
#include "TFloorFrame.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "TRatioReporter.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"

// The library forms these names from the registered name and the DenseRange argument, so they must
// change together with RegisterFloorFrame.
const char* const kNearestFloor = "BM_FloorFrameScaled/0";
const char* const kLinearFloor = "BM_FloorFrameScaled/1";

namespace {
TFloorFrame sFloor;
bool sFloorOpen = false;
// Indexed by the benchmark's argument: 0 nearest, 1 linear.
TFloorFrame sScaledFloors[2];
bool sScaledOpen[2] = {};
const char* const kFloorName = "BM_FloorFrame";

void BM_FloorFrameScaled(benchmark::State& state)
{
    const int linear = static_cast<int>(state.range(0));
    // The library calls this function several times to settle on an iteration count and for
    // repetitions. The flag keeps the texture across those calls, and its making stays outside the
    // timed loop; a failed opening is tried again at the next call.
    if (!sScaledOpen[linear])
        sScaledOpen[linear] =
            gRenderer &&
            sScaledFloors[linear].Open(gRenderer->renderer, true, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (!sScaledOpen[linear]) {
        state.SkipWithError("no floor frame");
        return;
    }
    for (auto _ : state) sScaledFloors[linear].Draw();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(gRenderer->renderer, &w, &h);
    state.SetLabel("raw SDL: one opaque 1366x768 picture scaled to " + std::to_string(w) + "x" + std::to_string(h) +
                   (linear ? ", linear" : ", nearest"));
}

void BM_FloorFrame(benchmark::State& state)
{
    if (!sFloorOpen) sFloorOpen = gRenderer && sFloor.Open(gRenderer->renderer);
    if (!sFloorOpen) {
        state.SkipWithError("no floor frame");
        return;
    }
    for (auto _ : state) sFloor.Draw();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(gRenderer->renderer, &w, &h);
    state.SetLabel("raw SDL: one opaque " + std::to_string(w) + "x" + std::to_string(h) +
                   " picture copied at its own size");
}
}  // namespace

// The output's size is read once here, so after the window changes size the floor has to be opened
// again to match it.
bool TFloorFrame::Open(SDL_Renderer* renderer, bool scaled, SDL_ScaleMode filter)
{
    Close();
    mRenderer = renderer;
    if (SDL_GetRendererOutputSize(renderer, &mWidth, &mHeight) != 0 || mWidth <= 0 || mHeight <= 0) return false;
    mPictureWidth = scaled ? 1366 : mWidth;
    mPictureHeight = scaled ? 768 : mHeight;
    mPicture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, mPictureWidth, mPictureHeight);
    if (!mPicture) {
        Close();
        return false;
    }
    // A picture with detail, as a backdrop has: the copy must not be one that SDL could skip.
    std::vector<Uint32> pixels(static_cast<size_t>(mPictureWidth) * mPictureHeight);
    // Opaque in every pixel, with each channel wrapping at 256: x = 2, y = 1 gives red 7, green 3
    // and blue 5, so 0xFF070305.
    for (int y = 0; y < mPictureHeight; ++y)
        for (int x = 0; x < mPictureWidth; ++x)
            pixels[static_cast<size_t>(y) * mPictureWidth + x] =
                0xFF000000u | ((x * 3 + y) & 0xFF) << 16 | ((x ^ y) & 0xFF) << 8 | ((y * 5) & 0xFF);
    SDL_UpdateTexture(mPicture, nullptr, pixels.data(), mPictureWidth * 4);
    // Without blending the copy only writes pixels and need not read what lies beneath.
    SDL_SetTextureBlendMode(mPicture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(mPicture, filter);
    return true;
}

void TFloorFrame::Close()
{
    // Destroying a renderer also frees its textures, so this must run while the renderer lives.
    // The null pointer makes a second call, such as the destructor's, do nothing.
    if (mPicture) SDL_DestroyTexture(mPicture);
    mPicture = nullptr;
    mRenderer = nullptr;
}

void TFloorFrame::Draw()
{
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(mRenderer, &scaleX, &scaleY);
    // The target rectangle is in output pixels. Under a game scale of 0.75 a width of 1024 would
    // cover only 768 of them, so the scale is set to 1 for the copy and then put back.
    SDL_RenderSetScale(mRenderer, 1.0f, 1.0f);
    const SDL_Rect from{0, 0, mPictureWidth, mPictureHeight};
    const SDL_Rect to{0, 0, mWidth, mHeight};
    SDL_RenderCopy(mRenderer, mPicture, &from, &to);
    SDL_RenderSetScale(mRenderer, scaleX, scaleY);
    SDL_RenderPresent(mRenderer);
}

void RegisterFloorFrame(bool scaledToo)
{
    benchmark::RegisterBenchmark(kFloorName, BM_FloorFrame)->Unit(benchmark::kMillisecond);
    if (scaledToo)
        benchmark::RegisterBenchmark("BM_FloorFrameScaled", BM_FloorFrameScaled)
            ->DenseRange(0, 1)
            ->Unit(benchmark::kMillisecond);
}

void CloseFloorFrame()
{
    sFloor.Close();
    // With the flags cleared, a later run opens its floor anew instead of drawing with a closed
    // one.
    sFloorOpen = false;
    for (int i = 0; i < 2; ++i) {
        sScaledFloors[i].Close();
        sScaledOpen[i] = false;
    }
}

void PrintAgainstFloor(const TRatioReporter& reporter, const std::string& what, const std::string& name,
                       const char* goal)
{
    reporter.PrintRatio(what.c_str(), name, kFloorName, goal);
}
