/*
 * Opens a small window for a drawing test, writes the images it loads and clears the shared
 * drawing state around it. SetUp and TearDown both reset the global flags and offsets, since tests
 * in one process share them. The image helpers follow one pattern: an empty asset file gives the
 * path, a surface is filled pixel by pixel or in one colour, and SDL_image saves over the file.
 */
#include "GfxTest.h"

#include <SDL_image.h>

#include <cstdio>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TLog.h"
#include "gfx/ResourceList.h"
#include "gfx/TGameCursors.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

void GfxTest::SetUp()
{
    THeadlessTest::SetUp();
    ChooseVideo();
    // A skip or a fatal failure inside ChooseVideo returns only from ChooseVideo, so it has to be
    // checked here before a window is made.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(InitVideo(WindowWidth(), WindowHeight())) << SDL_GetError();
    gKeepAlphaMask = true;
    gKeepColorCopy = false;
    gOffsetX = gOffsetY = 0;
    ClearScreen(0x000000);
}

void GfxTest::TearDown()
{
    // Cursors and the preload list go before the textures, as the preload list holds references to
    // them.
    TGameCursors::Destroy();
    ResourceList_t::Delete();
    ReleaseAllTextures();
    gKeepAlphaMask = true;
    gKeepColorCopy = false;
    gOffsetX = gOffsetY = 0;
    THeadlessTest::TearDown();
}

namespace {
SDL_Surface* MakeSurface(int w, int h, const PixelFunction& pixel)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The pitch is in bytes and may exceed the row's width, so it is divided by 4 to step in
    // pixels.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] = pixel(x, y);
    return surface;
}
}  // namespace

std::string GfxTest::SavePng(const std::string& name, int w, int h, const PixelFunction& pixel) const
{
    const std::string path = WriteAssetFile(name, "");
    SDL_Surface* surface = MakeSurface(w, h, pixel);
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
    SDL_FreeSurface(surface);
    return path;
}

std::string GfxTest::SaveJpg(const std::string& name, int w, int h, uint32_t rgb) const
{
    const std::string path = WriteAssetFile(name, "");
    SDL_Surface* surface = MakeSurface(w, h, [rgb](int, int) { return 0xFF000000u | rgb; });
    EXPECT_EQ(IMG_SaveJPG(surface, path.c_str(), 100), 0) << path;
    SDL_FreeSurface(surface);
    return path;
}

std::string GfxTest::SaveIndexedPng(const std::string& name, int w, int h, const std::vector<SDL_Color>& palette,
                                    const std::function<uint8_t(int x, int y)>& index) const
{
    const std::string path = WriteAssetFile(name, "");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    // The palette has exactly the given number of colours; the surface takes its own reference, so
    // ours can be dropped at once.
    SDL_Palette* own = SDL_AllocPalette(static_cast<int>(palette.size()));
    SDL_SetPaletteColors(own, palette.data(), 0, static_cast<int>(palette.size()));
    SDL_SetSurfacePalette(surface, own);
    SDL_FreePalette(own);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<uint8_t*>(surface->pixels)[y * surface->pitch + x] = index(x, y);
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
    SDL_FreeSurface(surface);
    // The loader must see what the game sees: an indexed surface, not one SDL_image expanded.
    SDL_Surface* check = IMG_Load(path.c_str());
    EXPECT_TRUE(check && check->format->format == SDL_PIXELFORMAT_INDEX8) << path << " does not load indexed";
    if (check) SDL_FreeSurface(check);
    return path;
}

std::string GfxTest::ReadLog() const
{
    return ReadWholeFile(TLog::Instance()->GetPath());
}

std::string Hex(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof(text), "%08X", value);
    return text;
}
