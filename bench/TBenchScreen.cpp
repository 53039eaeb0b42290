#include "TBenchScreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/Renderer.h"
#include "gfx/TextureCache.h"

bool TBenchScreen::Open(bool linkShippedAssets)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    char pattern[] = "/tmp/vorlin-bench-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    mRoot = pattern;
    if (linkShippedAssets)
        std::filesystem::create_directory_symlink(std::filesystem::path(VORLIN_SOURCE_DIR) / "assets",
                                                  mRoot + "/assets");
    else
        std::filesystem::create_directories(mRoot + "/assets/bench");
    if (chdir(mRoot.c_str()) != 0) return false;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    IMG_Init(IMG_INIT_PNG);
    gWindow = SDL_CreateWindow("bench", 0, 0, 1366, 768, SDL_WINDOW_HIDDEN);
    if (!gWindow) return false;
    gRenderer = new Renderer_t(gWindow);
    return gRenderer->renderer != nullptr;
}

void TBenchScreen::Close()
{
    ReleaseAllTextures();
    ShutdownVideo();
    std::error_code ignored;
    if (!mRoot.empty()) std::filesystem::remove_all(mRoot, ignored);
}
