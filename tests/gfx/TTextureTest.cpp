#include "gfx/TTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "GfxTest.h"
#include "TestCaseName.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/ImageFile.h"
#include "gfx/StaticImage.h"
#include "gfx/TextureCache.h"

namespace {
// Draws the whole texture at (x, y), alpha-blended, at scale 1.
void DrawAt(const TexturePtr& texture, float x, float y)
{
    DrawState_t state(x, y, 1.0f, 1.0f, 0);
    texture->Draw(state);
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

class TextureCacheTest : public GfxTest {};

TEST_F(TextureCacheTest, OneTextureWhileHandlesLiveThenLoadedAgain)
{
    SaveSolidPng("a.png", 4, 4, 0xFFFF0000);
    gKeepColorCopy = true;
    const size_t before = TTexture::GetLiveCount();
    TexturePtr first = GetTexture("a");
    TexturePtr second = GetTexture("a");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(first.GetUseCount(), 2);
    EXPECT_EQ(TTexture::GetLiveCount(), before + 1);

    TexturePtr copy = first;
    EXPECT_EQ(second.GetUseCount(), 3);
    copy = second;  // the same texture: nothing changes
    EXPECT_EQ(second.GetUseCount(), 3);
    copy.Reset();
    first.Reset();
    EXPECT_EQ(second.GetUseCount(), 1);
    second.Reset();
    EXPECT_EQ(TTexture::GetLiveCount(), before);

    // The dead entry stays until the next request, which reads the file again.
    const TextureCacheKey key(kTexturePlain, "a");
    ASSERT_EQ(gTextureCache.count(key), 1u);
    EXPECT_FALSE(gTextureCache[key].IsAlive());
    SaveSolidPng("a.png", 4, 4, 0xFF0000FF);
    TexturePtr third = GetTexture("a");
    ASSERT_TRUE(third);
    uint8_t r = 0, g = 0, b = 0;
    ASSERT_TRUE(third->GetColorAt(1, 1, r, g, b));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(b, 255);
}

TEST_F(TextureCacheTest, FailuresAreNotCached)
{
    EXPECT_FALSE(GetTexture("missing"));
    EXPECT_EQ(gTextureCache.count(TextureCacheKey(kTexturePlain, "missing")), 0u);
    SaveSolidPng("missing.png", 2, 2, 0xFFFFFFFF);
    EXPECT_TRUE(GetTexture("missing"));
}

TEST_F(TextureCacheTest, KindsOfLoadNeverAnswerEachOther)
{
    SaveIndexedPng("pic.png", 2, 2, {{255, 0, 0, 255}, {0, 0, 255, 255}}, [](int x, int) { return uint8_t(x); });
    TexturePtr plain = GetTexture("pic");
    TexturePtr indexed = GetIndexedTexture("pic");
    ASSERT_TRUE(plain);
    ASSERT_TRUE(indexed);
    EXPECT_NE(plain.Get(), indexed.Get());
    EXPECT_TRUE(plain->GetPalette().empty());
    EXPECT_EQ(indexed->GetPalette().size(), 2u);
    EXPECT_EQ(GetIndexedTexture("pic").Get(), indexed.Get());
    EXPECT_EQ(GetTexture("pic").Get(), plain.Get());
}

TEST_F(TextureCacheTest, NameWithoutExtensionPrefersPngThenJpg)
{
    SaveSolidPng("both.png", 2, 2, 0xFFFFFFFF);
    SaveJpg("both.jpg", 2, 2, 0xFFFFFF);
    SaveJpg("onlyjpg.jpg", 2, 2, 0xFFFFFF);
    SaveSolidPng("ext.png", 2, 2, 0xFFFFFFFF);
    SaveSolidPng("ext.png.png", 2, 2, 0xFFFFFFFF);
    struct Case {
        const char* name;
        const char* loads;
    };
    for (const Case& c : {Case{"both", "assets/both.png"}, Case{"onlyjpg", "assets/onlyjpg.jpg"},
                          Case{"ext.png", "assets/ext.png"}, Case{"both.jpg", "assets/both.jpg"}}) {
        TexturePtr texture = GetTexture(c.name);
        ASSERT_TRUE(texture) << c.name;
        EXPECT_TRUE(EndsWith(texture->GetPath(), c.loads)) << c.name << " loaded " << texture->GetPath();
        EXPECT_EQ(texture->GetName(), c.name);
    }
}

TEST_F(TextureCacheTest, CandidatesComeInOrder)
{
    using List = std::vector<std::string>;
    EXPECT_EQ(TextureCandidates("a/b", "", ""), (List{"a/b"}));
    EXPECT_EQ(TextureCandidates("a/b", "", "de"), (List{"de/a/b", "a/b"}));
    EXPECT_EQ(TextureCandidates("a/b", "hd", ""), (List{"hd/a/b"}));
    EXPECT_EQ(TextureCandidates("a/b", "hd", "de"), (List{"hd/de/a/b", "hd/a/b"}));
}

TEST_F(TextureCacheTest, NamesOutsideTheAssetsAreRefused)
{
    const std::string outside = mRoot + "/outside.png";
    SaveSolidPng("../outside.png", 2, 2, 0xFFFFFFFF);
    ASSERT_TRUE(std::filesystem::exists(outside));
    EXPECT_FALSE(GetTexture(outside));
    EXPECT_FALSE(GetTexture("../outside"));
}

TEST_F(TextureCacheTest, CreateTextureMakesUncachedArgbTextures)
{
    const size_t cached = gTextureCache.size();
    struct Case {
        int access;
        int sdlAccess;
    };
    for (const Case& c : {Case{1, SDL_TEXTUREACCESS_STREAMING}, Case{2, SDL_TEXTUREACCESS_TARGET},
                          Case{5, SDL_TEXTUREACCESS_STATIC}, Case{0, SDL_TEXTUREACCESS_STATIC}}) {
        TexturePtr texture = CreateTexture(6, 3, c.access);
        ASSERT_TRUE(texture) << c.access;
        Uint32 format = 0;
        int access = -1;
        SDL_QueryTexture(texture->GetSdlTexture(), &format, &access, nullptr, nullptr);
        EXPECT_EQ(access, c.sdlAccess) << c.access;
        EXPECT_EQ(format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)) << c.access;
        EXPECT_EQ(texture->GetWidth(), 6);
        EXPECT_EQ(texture->GetHeight(), 3);
    }
    EXPECT_EQ(gTextureCache.size(), cached);
    EXPECT_FALSE(CreateTexture(0, 4, 1));
}

TEST_F(TextureCacheTest, StreamingTextureTakesArgbWords)
{
    TexturePtr texture = CreateTexture(4, 4, 1);
    ASSERT_TRUE(texture);
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_TRUE(texture->Lock(&pixels, &pitch));
    EXPECT_TRUE(texture->IsLocked());
    EXPECT_GE(pitch, 4);  // in pixels, not bytes
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) static_cast<uint32_t*>(pixels)[y * pitch + x] = 0xFF20C040;
    texture->Unlock();
    EXPECT_FALSE(texture->IsLocked());
    DrawAt(texture, 10, 10);
    EXPECT_TRUE(Near(ReadPixel(11, 11), 0x20C040)) << Hex(ReadPixel(11, 11));
}

