/*
 * Checks the timing, events and pixels of the two fading overlays, and the reader that recognises
 * a PNG of one single colour from its palette. Small palette PNGs are built byte by byte here, so
 * their size, colours and transparency are known exactly. The fader takes its picture when it is
 * constructed, so a test that wants another picture writes it first. A one-colour picture is then
 * filled as a rectangle with no texture, while others are drawn from a texture; both paths must
 * give the same size and alpha behaviour. Fades advance only through Update.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GfxTest.h"
#include "TestCaseName.h"
#include "app/Constants.h"
#include "app/File.h"
#include "gfx/FlatPng.h"
#include "gfx/TFaderShadow.h"
#include "gfx/TShadow.h"

namespace {
// Tags each event with the step the test has reached, so one comparison checks both order and
// timing. The step stays 0 until the test changes it, so events fired directly by StartFade read
// "@0".
class FaderRecorder : public TFaderListener {
public:
    void OnFadeStarted(TFader*) override { events.push_back("started@" + std::to_string(step)); }
    void OnFaderDimmed(TFader*) override { events.push_back("dimmed@" + std::to_string(step)); }
    void OnFadeFinished(TFader*) override { events.push_back("finished@" + std::to_string(step)); }
    std::vector<std::string> events;
    int step = 0;
};

using Events = std::vector<std::string>;

// PNG stores its numbers with the highest byte first: 40 becomes 00 00 00 28.
void PutBigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The CRC that PNG puts after each chunk, worked out bit by bit without a table. It starts from
// all ones and is inverted at the end, as the format requires.
uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // The subtraction turns the low bit into a mask: 1 gives all ones and applies the
        // polynomial, 0 gives zero and leaves just the shift.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts the data alone, but the CRC covers the type as well. The type must have four
// characters, since exactly four are read.
void PutChunk(std::string& png, const char* type, const std::string& data)
{
    PutBigEndian(png, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    PutBigEndian(png, Crc32(body));
}

// An 8-bit palette PNG of the given size whose pixels all use entry 0; its rows go uncompressed.
std::string PalettePng(int width, int height, const std::vector<uint32_t>& rgbs, int transparency = -1)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    // Eight bits per index, colour type 3 for a palette, then the standard compression, filter and
    // no interlacing. The explicit length keeps the zero bytes, which would otherwise cut the
    // string short.
    header += std::string("\x08\x03\x00\x00\x00", 5);
    PutChunk(png, "IHDR", header);
    std::string palette;
    for (uint32_t rgb : rgbs)
        for (int shift = 16; shift >= 0; shift -= 8) palette += static_cast<char>((rgb >> shift) & 0xFF);
    PutChunk(png, "PLTE", palette);
    // A negative value writes no transparency chunk, leaving the palette opaque. One byte sets the
    // alpha of entry 0 only. The chunk has to stand between the palette and the pixel data.
    if (transparency >= 0) PutChunk(png, "tRNS", std::string(1, static_cast<char>(transparency)));
    const std::string rows(static_cast<size_t>((width + 1) * height), '\0');  // filter byte 0, index 0
    std::string deflate = "\x78\x01\x01";                                     // one final stored block
    // A stored block gives its length in two bytes, low byte first, followed by the same two bytes
    // inverted. For 40 x 30 there are 41 * 30 = 1230 bytes, 0x04CE, written as CE 04 31 FB. The
    // two bytes limit the rows to 65535 bytes in all.
    deflate += static_cast<char>(rows.size() & 0xFF);
    deflate += static_cast<char>(rows.size() >> 8);
    deflate += static_cast<char>(~rows.size() & 0xFF);
    deflate += static_cast<char>((~rows.size() >> 8) & 0xFF);
    deflate += rows;
    // The Adler-32 sum that closes a zlib stream. As the rows are all zero, a stays 1 and b grows
    // by one per byte, ending at 1230 for the 40 x 30 picture.
    uint32_t a = 1, b = 0;
    for (unsigned char c : rows) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(deflate, (b << 16) | a);
    PutChunk(png, "IDAT", deflate);
    PutChunk(png, "IEND", "");
    return png;
}
}  // namespace

class FaderTest : public GfxTest {
protected:
    // A white picture makes the drawn brightness over black equal to the alpha. It has to exist
    // before a fader is constructed.
    void SetUp() override
    {
        GfxTest::SetUp();
        SaveSolidPng(std::string(kFaderTexture) + ".png", 16, 16, 0xFFFFFFFF);
    }
};

TEST_F(FaderTest, FullFadeDimsAtHalfTimeAndEndsAfterItsWait)
{
    TFaderShadow fader;
    FaderRecorder recorder;
    fader.mListener = &recorder;
    fader.StartFade();
    // The recorder's own step is the loop counter, so an event sent from inside Update carries the
    // number of that update. Full darkness comes at 0.5 s and the end at 1.2 s; the three updates
    // after it must add nothing.
    for (recorder.step = 1; recorder.step <= 15; ++recorder.step) {
        fader.Update(0.1f);
        if (recorder.step == 5) {
            EXPECT_FLOAT_EQ(fader.GetAlpha(), 1.0f);
        }
    }
    EXPECT_EQ(recorder.events, (Events{"started@0", "dimmed@5", "finished@12"}));
    EXPECT_EQ(fader.mState, TFaderShadow::kIdle);
    EXPECT_FLOAT_EQ(fader.GetAlpha(), 0.0f);
}

TEST_F(FaderTest, StartingAgainRestartsFromClear)
{
    TFaderShadow fader;
    FaderRecorder recorder;
    fader.mListener = &recorder;
    fader.StartFade();
    fader.Update(0.3f);
    fader.StartFade();
    EXPECT_FLOAT_EQ(fader.GetAlpha(), 0.0f);
    EXPECT_EQ(fader.mState, TFaderShadow::kDarkening);
    // The abandoned fade sends no dimmed or finished event; only the second start is added.
    EXPECT_EQ(recorder.events, (Events{"started@0", "started@0"}));
}

TEST_F(FaderTest, StayDarkHoldsTheEndOfItsFade)
{
    TFaderShadow fader;
    FaderRecorder recorder;
    fader.mListener = &recorder;
    fader.mStayDark = true;
    fader.Fade(0.0f, 0.7f, -0.2f);
    // Two seconds of updates pass well beyond the fade. The alpha must stay at its target, with
    // neither a dimmed nor a finished event.
    for (int i = 0; i < 20; ++i) fader.Update(0.1f);
    EXPECT_FLOAT_EQ(fader.GetAlpha(), 0.7f);
    EXPECT_EQ(recorder.events, (Events{"started@0"}));
}

TEST_F(FaderTest, DrawsItsImageAtTheCurrentAlpha)
{
    TFaderShadow fader;
    ASSERT_TRUE(fader.mImage.mTexture);
    fader.StartFade();
    fader.Update(0.25f);  // half dark
    fader.Draw();
    EXPECT_TRUE(Near(ReadPixel(8, 8), 0x7F7F7F, 3)) << Hex(ReadPixel(8, 8));
    EXPECT_EQ(ReadPixel(20, 8) & 0xFFFFFF, 0u);  // at its own size, not stretched

    fader.ReloadTexture();
    EXPECT_TRUE(fader.mImage.mTexture);
}

// One whole file as bytes, and what the reader should make of it.
struct FlatCase {
    const char* name;
    std::string bytes;
    bool flat;
    uint32_t argb;  // the colour read, when flat
};

class FlatPngTest : public GfxTest, public ::testing::WithParamInterface<FlatCase> {};

TEST_P(FlatPngTest, OnlyAOneEntryPaletteIsReadAsOneColour)
{
    const FlatCase& c = GetParam();
    WriteAssetFile("shade.png", c.bytes);
    FlatPng_t flat;
    ASSERT_EQ(ReadFlatPng("shade.png", flat), c.flat);
    // A refused file has no size or colour to compare.
    if (!c.flat) return;
    EXPECT_EQ(flat.mWidth, 40);
    EXPECT_EQ(flat.mHeight, 30);
    // Alpha is widened to unsigned before the shift, since 0xFF moved up by 24 bits does not fit a
    // signed 32-bit int.
    const uint32_t read =
        (uint32_t(flat.mColour.a) << 24) | (flat.mColour.r << 16) | (flat.mColour.g << 8) | flat.mColour.b;
    EXPECT_EQ(read, c.argb) << Hex(read);
}

// The cut file ends after 30 bytes, inside the checksum of the 33 bytes that signature and header
// chunk take. The names contain spaces, which GoogleTest does not allow in test names, so they go
// through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Files, FlatPngTest,
    ::testing::Values(FlatCase{"one entry", PalettePng(40, 30, {0x2A2230}), true, 0xFF2A2230},
                      FlatCase{"one entry with transparency", PalettePng(40, 30, {0x102030}, 0x80), true, 0x80102030},
                      FlatCase{"two entries", PalettePng(40, 30, {0x2A2230, 0xFFFFFF}), false, 0},
                      FlatCase{"cut in its header", PalettePng(40, 30, {0x2A2230}).substr(0, 30), false, 0},
                      FlatCase{"not a picture", "plain text, long enough to be read as a header", false, 0}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(FaderTest, AnRgbPictureIsNoFlatColourAndTheMissingFileNeither)
{
    FlatPng_t flat;
    EXPECT_FALSE(ReadFlatPng(std::string(kFaderTexture) + ".png", flat)) << "a 32-bit picture is decoded";
    EXPECT_FALSE(ReadFlatPng("textures/gui/none.png", flat));
}

// The shipped shade must really be one colour, the one its header names, or the fill would differ
// from the picture it stands for.
TEST_F(FaderTest, TheShippedShadeIsOneColourThatItsHeaderNames)
{
    const std::string shipped = std::string(VORLIN_SOURCE_DIR) + "/assets/" + kFaderTexture + ".png";
    // Puts the shipped picture in place of the white one from SetUp, so the reader and the fader
    // below both work on the real file.
    WriteAssetFile(std::string(kFaderTexture) + ".png", ReadWholeFile(shipped));
    FlatPng_t flat;
    ASSERT_TRUE(ReadFlatPng(std::string(kFaderTexture) + ".png", flat));
    EXPECT_EQ(flat.mWidth, 1366);
    EXPECT_EQ(flat.mHeight, 768);
    SDL_Surface* decoded = IMG_Load(shipped.c_str());
    ASSERT_NE(decoded, nullptr) << IMG_GetError();
    // Converting to ARGB8888 lets each pixel be read as one number, packed the same way as the
    // expected colour.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    ASSERT_NE(argb, nullptr);
    const uint32_t expected =
        (uint32_t(flat.mColour.a) << 24) | (flat.mColour.r << 16) | (flat.mColour.g << 8) | flat.mColour.b;
    int differing = 0;
    // The pitch is in bytes and may exceed four times the width, so each row is found by byte
    // offset. Differences are counted rather than checked singly, so a wrong picture of about a
    // million pixels gives one failure.
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) differing += row[x] != expected;
    }
    SDL_FreeSurface(argb);
    EXPECT_EQ(differing, 0);

    TFaderShadow fader;
    EXPECT_TRUE(fader.IsFlat());
    EXPECT_FALSE(fader.mImage.mTexture) << "nothing decoded or uploaded";
}

TEST_F(FaderTest, AOneColourShadeIsFilledAtItsSizeAndTheFaderAlpha)
{
    // Replaces the white picture before the fader is made, so the fader finds a single red palette
    // entry.
    WriteAssetFile(std::string(kFaderTexture) + ".png", PalettePng(40, 30, {0xFF0000}));
    TFaderShadow fader;
    ASSERT_TRUE(fader.IsFlat());
    ClearScreen(0x0000FF);
    fader.Draw();
    EXPECT_EQ(ReadPixel(10, 10) & 0xFFFFFF, 0x0000FFu) << "idle at alpha 0: nothing drawn";
    fader.StartFade();
    fader.Update(0.25f);  // half dark
    // The screen needs no clearing here because the idle draw left it blue. Half red over blue
    // gives about 7F in red and 80 in blue.
    fader.Draw();
    EXPECT_TRUE(Near(ReadPixel(10, 10), 0x7F0080, 3)) << Hex(ReadPixel(10, 10));
    EXPECT_EQ(ReadPixel(45, 10) & 0xFFFFFF, 0x0000FFu) << "at its own size, not stretched";
    fader.Update(0.25f);
    ClearScreen(0x0000FF);
    fader.Draw();
    // The last pixel of the 40 x 30 area, which shows that the fill reaches its far corner.
    EXPECT_EQ(ReadPixel(39, 29) & 0xFFFFFF, 0xFF0000u) << "fully dark hides what lies under it";
    fader.ReloadTexture();
    EXPECT_TRUE(fader.IsFlat());
}

TEST_F(FaderTest, ShadowWithStayHoldsItsTargetUntilHidden)
{
    TShadow shadow;
    shadow.mTargetAlpha = 0.6f;
    shadow.mStay = true;
    shadow.Show();
    // Update returns true only at the moment the shadow becomes hidden, so it must stay false
    // while fading in and while holding.
    for (int i = 0; i < 11; ++i) EXPECT_FALSE(shadow.Update(0.1f)) << i;
    EXPECT_FLOAT_EQ(shadow.mAlpha, 0.6f);
    EXPECT_EQ(shadow.mState, TShadow::kIdle);
    for (int i = 0; i < 10; ++i) shadow.Update(0.1f);
    EXPECT_FLOAT_EQ(shadow.mAlpha, 0.6f);

    shadow.Hide();
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(shadow.Update(0.1f)) << i;
    EXPECT_FLOAT_EQ(shadow.mAlpha, 0.0f);
    // The alpha is already 0 after ten updates, and the next one reports the end. That report
    // comes once: a further update returns false again.
    EXPECT_TRUE(shadow.Update(0.1f));
    EXPECT_TRUE(shadow.mHidden);
    EXPECT_FALSE(shadow.Update(0.1f));
}

TEST_F(FaderTest, ShadowWithoutStayFadesStraightOutAgain)
{
    TShadow shadow;
    shadow.Show();
    int hiddenAt = -1;
    float highest = 0.0f;
    // Stops at the first report of being hidden. The index starts at 0, so 20 to 22 means 2.1 to
    // 2.3 s for fading in and out, with some room for rounding in the 0.1 steps. If no report
    // comes, the -1 fails the lower bound.
    for (int i = 0; i < 30 && hiddenAt < 0; ++i) {
        if (shadow.Update(0.1f)) hiddenAt = i;
        highest = std::max(highest, shadow.mAlpha);
    }
    EXPECT_FLOAT_EQ(highest, 1.0f);
    EXPECT_GE(hiddenAt, 20);
    EXPECT_LE(hiddenAt, 22);

    // Setting the alpha by hand checks the drawing apart from the timing: white at one half over
    // black reads about 7F.
    shadow.mAlpha = 0.5f;
    shadow.Draw();
    EXPECT_TRUE(Near(ReadPixel(4, 4), 0x7F7F7F, 3)) << Hex(ReadPixel(4, 4));
}
