#include "THeadlessTest.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/Renderer.h"
#include "app/TClock.h"
#include "app/TLog.h"
#include "app/TPlatform.h"

namespace fs = std::filesystem;

void THeadlessTest::SetUp()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    char pattern[] = "/tmp/vorlin-test-XXXXXX";
    mRoot = mkdtemp(pattern);
    setenv("XDG_DATA_HOME", mRoot.c_str(), 1);
    char cwd[4096];
    mOldCwd = getcwd(cwd, sizeof(cwd)) ? cwd : ".";
    fs::create_directories(mRoot + "/assets");
    if (chdir(mRoot.c_str()) != 0) ADD_FAILURE() << "cannot enter " << mRoot;

    TLog::Destroy();
    TPlatform::Destroy();
    TPlatform* platform = TPlatform::Instance();
    platform->SetAppDataFolderOverride(mRoot + "/data");
    platform->SetApplicationName(kApplicationName);
    platform->SetOrganisationName(kOrganisationName);
    platform->CreateUserFolders();
    mUserFolder = platform->GetUserFolder();
    TClock::SetVirtual(true, 0);
}

void THeadlessTest::TearDown()
{
    if (mVideo) {
        delete gRenderer;
        gRenderer = nullptr;
        SDL_DestroyWindow(gWindow);
        gWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    TLog::Destroy();
    TPlatform::Destroy();
    TClock::SetVirtual(false);
    if (chdir(mOldCwd.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << mOldCwd;
    std::error_code ignored;
    fs::remove_all(mRoot, ignored);
}

bool THeadlessTest::InitVideo(int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    gWindow = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!gWindow) return false;
    gRenderer = new Renderer_t(gWindow);
    mVideo = true;
    return gRenderer->renderer != nullptr;
}

uint32_t THeadlessTest::ReadPixel(int x, int y) const
{
    uint32_t pixel = 0;
    SDL_Rect rect{x, y, 1, 1};
    SDL_RenderReadPixels(gRenderer->renderer, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

bool THeadlessTest::SavePng(const std::string& path) const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(gRenderer->renderer, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_RenderReadPixels(gRenderer->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

std::string THeadlessTest::WriteUserFile(const std::string& name, const std::string& bytes) const
{
    std::string path = mUserFolder + "/" + name;
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string THeadlessTest::WriteAssetFile(const std::string& name, const std::string& bytes) const
{
    std::string path = mRoot + "/assets/" + name;
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string THeadlessTest::ReadUserFile(const std::string& name) const
{
    return ReadWholeFile(mUserFolder + "/" + name);
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