class TexturePairTest : public GfxTest {};

// Locks a departure for the hit-test mask: taken from the alpha file's own alpha channel (255 in a
// file without one), it hit where the image shows nothing and missed where it shows.
TEST_F(TexturePairTest, ColourJpgWithAlphaFromThePngsRedChannel)
{
    SaveJpg("pair.jpg", 4, 2, 0x0000FF);
    // Red is the alpha; the PNG's own alpha channel is ignored for drawing and hit tests alike.
    SavePng("pair.png", 4, 2, [](int x, int) { return x < 2 ? 0x00FF0000u : 0xFF000000u; });
    TexturePtr texture = GetTexturePair("pair", "pair", true);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(EndsWith(texture->GetPath(), "assets/pair.jpg"));
    EXPECT_TRUE(EndsWith(texture->GetAlphaPath(), "assets/pair.png"));
    EXPECT_EQ(texture->GetAlphaAt(0, 0), 255);
    EXPECT_EQ(texture->GetAlphaAt(3, 0), 0);
    DrawAt(texture, 0, 0);
    EXPECT_TRUE(Near(ReadPixel(0, 0), 0x0000FF, 4)) << Hex(ReadPixel(0, 0));
    EXPECT_TRUE(Near(ReadPixel(3, 0), 0x000000)) << Hex(ReadPixel(3, 0));
}

