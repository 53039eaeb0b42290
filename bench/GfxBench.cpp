// Drawing and texture-cache costs on the software renderer, headless.
//   bench/vorlin_bench_gfx [--benchmark_min_time=0.5]
// Draws 5,000 sprites of 16 x 16 with mixed rotation, scale and alpha into the 1366 x 768 screen,
// once through StaticImage and once with the same SDL calls made by hand, and prints the ratio of
// the two (the goal is at most 1.3), and the images' frame against the floor frame of the same run
// (TFloorFrame.h). Also a cache hit against a cold load of a PNG, and the load of large shipped
// pictures with see-through areas (which the loader may cut into pieces, TTexturePieces.h) against
// raw SDL's decode and upload of the same file: what the cut adds to a load.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "TBenchScreen.h"
#include "TFloorFrame.h"
#include "TRatioReporter.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/StaticImage.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

namespace {
constexpr int kSprites = 5000;
constexpr char kSpriteName[] = "bench/sprite";

struct Sprite_t {
    float x, y, scale, angle, alpha;
};

std::vector<Sprite_t> sSprites;
TBenchScreen sScreen;

bool SetUpScreen()
{
    if (!sScreen.Open(false)) return false;
    std::error_code error;
    std::filesystem::create_directory_symlink(std::filesystem::path(VORLIN_SOURCE_DIR) / "assets",
                                              sScreen.GetAssetPath("shipped"), error);
    if (error) return false;
    RegisterFloorFrame();

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            static_cast<Uint32*>(surface->pixels)[y * 16 + x] = ((x + y) % 4 == 0) ? 0x80FFFFFF : 0xFF3080C0;
    IMG_SavePNG(surface, sScreen.GetAssetPath(std::string(kSpriteName) + ".png").c_str());
    SDL_FreeSurface(surface);
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(big, nullptr, 0xC0406080);
    IMG_SavePNG(big, sScreen.GetAssetPath("bench/cold.png").c_str());
    SDL_FreeSurface(big);

    srand(7);
    for (int i = 0; i < kSprites; ++i) {
        Sprite_t s;
        s.x = static_cast<float>(rand() % 1366);
        s.y = static_cast<float>(rand() % 768);
        s.scale = 0.5f + static_cast<float>(rand() % 150) / 100.0f;
        s.angle = (i % 3 == 0) ? static_cast<float>(rand() % 628) / 100.0f : 0.0f;
        s.alpha = 0.25f + static_cast<float>(rand() % 75) / 100.0f;
        sSprites.push_back(s);
    }
    return true;
}

void BM_DrawStaticImages(benchmark::State& state)
{
    std::vector<StaticImage> images(sSprites.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const Sprite_t& s = sSprites[i];
        images[i].SetTexture(kSpriteName);
        images[i].SetPosition(s.x, s.y, true);
        images[i].SetScale(s.scale);
        images[i].SetAngle(s.angle);
        images[i].mAlpha = s.alpha;
    }
    for (auto _ : state) {
        SDL_RenderClear(gRenderer->renderer);
        for (StaticImage& image : images) image.Draw(1.0f);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_DrawRawSdl(benchmark::State& state)
{
    TexturePtr texture = GetTexture(kSpriteName);
    SDL_Texture* sdl = texture->GetSdlTexture();
    SDL_Renderer* renderer = gRenderer->renderer;
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(sdl, 255, 255, 255);
    const SDL_Rect src{0, 0, 16, 16};
    for (auto _ : state) {
        SDL_RenderClear(renderer);
        for (const Sprite_t& s : sSprites) {
            const float size = 16.0f * s.scale;
            const SDL_FRect dst{s.x - size * 0.5f, s.y - size * 0.5f, size, size};
            const SDL_FPoint center{size * 0.5f, size * 0.5f};
            SDL_SetTextureAlphaMod(sdl, static_cast<Uint8>(s.alpha * 255.0f));
            SDL_RenderCopyExF(renderer, sdl, &src, &dst, s.angle * 180.0 / M_PI, &center, SDL_FLIP_NONE);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_TextureCacheHit(benchmark::State& state)
{
    TexturePtr held = GetTexture("bench/cold");
    for (auto _ : state) benchmark::DoNotOptimize(GetTexture("bench/cold"));
}

void BM_TextureColdLoad(benchmark::State& state)
{
    for (auto _ : state) {
        TexturePtr texture = GetTexture("bench/cold");  // dies at once: every request reads the file
        benchmark::DoNotOptimize(texture.Get());
    }
}

// Shipped pictures with see-through areas: the menu's preloaded strips, drawn by frames and so never
// cut (loaded one a frame once the menu shows), a picture back drawn whole, and the board's frame,
// which is cut.
const char* const kShippedPictures[] = {"textures/mainmenu/backdrop/sunrays",
                                        "textures/mainmenu/backdrop/windmill_sails", "textures/gui/frames/picback",
                                        "textures/gui/gamescreen/boardframe"};

// The resource name of a shipped picture, seen through the link SetUpScreen makes.
std::string ShippedPictureName(int64_t index)
{
    return std::string("shipped/") + kShippedPictures[index];
}

void BM_LoadShippedPicture(benchmark::State& state)
{
    const std::string name = ShippedPictureName(state.range(0));
    for (auto _ : state) {
        TTexture texture;
        if (!texture.Load(name)) {
            state.SkipWithError("the shipped picture did not load");
            break;
        }
    }
    state.SetLabel(kShippedPictures[state.range(0)]);
}

void BM_LoadShippedPictureRaw(benchmark::State& state)
{
    const std::string path = sScreen.GetAssetPath(ShippedPictureName(state.range(0)) + ".png");
    for (auto _ : state) {
        SDL_Surface* surface = IMG_Load(path.c_str());
        SDL_Texture* texture = SDL_CreateTextureFromSurface(gRenderer->renderer, surface);
        SDL_FreeSurface(surface);
        SDL_DestroyTexture(texture);
    }
    state.SetLabel(std::string("raw SDL: ") + kShippedPictures[state.range(0)]);
}

BENCHMARK(BM_DrawStaticImages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawRawSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureCacheHit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextureColdLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadShippedPicture)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadShippedPictureRaw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void PrintRatios(const TRatioReporter& reporter)
{
    reporter.PrintRatio("images against raw SDL", "BM_DrawStaticImages", "BM_DrawRawSdl", "(goal <= 1.3)");
    PrintAgainstFloor(reporter, "images against the floor", "BM_DrawStaticImages", "(a part of a frame)");
    reporter.PrintRatio("cold load against cache hit", "BM_TextureColdLoad", "BM_TextureCacheHit", "");
    for (int i = 0; i < 4; ++i)
        reporter.PrintRatio((std::string(kShippedPictures[i]) + " loaded, against raw SDL").c_str(),
                            "BM_LoadShippedPicture/" + std::to_string(i),
                            "BM_LoadShippedPictureRaw/" + std::to_string(i),
                            i < 3 ? "(drawn whole: goal <= 1.1)" : "(cut)");
}

void TearDownScreen()
{
    CloseFloorFrame();
    sScreen.Close();
}
}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, SetUpScreen, PrintRatios, TearDownScreen);
}
