#include "TFloorFrame.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "TRatioReporter.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"

namespace {
TFloorFrame sFloor;
bool sFloorOpen = false;
const char* const kFloorName = "BM_FloorFrame";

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
    state.SetLabel("raw SDL: one opaque 1366x768 picture into a target, scaled once to " + std::to_string(w) + "x" +
                   std::to_string(h));
}
}  // namespace

bool TFloorFrame::Open(SDL_Renderer* renderer, int layoutWidth, int layoutHeight)
{
    Close();
    mRenderer = renderer;
    mPicture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, layoutWidth, layoutHeight);
    mTarget =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, layoutWidth, layoutHeight);
    if (!mPicture || !mTarget) {
        Close();
        return false;
    }
    // A picture with detail, as a backdrop has: the copy must not be one that SDL could skip.
    std::vector<Uint32> pixels(static_cast<size_t>(layoutWidth) * layoutHeight);
    for (int y = 0; y < layoutHeight; ++y)
        for (int x = 0; x < layoutWidth; ++x)
            pixels[static_cast<size_t>(y) * layoutWidth + x] =
                0xFF000000u | ((x * 3 + y) & 0xFF) << 16 | ((x ^ y) & 0xFF) << 8 | ((y * 5) & 0xFF);
    SDL_UpdateTexture(mPicture, nullptr, pixels.data(), layoutWidth * 4);
    SDL_SetTextureBlendMode(mPicture, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(mTarget, SDL_BLENDMODE_NONE);
    return true;
}

void TFloorFrame::Close()
{
    if (mPicture) SDL_DestroyTexture(mPicture);
    if (mTarget) SDL_DestroyTexture(mTarget);
    mPicture = mTarget = nullptr;
    mRenderer = nullptr;
}

void TFloorFrame::Draw()
{
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(mRenderer, &scaleX, &scaleY);
    SDL_SetRenderTarget(mRenderer, mTarget);
    SDL_RenderCopy(mRenderer, mPicture, nullptr, nullptr);
    SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_RenderSetScale(mRenderer, 1.0f, 1.0f);
    SDL_RenderCopy(mRenderer, mTarget, nullptr, nullptr);
    SDL_RenderSetScale(mRenderer, scaleX, scaleY);
    SDL_RenderPresent(mRenderer);
}

void RegisterFloorFrame()
{
    benchmark::RegisterBenchmark(kFloorName, BM_FloorFrame)->Unit(benchmark::kMillisecond);
}

void CloseFloorFrame()
{
    sFloor.Close();
    sFloorOpen = false;
}

void PrintAgainstFloor(const TRatioReporter& reporter, const std::string& what, const std::string& name,
                       const char* goal)
{
    reporter.PrintRatio(what.c_str(), name, kFloorName, goal);
}