TEST_F(TexturePairTest, StrictNeedsBothFilesAndLooseMakesWhite)
{
    SavePng("loose.png", 2, 2, [](int x, int) { return x == 0 ? 0xFF800000u : 0xFF000000u; });
    EXPECT_FALSE(GetTexturePair("loose", "loose", true));
    TexturePtr white = GetTexturePair("loose", "loose", false);
    ASSERT_TRUE(white);
    DrawAt(white, 0, 0);
    EXPECT_TRUE(Near(ReadPixel(0, 0), 0x808080)) << Hex(ReadPixel(0, 0));
    EXPECT_TRUE(Near(ReadPixel(1, 0), 0x000000)) << Hex(ReadPixel(1, 0));
}

TEST_F(TexturePairTest, RefusesEqualPathsDifferentSizesAndMissingAlpha)
{
    SaveSolidPng("same.png", 2, 2, 0xFFFFFFFF);
    SaveJpg("sizes.jpg", 4, 4, 0xFFFFFF);
    SaveSolidPng("sizes.png", 2, 2, 0xFFFFFFFF);
    SaveJpg("noalpha.jpg", 2, 2, 0xFFFFFF);
    EXPECT_FALSE(GetTexturePair("same.png", "same.png", false));
    EXPECT_FALSE(GetTexturePair("sizes", "sizes", true));
    EXPECT_FALSE(GetTexturePair("noalpha", "noalpha", false));
    EXPECT_TRUE(gTextureCache.empty());
}

TEST_F(TexturePairTest, UnderscoreNamesWithoutAnExtensionArePairs)
{
    // Loose, the alpha file alone makes a white image with its red channel as the alpha.
    SavePng("font_a.png", 2, 2, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0xFF0000FFu; });
    SaveJpg("tile_b.jpg", 2, 2, 0x00FF00);
    SaveSolidPng("tile_b.png", 2, 2, 0xFFFF0000);
    TexturePtr font = GetTextureAuto("font_a", false);
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->GetAlphaPath().empty());
    DrawAt(font, 0, 0);
    EXPECT_TRUE(Near(ReadPixel(0, 0), 0xFFFFFF)) << Hex(ReadPixel(0, 0));
    EXPECT_TRUE(Near(ReadPixel(1, 0), 0x000000)) << Hex(ReadPixel(1, 0));
    TexturePtr tile = GetTextureAuto("tile_b", true);
    ASSERT_TRUE(tile);
    EXPECT_FALSE(tile->GetAlphaPath().empty());
}

// Locks a departure: as a pair, a name with its extension gives the same file as colour and alpha,
// which no pair can be, and the image did not load at all.
TEST_F(TexturePairTest, UnderscoreNamesWithAnExtensionLoadPlain)
{
    SaveSolidPng("font_c.png", 2, 2, 0xFF0000FF);
    TexturePtr font = GetTextureAuto("font_c.png", false);
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->GetAlphaPath().empty());
    DrawAt(font, 0, 0);
    EXPECT_TRUE(Near(ReadPixel(0, 0), 0x0000FF)) << Hex(ReadPixel(0, 0));
}

TEST_F(TexturePairTest, StaticImagePrefersThePairAndFallsBackToThePlainFile)
{
    SaveJpg("bg.jpg", 2, 2, 0x00FF00);
    SaveSolidPng("bg.png", 2, 2, 0x80FF0000);
    SaveSolidPng("icon.png", 2, 2, 0xFF123456);
    StaticImage pair;
    pair.SetTexture("bg");
    ASSERT_TRUE(pair.mTexture);
    EXPECT_FALSE(pair.mTexture->GetAlphaPath().empty());
    StaticImage plain;
    plain.SetTexture("icon");
    ASSERT_TRUE(plain.mTexture);
    EXPECT_TRUE(plain.mTexture->GetAlphaPath().empty());
    plain.SetTexture("");
    EXPECT_FALSE(plain.mTexture);
    EXPECT_EQ(plain.mTextureName, "icon");
}

class IndexedTextureTest : public GfxTest {};

TEST_F(IndexedTextureTest, PaletteAndIndexMaskComeFromThePicture)
{
    const std::vector<SDL_Color> palette{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    SaveIndexedPng("level.png", 3, 2, palette, [](int x, int y) { return uint8_t((x + y) % 3); });
    TexturePtr texture = GetIndexedTexture("level");
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->GetPalette().size(), 3u);
    EXPECT_FLOAT_EQ(texture->GetPalette()[1].g, 1.0f);
    EXPECT_FLOAT_EQ(texture->GetPalette()[1].r, 0.0f);
    EXPECT_FLOAT_EQ(texture->GetPalette()[2].a, 1.0f);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(texture->GetAlphaAt(x, y), (x + y) % 3) << x << "," << y;
    DrawAt(texture, 0, 0);
    EXPECT_TRUE(Near(ReadPixel(0, 0), 0xFF0000)) << Hex(ReadPixel(0, 0));
    EXPECT_TRUE(Near(ReadPixel(1, 0), 0x00FF00)) << Hex(ReadPixel(1, 0));
    EXPECT_TRUE(Near(ReadPixel(1, 1), 0x0000FF)) << Hex(ReadPixel(1, 1));
}

