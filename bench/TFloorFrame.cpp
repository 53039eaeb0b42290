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
    state.SetLabel("raw SDL: one opaque " + std::to_string(w) + "x" + std::to_string(h) +
                   " picture copied at its own size");
}
}  // namespace

bool TFloorFrame::Open(SDL_Renderer* renderer)
{
    Close();
    mRenderer = renderer;
    if (SDL_GetRendererOutputSize(renderer, &mWidth, &mHeight) != 0 || mWidth <= 0 || mHeight <= 0) return false;
    mPicture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, mWidth, mHeight);
    if (!mPicture) {
        Close();
        return false;
    }
    // A picture with detail, as a backdrop has: the copy must not be one that SDL could skip.
    std::vector<Uint32> pixels(static_cast<size_t>(mWidth) * mHeight);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            pixels[static_cast<size_t>(y) * mWidth + x] =
                0xFF000000u | ((x * 3 + y) & 0xFF) << 16 | ((x ^ y) & 0xFF) << 8 | ((y * 5) & 0xFF);
    SDL_UpdateTexture(mPicture, nullptr, pixels.data(), mWidth * 4);
    SDL_SetTextureBlendMode(mPicture, SDL_BLENDMODE_NONE);
    return true;
}

void TFloorFrame::Close()
{
    if (mPicture) SDL_DestroyTexture(mPicture);
    mPicture = nullptr;
    mRenderer = nullptr;
}

void TFloorFrame::Draw()
{
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(mRenderer, &scaleX, &scaleY);
    SDL_RenderSetScale(mRenderer, 1.0f, 1.0f);
    const SDL_Rect whole{0, 0, mWidth, mHeight};
    SDL_RenderCopy(mRenderer, mPicture, &whole, &whole);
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
