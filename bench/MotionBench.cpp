// Particle costs on the software renderer, headless:
//   bench/vorlin_bench_motion [--benchmark_min_time=0.5]
// Ten emitters with full pools of 500 particles spread over the 1366 x 768 screen, stepped and drawn
// as a frame does it (ParticleSystem::Update, MoveParticles, Render), once without the drawing.
// Reports the time per frame and the heap allocations per frame, counted by this program's own
// operator new; the steady state must allocate nothing, and the run fails when it does. The frame
// drawn is also given as a ratio to the floor frame of the same run (TFloorFrame.h).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "AllocationCounter.h"
#include "TBenchScreen.h"
#include "TFloorFrame.h"
#include "TRatioReporter.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/ParticleSystem.h"
#include "gfx/TextureCache.h"

namespace {
constexpr int kSystems = 10;
constexpr float kFrame = 1.0f / 60.0f;
TBenchScreen sScreen;
std::vector<std::unique_ptr<ParticleSystem>> sSystems;

bool SetUpScreen()
{
    if (!sScreen.Open(false)) return false;

    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int d = (x - 4) * (x - 4) + (y - 4) * (y - 4);
            const Uint32 alpha = d < 16 ? static_cast<Uint32>(255 - d * 15) : 0;
            static_cast<Uint32*>(dot->pixels)[y * 8 + x] = alpha << 24 | 0xFFFFFF;
        }
    IMG_SavePNG(dot, sScreen.GetAssetPath("bench/dot.png").c_str());
    SDL_FreeSurface(dot);
    std::ofstream(sScreen.GetAssetPath("bench/sparks.ini"))
        << "[Default]\nImageFile=bench/dot\nnEmission=1000\nfLifetime=-1\nfParticleLifeMin=2\nfParticleLifeMax=3\n"
           "fDirection=0\nfSpread=6.28\nfSpeedMin=0.5\nfSpeedMax=2\nfGravityMin=1\nfGravityMax=3\n"
           "fRadialAccelMin=-1\nfRadialAccelMax=1\nfSizeStart=0.5\nfSizeEnd=1.5\ncolColorStartR=1\ncolColorStartG=0.8\n"
           "colColorStartB=0.2\ncolColorStartA=1\ncolColorEndR=1\ncolColorEndA=0\niDrawMode=1\nSrcAreaType=2\n"
           "SrcAreaSizeX=60\nSrcAreaSizeY=30\n";

    for (int i = 0; i < kSystems; ++i) {
        auto system = std::make_unique<ParticleSystem>("bench/sparks.ini");
        system->mStopped = false;
        system->mAge = -1.0f;
        system->mX = system->mPrevX = 120.0f + 125.0f * static_cast<float>(i);
        system->mY = system->mPrevY = 200.0f + 40.0f * static_cast<float>(i % 4);
        sSystems.push_back(std::move(system));
    }
    // Two seconds of frames fill every pool; from then on particles die and are replaced.
    for (int frame = 0; frame < 120; ++frame)
        for (auto& system : sSystems) {
            system->Update(kFrame);
            system->MoveParticles(kFrame);
        }
    for (auto& system : sSystems)
        if (system->GetLiveCount() != ParticleSystem::kMaxParticles) return false;
    return true;
}

void TearDownScreen()
{
    sSystems.clear();
    sScreen.Close();
}

void Report(benchmark::State& state, long before)
{
    const double perFrame = static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = perFrame;
    state.SetItemsProcessed(state.iterations() * kSystems * ParticleSystem::kMaxParticles);
    if (perFrame != 0.0) state.SkipWithError("the steady state allocates on the heap");
}

void BM_ParticlesStep(benchmark::State& state)
{
    const long before = AllocationCount();
    for (auto _ : state)
        for (auto& system : sSystems) {
            system->Update(kFrame);
            system->MoveParticles(kFrame);
        }
    Report(state, before);
}

void BM_ParticlesStepAndDraw(benchmark::State& state)
{
    SDL_Renderer* renderer = gRenderer->renderer;
    const long before = AllocationCount();
    for (auto _ : state) {
        SDL_RenderClear(renderer);
        for (auto& system : sSystems) {
            system->Update(kFrame);
            system->MoveParticles(kFrame);
            system->Render(1.0f);
        }
    }
    Report(state, before);
}

BENCHMARK(BM_ParticlesStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesStepAndDraw)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!SetUpScreen()) {
        fprintf(stderr, "no headless screen or no full pools: %s\n", SDL_GetError());
        TearDownScreen();
        return 1;
    }
    RegisterFloorFrame();
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintAgainstFloor(reporter, "particles stepped and drawn against the floor", "BM_ParticlesStepAndDraw",
                      "(a part of a frame)");
    benchmark::Shutdown();
    CloseFloorFrame();
    TearDownScreen();
    return 0;
}