TEST_F(IndexedTextureTest, TrueColourPictureIsRefused)
{
    SaveSolidPng("rgb.png", 2, 2, 0xFFFFFFFF);
    EXPECT_FALSE(GetIndexedTexture("rgb"));
    StaticImage image;
    image.SetStreamingTexture("rgb");
    EXPECT_FALSE(image.mTexture);
    EXPECT_EQ(image.GetWidth(), 0);
}

class AlphaMaskTest : public GfxTest {};

TEST_F(AlphaMaskTest, LookupsStayInsideTheirRowAndColumn)
{
    // Only column 0 is opaque: a lookup past the width must not wrap into the next row's first pixel.
    SavePng("mask.png", 3, 2, [](int x, int) { return x == 0 ? 0xFFFFFFFFu : 0x00FFFFFFu; });
    gKeepColorCopy = true;
    TexturePtr texture = GetTexture("mask");
    ASSERT_TRUE(texture);
    struct Case {
        int x, y;
        int alpha;
    };
    for (const Case& c : {Case{0, 0, 255}, Case{0, 1, 255}, Case{1, 0, 0}, Case{3, 0, 0}, Case{-1, 1, 0}, Case{0, 2, 0},
                          Case{0, -1, 0}, Case{-3, 1, 0}}) {
        EXPECT_EQ(texture->GetAlphaAt(c.x, c.y), c.alpha) << c.x << "," << c.y;
        uint8_t r, g, b;
        EXPECT_EQ(texture->GetColorAt(c.x, c.y, r, g, b), c.x >= 0 && c.x < 3 && c.y >= 0 && c.y < 2)
            << c.x << "," << c.y;
    }
}

TEST_F(AlphaMaskTest, AHolderThatTestsPixelsGetsTheMaskOfAPictureFirstLoadedWithout)
{
    SaveSolidPng("shared.png", 2, 2, 0x80FFFFFF);
    gKeepAlphaMask = false;
    TexturePtr first = GetTexture("shared");
    gKeepAlphaMask = true;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetAlphaAt(1, 1), 0) << "loaded without a mask";
    TexturePtr second = GetTexture("shared");
    ASSERT_EQ(second.Get(), first.Get()) << "one picture in the cache";
    EXPECT_EQ(second->GetAlphaAt(1, 1), 0x80);
    EXPECT_EQ(second->GetAlphaMask().size(), 4u);
}

TEST_F(AlphaMaskTest, NoMaskOrColoursUnlessAskedFor)
{
    SaveSolidPng("nomask.png", 2, 2, 0xFFFFFFFF);
    gKeepAlphaMask = false;
    TexturePtr texture = GetTexture("nomask");
    gKeepAlphaMask = true;
    ASSERT_TRUE(texture);
    uint8_t r, g, b;
    EXPECT_EQ(texture->GetAlphaAt(0, 0), 0);
    EXPECT_FALSE(texture->GetColorAt(0, 0, r, g, b));
}

// The report walks its records, which nothing fills: held textures are freed all the same.
TEST_F(TextureCacheTest, ShutdownFreesHeldTexturesBeforeTheRendererAndReportsNothing)
{
    SaveSolidPng("held.png", 2, 2, 0xFFFFFFFF);
    TexturePtr held = GetTexture("held");
    TexturePtr blank = CreateTexture(2, 2, 1);
    ASSERT_TRUE(held && blank);
    EXPECT_EQ(TTexture::GetLiveCount(), 2u);
    ReportUnfreedTextures();
    EXPECT_EQ(ReadLog().find("UnFree texture"), std::string::npos) << ReadLog();
    ReleaseAllTextures();
    EXPECT_EQ(held->GetSdlTexture(), nullptr);
    EXPECT_EQ(blank->GetSdlTexture(), nullptr);
    EXPECT_TRUE(gTextureCache.empty());
    DrawAt(held, 0, 0);  // draws nothing, does not touch a freed texture
    EXPECT_EQ(ReadPixel(0, 0) & 0xFFFFFF, 0u);
}

