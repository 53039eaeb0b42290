// Scene objects driven by effectors on the software renderer, headless:
//   bench/vorlin_bench_effectors [--benchmark_min_time=0.5]
// 500 scene objects with a 32 x 32 image each, every one driven by its own effector over position,
// alpha and scale (half by key tracks, half by random tracks), updated and drawn as a frame does it;
// against a raw-SDL twin that draws the same 500 images at the transforms the objects had, recorded
// frame by frame beforehand. Prints the ratio of the two (the goal is at most 1.3), the frame's
// ratio to the floor frame of the same run (TFloorFrame.h), and the heap
// allocations per frame, counted by this program's own operator new: the steady state must allocate
// nothing, and the run fails when it does.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "TBenchScreen.h"
#include "TFloorFrame.h"
#include "TRatioReporter.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/StaticImage.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"
#include "scene/TEffector.h"
#include "scene/TEffectorsFactory.h"
#include "scene/TObject.h"

namespace {
constexpr int kObjects = 500;
constexpr int kRecordedFrames = 240;  // four seconds of frames for the twin to cycle through
constexpr int kWarmFrames = 600;      // ten seconds: every random effector has drawn new sequences
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSide = 32;
constexpr char kImage[] = "bench/ball";

// One draw of the twin: where the object's image went, how large and how opaque.
struct Transform_t {
    float x, y, w, h;
    Uint8 alpha;
};

TBenchScreen sScreen;
std::vector<std::unique_ptr<TEffector>> sEffectors;
std::vector<std::unique_ptr<TObject>> sObjects;
std::vector<Transform_t> sRecorded;  // kRecordedFrames x kObjects

std::string Num(float value)
{
    return std::to_string(value);
}

// Half the objects follow key tracks that loop, the other half random tracks renewed every few seconds.
std::string EffectorXml(int i, float x, float y)
{
    const std::string name = "fx" + std::to_string(i);
    if (i % 2 == 1)
        return "<effector type='random' name='" + name + "' tracks='x,y,o,s' minmax='" + Num(x - 80) + "," +
               Num(x + 80) + ";" + Num(y - 50) + "," + Num(y + 50) +
               ";0.3,1;0.5,1.5' changes='3' dt='0.5' dtd='0.75' tbc='0.1' tbcd='0.4' rts='true'/>";
    const float period = 2.0f + static_cast<float>(i % 7) * 0.5f;
    auto key = [](const char* id, float time, float value) {
        return std::string("<key id='") + id + "' time='" + Num(time) + "' value='" + Num(value) + "'/>";
    };
    return "<effector name='" + name + "'>" + key("x", 0, x) + key("x", period, x + 120) + key("x", 2 * period, x) +
           key("y", 0, y) + key("y", period * 0.5f, y - 60) + key("y", period, y) + key("o", 0, 1) +
           key("o", period, 0.3f) + key("o", 2 * period, 1) + key("s", 0, 0.5f) + key("s", period * 1.5f, 1.5f) +
           key("s", period * 3.0f, 0.5f) + "</effector>";
}

bool MakeObjects()
{
    srand(23);
    for (int i = 0; i < kObjects; ++i) {
        const float x = static_cast<float>(40 + rand() % 1200);
        const float y = static_cast<float>(60 + rand() % 620);
        TiXmlDocument effectorXml;
        effectorXml.Parse(EffectorXml(i, x, y).c_str());
        const char* type = effectorXml.RootElement()->Attribute("type");
        std::unique_ptr<TEffector> effector(TEffectorsFactory::CreateEffector(type ? type : ""));
        if (!effector || !effector->Load(effectorXml.RootElement())) return false;

        TiXmlDocument objectXml;
        const std::string text = "<object id='ball" + std::to_string(i) + "' name='" + kImage + "' x='" +
                                 std::to_string(static_cast<int>(x)) + "' y='" + std::to_string(static_cast<int>(y)) +
                                 "' effector='fx" + std::to_string(i) + "'/>";
        objectXml.Parse(text.c_str());
        auto object = std::make_unique<TObject>();
        object->Load(objectXml.RootElement(), "");
        object->LoadResources();
        if (!object->GetImage() || object->GetImage()->GetWidth() != kSide || !object->BindEffector(effector.get()))
            return false;
        sObjects.push_back(std::move(object));
        sEffectors.push_back(std::move(effector));
    }
    return true;
}

void Frame()
{
    SDL_RenderClear(gRenderer->renderer);
    for (const auto& object : sObjects) object->Update(kFrame);
    for (const auto& object : sObjects) object->Draw(1.0f);
}

void Record()
{
    sRecorded.reserve(static_cast<size_t>(kRecordedFrames) * kObjects);
    for (int frame = 0; frame < kRecordedFrames; ++frame) {
        Frame();
        for (const auto& object : sObjects) {
            const StaticImage* image = object->GetImage();
            const float alpha = image->mAlpha < 0.0f ? 0.0f : (image->mAlpha > 1.0f ? 1.0f : image->mAlpha);
            sRecorded.push_back({image->mX, image->mY, kSide * image->mScaleX, kSide * image->mScaleY,
                                 static_cast<Uint8>(alpha * 255.0f + 0.5f)});
        }
    }
}

bool SetUpScreen()
{
    if (!sScreen.Open(false)) return false;
    RegisterFloorFrame();
    std::filesystem::create_directories(sScreen.GetAssetPath("textures/bench"));
    SDL_Surface* ball = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int d = (2 * x - kSide + 1) * (2 * x - kSide + 1) + (2 * y - kSide + 1) * (2 * y - kSide + 1);
            const Uint32 alpha = d < kSide * kSide ? 255u - static_cast<Uint32>(d * 200 / (kSide * kSide)) : 0u;
            static_cast<Uint32*>(ball->pixels)[y * kSide + x] = alpha << 24 | 0x40A0E0;
        }
    IMG_SavePNG(ball, sScreen.GetAssetPath(std::string("textures/") + kImage + ".png").c_str());
    SDL_FreeSurface(ball);
    if (!MakeObjects()) return false;
    for (int frame = 0; frame < kWarmFrames; ++frame) Frame();
    Record();
    return true;
}

