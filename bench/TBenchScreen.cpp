/*
 * Provides a bare SDL stage and the synthetic pictures shown on it. Open makes a temporary folder,
 * moves the process into it and installs the window and renderer globals; the other methods build
 * their paths on that folder, so Open comes first and Close last. The pictures come from
 * arithmetic on the cell's coordinates alone, so each run draws the same ones. The free functions
 * need no stage, and TBenchGame uses them for the whole game.
 */
#include "TBenchScreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TPlatform.h"
#include "gfx/TextureCache.h"

// Overwrites what the caller's environment says. SDL and OpenAL Soft read these when they start,
// so a later call would have no effect on them.
void UseHeadlessDrivers()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
}

std::string MakeBenchFolder(const std::string& kind)
{
    std::string pattern("/tmp/vorlin-bench-");
    pattern.append(kind).append("-XXXXXX");
    // mkdtemp replaces the six X in place, so the pattern itself becomes the folder's name.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

bool TBenchScreen::Open(bool linkShippedAssets)
{
    UseHeadlessDrivers();
    mRoot = MakeBenchFolder("stage");
    if (mRoot.empty()) return false;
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
    // The wrapper object exists even when SDL gave it no renderer, so its member is what tells of
    // failure.
    return gRenderer->renderer != nullptr;
}

void TBenchScreen::Close()
{
    ReleaseAllTextures();
    ShutdownVideo();
    std::error_code ignored;
    if (!mRoot.empty()) std::filesystem::remove_all(mRoot, ignored);
}

std::string TBenchScreen::SavePicture(int w, int h, BenchPicture_t kind) const
{
    const char* suffix = kind == BenchPicture_t::kOneColour ? "one" : kind == BenchPicture_t::kOnWhite ? "white" : "";
    const std::string name = FormatString("textures/bench/pic%dx%d%s.png", w, h, suffix);
    SaveBenchPicture(GetAssetPath(name), w, h, kind);
    return name;
}

namespace {
Uint8 BenchPixel(int x, int y, int w, int h, BenchPicture_t kind)
{
    constexpr int kWhite = TBenchScreen::kPictureColours;  // the palette's last entry
    if (kind == BenchPicture_t::kOneColour) return x == w - 1 && y == h - 1 ? 1 : 0;
    // White falls in diagonal stretches of 7 x 9 blocks, two of every five, and on scattered
    // single cells. Cell (7, 0) gives 1 % 5 and is white; cell (14, 0) gives 2, and 98 % 23 = 6,
    // so it goes on to colour 14 / 3 = 4 below.
    if (kind == BenchPicture_t::kOnWhite && ((x / 7 + y / 9) % 5 < 2 || (x * 7 + y * 13) % 23 == 0)) return kWhite;
    return static_cast<Uint8>(((x / 3) + (y / 4) * 3 + (x * y) % 5) % TBenchScreen::kPictureColours);
}
}  // namespace

bool SaveBenchPicture(const std::string& path, int w, int h, BenchPicture_t kind)
{
    constexpr int kColours = TBenchScreen::kPictureColours;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    if (!surface) return false;
    const bool onWhite = kind == BenchPicture_t::kOnWhite;
    // White takes a 21st entry, after the colours 0 to 19. The last of those is (229, 29, 193), so
    // no channel overflows its byte and none of them is white by chance.
    SDL_Palette* palette = SDL_AllocPalette(kColours + (onWhite ? 1 : 0));
    for (int i = 0; i < kColours; ++i) {
        const SDL_Color c{static_cast<Uint8>(20 + i * 11), static_cast<Uint8>(200 - i * 9),
                          static_cast<Uint8>(60 + i * 7), 255};
        SDL_SetPaletteColors(palette, &c, i, 1);
    }
    const SDL_Color white{255, 255, 255, 255};
    if (onWhite) SDL_SetPaletteColors(palette, &white, kColours, 1);
    SDL_SetSurfacePalette(surface, palette);
    // The surface holds its own reference to the palette, so this gives up only the one from
    // SDL_AllocPalette.
    SDL_FreePalette(palette);
    // Rows are found by the pitch, which can be larger than the width because SDL pads them.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint8*>(surface->pixels)[y * surface->pitch + x] = BenchPixel(x, y, w, h, kind);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

void TBenchScreen::UseUserFolders(const std::string& dataFolder) const
{
    TPlatform* platform = TPlatform::Instance();
    // The data folder and both names are set before the user folders are made and asked for, as
    // their paths may depend on them.
    platform->SetAppDataFolderOverride(dataFolder.empty() ? mRoot + "/data" : dataFolder);
    platform->SetApplicationName("bench");
    platform->SetOrganisationName("vorlin");
    platform->CreateUserFolders();
    std::filesystem::create_directories(platform->GetUserFolder() + "/1");
}