// --- Opaque pictures copied without blending ------------------------------------------------------

struct PlainCopyCase {
    const char* name;
    uint32_t corner;      // the picture's top-left pixel; the rest is opaque
    bool jpg;             // a JPG of one colour instead
    float alpha;          // of the draw
    float angle;          // radians
    float scale;          // of the draw
    SDL_BlendMode used;   // the mode the copy takes
    bool filled = false;  // one colour, drawn as a fill: the texture's mode is not touched
};

class PlainCopyTest : public GfxTest, public ::testing::WithParamInterface<PlainCopyCase> {};

TEST_P(PlainCopyTest, GivesTheBlendedPixelsAndBlendsOnlyWhereItMust)
{
    const PlainCopyCase& c = GetParam();
    if (c.jpg)
        SaveJpg("pic.jpg", 40, 30, 0x3080C0);
    else
        SavePng("pic.png", 40, 30, [&c](int x, int y) { return x == 0 && y == 0 ? c.corner : 0xFF3080C0u; });
    StaticImage image;
    image.SetTexture(c.jpg ? "pic.jpg" : "pic");
    ASSERT_TRUE(image.GetTexture());
    EXPECT_EQ(image.GetTexture()->IsOpaque(), (c.corner >> 24) == 0xFF) << c.name;
    image.SetPosition(17.0f, 11.0f, false);
    image.SetScale(c.scale);
    image.SetAngle(c.angle);
    image.mAlpha = c.alpha;
    image.mDrawState.mColor = {0.9f, 0.7f, 1.0f, 1.0f};
    auto draw = [&](bool plain) {
        TTexture::SetPlainCopies(plain);
        ClearScreen(0xA05020);
        SDL_SetRenderDrawColor(gRenderer->renderer, 1, 2, 3, 4);
        SDL_SetRenderDrawBlendMode(gRenderer->renderer, SDL_BLENDMODE_MOD);
        SDL_SetTextureBlendMode(image.GetTexture()->GetSdlTexture(), SDL_BLENDMODE_ADD);
        image.Draw(1.0f);
        TTexture::SetPlainCopies(true);
        return ::ReadFrame(gRenderer->renderer);
    };
    const Frame_t blended = draw(false);
    const Frame_t plain = draw(true);
    EXPECT_LE(CountDifferentPixels(plain, blended, c.filled ? 1 : 0), 0) << c.name;
    SDL_BlendMode used = SDL_BLENDMODE_INVALID;
    SDL_GetTextureBlendMode(image.GetTexture()->GetSdlTexture(), &used);
    EXPECT_EQ(used, c.filled ? SDL_BLENDMODE_ADD : c.used) << c.name;
    // A fill leaves the renderer's own colour and mode as the next fill expects them.
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(gRenderer->renderer, &r, &g, &b, &a);
    SDL_GetRenderDrawBlendMode(gRenderer->renderer, &used);
    EXPECT_EQ(std::vector<int>({r, g, b, a, used}), std::vector<int>({1, 2, 3, 4, SDL_BLENDMODE_MOD})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainCopyTest,
    ::testing::Values(
        PlainCopyCase{"opaque at full alpha", 0xFF204060u, false, 1.0f, 0.0f, 1.0f, SDL_BLENDMODE_NONE},
        PlainCopyCase{"opaque scaled and tinted", 0xFF204060u, false, 1.0f, 0.0f, 1.7f, SDL_BLENDMODE_NONE},
        PlainCopyCase{"one see-through pixel", 0x00FFFFFFu, false, 1.0f, 0.0f, 1.0f, SDL_BLENDMODE_BLEND},
        PlainCopyCase{"opaque fading", 0xFF204060u, false, 0.5f, 0.0f, 1.0f, SDL_BLENDMODE_BLEND},
        PlainCopyCase{"opaque turned", 0xFF204060u, false, 1.0f, 0.3f, 1.0f, SDL_BLENDMODE_BLEND},
        PlainCopyCase{"one colour filled", 0xFF3080C0u, false, 1.0f, 0.0f, 1.7f, SDL_BLENDMODE_NONE, true},
        PlainCopyCase{"one colour fading filled", 0xFF3080C0u, false, 0.5f, 0.0f, 1.0f, SDL_BLENDMODE_NONE, true},
        PlainCopyCase{"one colour turned copied", 0xFF3080C0u, false, 0.5f, 0.3f, 1.0f, SDL_BLENDMODE_BLEND},
        PlainCopyCase{"a JPG of one colour", 0xFF3080C0u, true, 0.75f, 0.0f, 0.75f, SDL_BLENDMODE_NONE, true}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// ---- Picture headers ------------------------------------------------------------------------------
namespace {
std::string Big16(uint32_t v)
{
    return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}

std::string Big32(uint32_t v)
{
    return Big16(v >> 16) + Big16(v & 0xFFFF);
}

// A PNG that is only its signature and header chunk: enough to announce its size.
std::string PngHeader(uint32_t width, uint32_t height)
{
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + Big32(width) + Big32(height) +
           std::string("\x08\x03\0\0\0\0\0\0\0", 9);
}

// A JPG's start, an application segment and a progressive frame header; nothing after it.
std::string JpgHeader(uint32_t width, uint32_t height)
{
    const std::string app = std::string("\xFF\xE0", 2) + Big16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
    const std::string frame = std::string("\xFF\xC2", 2) + Big16(11) + std::string("\x08", 1) + Big16(height) +
                              Big16(width) + std::string("\x01\x01\x11\x00", 4);
    return std::string("\xFF\xD8", 2) + app + frame;
}

// Comment segments of about that many bytes in all, as tables a JPG may hold before its frame.
std::string JpgComments(size_t bytes)
{
    std::string segments;
    for (size_t left = bytes; left > 0;) {
        const size_t part = std::min<size_t>(left, 60000);
        segments += std::string("\xFF\xFE", 2) + Big16(static_cast<uint32_t>(part + 2)) + std::string(part, 'c');
        left -= part;
    }
    return segments;
}

// The same header with comments before its frame, or with a stray byte before it that the decoder
// skips and the header's reader does not.
std::string JpgHeaderBehind(const std::string& between, uint32_t width, uint32_t height)
{
    const std::string header = JpgHeader(width, height);
    return header.substr(0, 20) + between + header.substr(20);
}

struct HeaderCase {
    const char* name;
    std::string bytes;
    bool read;
    uint32_t width, height;
};

class ImageHeaderTest : public GfxTest, public ::testing::WithParamInterface<HeaderCase> {};
}  // namespace

TEST_P(ImageHeaderTest, ReadsTheSizeBeforeAnyPixel)
{
    const HeaderCase& c = GetParam();
    WriteAssetFile("head.bin", c.bytes);
    uint32_t width = 0, height = 0;
    EXPECT_EQ(ReadImageSize("head.bin", width, height), c.read);
    if (c.read) {
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageHeaderTest,
    ::testing::Values(HeaderCase{"png", PngHeader(30000, 20), true, 30000, 20},
                      HeaderCase{"jpg after its application segment", JpgHeader(640, 30000), true, 640, 30000},
                      HeaderCase{"png cut inside its header", PngHeader(1, 1).substr(0, 20), false, 0, 0},
                      HeaderCase{"jpg cut before its frame", JpgHeader(1, 1).substr(0, 22), false, 0, 0},
                      HeaderCase{"jpg whose segment length is zero", std::string("\xFF\xD8\xFF\xE0\0\0", 6), false, 0,
                                 0},
                      HeaderCase{"neither", "GIF89a and more", false, 0, 0}),
    [](const auto& info) { return CaseName(info.param.name); });

// A small file that announces a huge picture, by its side or by its pixels, is refused before
// decoding, and a file too large for a picture before it is read, each with one line however often
// it is asked for; a picture beside them loads as ever.
struct PictureBoundCase {
    const char* name;
    const char* file;
    std::string bytes;
    int64_t padTo;  // the file is grown to this size (sparse) when not 0
    const char* logged;
};

void PrintTo(const PictureBoundCase& c, std::ostream* out)
{
    *out << c.name;
}

class PictureBoundTest : public GfxTest, public ::testing::WithParamInterface<PictureBoundCase> {};

TEST_P(PictureBoundTest, IsRefusedWithOneLineBeforeItIsDecoded)
{
    const PictureBoundCase& c = GetParam();
    const std::string path = WriteAssetFile(c.file, c.bytes);
    if (c.padTo) std::filesystem::resize_file(path, c.padTo);
    SaveSolidPng("small.png", 4, 4, 0xFF00FF00);
    EXPECT_GE(LargestTextureSide(), 1024);
    EXPECT_FALSE(GetTexture(c.file));
    EXPECT_FALSE(GetTexture(c.file)) << "asked for again, it is refused again, and not said again";
    EXPECT_TRUE(GetTexture("small"));
    std::vector<std::string> lines;
    for (const std::string& line : ReadLogLines())
        if (line.find(c.file) != std::string::npos) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureBoundTest,
    ::testing::Values(PictureBoundCase{"wider than a texture", "huge.png", PngHeader(30000, 30000), 0,
                                       "is 30000 x 30000; a picture may be at most"},
                      PictureBoundCase{"taller than a texture", "tall.jpg", JpgHeader(16, 30000), 0,
                                       "is 16 x 30000; a picture may be at most"},
                      PictureBoundCase{"png of too many pixels", "many.png", PngHeader(8000, 8000), 0,
                                       "is 8000 x 8000, 64000000 pixels; a picture may have at most 8388608"},
                      PictureBoundCase{"progressive jpg of too many pixels", "many.jpg", JpgHeader(8000, 8000), 0,
                                       "is 8000 x 8000, 64000000 pixels"},
                      PictureBoundCase{"1.5 GB behind a refused header", "padded.png", PngHeader(8000, 8000),
                                       int64_t{3} << 29, "is 8000 x 8000, 64000000 pixels"},
                      PictureBoundCase{"1.5 GB behind a small header", "big.png", PngHeader(4, 4), int64_t{3} << 29,
                                       "is 1610612736 bytes; one may be at most 67108864: not read"},
                      PictureBoundCase{"neither a png nor a jpg", "old.gif", "GIF89a and more", 0,
                                       "old.gif is neither a PNG nor a JPG"},
                      // Past the head read first: the size is then read from the whole file.
                      PictureBoundCase{"jpg of too many pixels behind long tables", "tables.jpg",
                                       JpgHeaderBehind(JpgComments(300 << 10), 8000, 8000), 0,
                                       "is 8000 x 8000, 64000000 pixels"},
                      PictureBoundCase{"jpg with a stray byte before its frame", "stray.jpg",
                                       JpgHeaderBehind(std::string(1, '\0'), 8000, 8000), 0,
                                       "stray.jpg tells no size before its pixels: not loaded"}),
    [](const auto& info) { return CaseName(info.param.name); });

// Locks a departure: a picture that was empty, damaged, or no regular file at its name failed with no
// line at all (the main menu's background simply missing). Each is now said in one line however
// often it is asked for; a missing one stays quiet, as a name is tried with either extension.
enum class PlantedPicture { kEmpty, kByteFlipped, kPipe, kFolder, kLinkToDevZero, kMissing };

struct DamagedPictureCase {
    const char* name;
    PlantedPicture planted;
    const char* logged;  // empty: no line
};

class DamagedPictureTest : public GfxTest, public ::testing::WithParamInterface<DamagedPictureCase> {};

TEST_P(DamagedPictureTest, FailsWithOneLineThatNamesIt)
{
    const DamagedPictureCase& c = GetParam();
    SaveSolidPng("small.png", 4, 4, 0xFF00FF00);
    const std::string good = ReadWholeFile(mRoot + "/assets/small.png");
    const std::string path = mRoot + "/assets/bad.png";
    switch (c.planted) {
    case PlantedPicture::kEmpty:
        WriteAssetFile("bad.png", "");
        break;
    case PlantedPicture::kByteFlipped: {
        std::string flipped = good;
        const size_t data = flipped.find("IDAT") + 6;  // inside the compressed pixels
        flipped[data] = static_cast<char>(flipped[data] ^ 0x40);
        WriteAssetFile("bad.png", flipped);
        break;
    }
    case PlantedPicture::kPipe:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
    case PlantedPicture::kFolder:
        std::filesystem::create_directories(path);
        break;
    case PlantedPicture::kLinkToDevZero:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    case PlantedPicture::kMissing:
        break;
    }
    EXPECT_FALSE(GetTexture("bad.png"));
    EXPECT_FALSE(GetTexture("bad")) << "asked for again, as a name without its extension";
    EXPECT_TRUE(GetTexture("small"));
    std::vector<std::string> lines;
    for (const std::string& line : ReadLogLines())
        if (line.find("bad.png") != std::string::npos) lines.push_back(line);
    if (!*c.logged) {
        EXPECT_TRUE(lines.empty()) << lines.front();
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPictureTest,
    ::testing::Values(DamagedPictureCase{"empty", PlantedPicture::kEmpty, "the picture bad.png is empty"},
                      DamagedPictureCase{"one byte flipped", PlantedPicture::kByteFlipped,
                                         "the picture bad.png cannot be decoded"},
                      DamagedPictureCase{"a pipe", PlantedPicture::kPipe, "the picture bad.png is no regular file"},
                      DamagedPictureCase{"a folder", PlantedPicture::kFolder, "the picture bad.png is no regular file"},
                      DamagedPictureCase{"a link to dev zero", PlantedPicture::kLinkToDevZero,
                                         "the picture bad.png is no regular file"},
                      DamagedPictureCase{"missing", PlantedPicture::kMissing, ""}),
    [](const auto& info) { return CaseName(info.param.name); });

// All the pictures alive share one budget: a picture that would pass it waits until others go.
TEST_F(TextureCacheTest, PicturesAliveTogetherShareOneBudget)
{
    SetPictureBudgetsForTests(kMaxPicturePixels, 100);
    SaveSolidPng("a.png", 8, 8, 0xFF00FF00);
    SaveSolidPng("b.png", 8, 8, 0xFF0000FF);
    TexturePtr a = GetTexture("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(TTexture::GetLivePicturePixels(), 64u);
    EXPECT_FALSE(GetTexture("b")) << "64 + 64 pixels pass the budget of 100";
    a.Reset();
    EXPECT_TRUE(GetTexture("b")) << "with the first gone the second fits";
    SetPictureBudgetsForTests(kMaxPicturePixels, kMaxPicturePixelsInAll);
    int lines = 0;
    for (const std::string& line : ReadLogLines())
        lines += line.find("b.png is 8 x 8; with the 64 pixels of the pictures in use it would pass the 100") !=
                 std::string::npos;
    EXPECT_EQ(lines, 1);
}

// A chunk that claims more bytes than the file holds would have the decoder read and checksum
// past the end for as long as the length says; such a file is refused before decoding. A file that
// only lacks its end chunk has every chunk inside it, and the decoder reads it.
TEST_F(TextureCacheTest, APngWhoseChunkRunsPastItsEndIsRefusedButOneWithoutItsEndChunkLoads)
{
    SaveSolidPng("whole.png", 4, 4, 0xFF00FF00);
    std::string bytes = ReadWholeFile(mRoot + "/assets/whole.png");
    ASSERT_GT(bytes.size(), 33u);
    // After the signature and the header chunk (8 + 25 bytes): a text chunk of almost 2 GB.
    WriteAssetFile("long.png", bytes.substr(0, 33) + Big32(0x7FFFFFF0) + "tEXt" + "Comment" + bytes.substr(33));
    WriteAssetFile("cut.png", bytes.substr(0, bytes.size() - 12));           // its end chunk lost
    WriteAssetFile("torn.png", bytes.substr(0, bytes.size() - 12 - 4 - 3));  // inside its last data chunk
    EXPECT_TRUE(GetTexture("whole"));
    EXPECT_FALSE(GetTexture("long"));
    EXPECT_TRUE(GetTexture("cut"));
    EXPECT_FALSE(GetTexture("torn"));
    const std::vector<std::string> lines = ReadLogLines();
    auto said = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(said("long.png is cut short or damaged: its tEXt chunk at byte 33 runs 2147483"), 1);
    EXPECT_EQ(said("torn.png is cut short or damaged: its IDAT chunk at byte"), 1);
    EXPECT_EQ(said("cut.png"), 0);
}

// A JPG whose tables fill more than the head read for its size is sized from its whole file.
TEST_F(TextureCacheTest, AJpgWithItsFrameBehindLongTablesLoads)
{
    SaveJpg("plain.jpg", 4, 2, 0x00FF00);
    const std::string jpg = ReadWholeFile(mRoot + "/assets/plain.jpg");
    WriteAssetFile("commented.jpg", jpg.substr(0, 2) + JpgComments(300 << 10) + jpg.substr(2));
    TexturePtr texture = GetTexture("commented.jpg");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 4);
    EXPECT_EQ(texture->GetHeight(), 2);
}

// Bytes of one format behind the other's name are not decoded: the name says which decoder reads it.
TEST_F(TextureCacheTest, APictureIsDecodedOnlyAsItsNameSays)
{
    SaveSolidPng("real.png", 4, 4, 0xFF00FF00);
    const std::string png = ReadWholeFile(mRoot + "/assets/real.png");
    WriteAssetFile("masked.jpg", png);
    WriteAssetFile("masked.jpeg", png);
    EXPECT_TRUE(GetTexture("real.png"));
    EXPECT_FALSE(GetTexture("masked.jpg"));
    EXPECT_FALSE(GetTexture("masked.jpeg"));
}