void TearDownScreen()
{
    sObjects.clear();
    sEffectors.clear();
    CloseFloorFrame();
    sScreen.Close();
}

void BM_EffectorObjects(benchmark::State& state)
{
    const long before = AllocationCount();
    for (auto _ : state) Frame();
    const double perFrame = static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = perFrame;
    state.SetItemsProcessed(state.iterations() * kObjects);
    if (perFrame != 0.0) state.SkipWithError("the steady state allocates on the heap");
}

void BM_EffectorObjectsRawSdl(benchmark::State& state)
{
    TexturePtr texture = GetTexture(std::string("textures/") + kImage);
    SDL_Texture* sdl = texture->GetSdlTexture();
    SDL_Renderer* renderer = gRenderer->renderer;
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(sdl, 255, 255, 255);
    const SDL_Rect src{0, 0, kSide, kSide};
    const SDL_FPoint corner{0.0f, 0.0f};
    size_t frame = 0;
    for (auto _ : state) {
        SDL_RenderClear(renderer);
        const Transform_t* t = &sRecorded[frame * kObjects];
        for (int i = 0; i < kObjects; ++i, ++t) {
            if (t->alpha == 0) continue;
            const SDL_FRect dst{t->x, t->y, t->w, t->h};
            SDL_SetTextureAlphaMod(sdl, t->alpha);
            SDL_RenderCopyExF(renderer, sdl, &src, &dst, 0.0, &corner, SDL_FLIP_NONE);
        }
        frame = (frame + 1) % kRecordedFrames;
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_EffectorObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EffectorObjectsRawSdl)->Unit(benchmark::kMillisecond);

void PrintRatios(const TRatioReporter& reporter)
{
    reporter.PrintRatio("effector objects against raw SDL", "BM_EffectorObjects", "BM_EffectorObjectsRawSdl",
                        "(goal <= 1.3)");
    PrintAgainstFloor(reporter, "effector objects against the floor", "BM_EffectorObjects", "(a part of a frame)");
}
}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, SetUpScreen, PrintRatios, TearDownScreen);
}
