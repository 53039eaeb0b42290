#include "media/TVideoWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "TestCaseName.h"
#include "VideoClipFixture.h"
#include "app/TClock.h"
#include "gfx/ImageFile.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

namespace {
// The default clip: 32 x 16, 8 flat frames at 10 fps, so frame n ends at (n + 1) / 10 s.
constexpr float kFrame = 0.1f;

TexturePtr MakeFrameTexture(int width, int height, uint32_t format = SDL_PIXELFORMAT_ARGB8888)
{
    TexturePtr texture(new TTexture());
    if (!texture->CreateBlank(width, height, 1, format)) texture.Reset();
    return texture;
}

uint32_t Argb(const VideoRgb_t& rgb)
{
    return 0xFF000000u | static_cast<uint32_t>(rgb.r) << 16 | static_cast<uint32_t>(rgb.g) << 8 |
           static_cast<uint32_t>(rgb.b);
}

uint32_t ExpectedColour(size_t frame)
{
    const ClipYCbCr_t& c = ClipColours()[frame % ClipColours().size()];
    return Argb(VideoYCbCrToRgb(c.mY, c.mCb, c.mCr));
}

// The codec is lossy even at its best quality; flat frames come back within a few steps.
constexpr int kCodecTolerance = 6;
}  // namespace

// ---- Colour conversion ----------------------------------------------------------------------------

struct ConversionCase {
    const char* name;
    int y, cb, cr;
    int r, g, b;
};

class VideoConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(VideoConversionTest, ConvertsInFixedPoint)
{
    const ConversionCase& c = GetParam();
    const VideoRgb_t rgb = VideoYCbCrToRgb(c.y, c.cb, c.cr);
    EXPECT_EQ(rgb.r, c.r) << "Y " << c.y << " Cb " << c.cb << " Cr " << c.cr;
    EXPECT_EQ(rgb.g, c.g) << "Y " << c.y << " Cb " << c.cb << " Cr " << c.cr;
    EXPECT_EQ(rgb.b, c.b) << "Y " << c.y << " Cb " << c.cb << " Cr " << c.cr;
}

INSTANTIATE_TEST_SUITE_P(
    Values, VideoConversionTest,
    ::testing::Values(ConversionCase{"black sits at 15", 15, 128, 128, 0, 0, 0},
                      ConversionCase{"studio black is one step up", 16, 128, 128, 1, 1, 1},
                      ConversionCase{"studio white clamps", 235, 128, 128, 255, 255, 255},
                      ConversionCase{"mid grey", 126, 128, 128, 129, 129, 129},
                      ConversionCase{"below black clamps to 0", 0, 128, 128, 0, 0, 0},
                      ConversionCase{"red", 81, 90, 240, 255, 0, 0}, ConversionCase{"green", 145, 54, 34, 1, 255, 1},
                      ConversionCase{"blue", 41, 240, 110, 1, 1, 255}, ConversionCase{"teal", 60, 150, 90, 0, 74, 96},
                      ConversionCase{"extreme chroma clamps red and blue", 128, 255, 0, 0, 185, 255}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(VideoMatteTest, AlphaIsTheMatteRed)
{
    EXPECT_EQ(VideoMatteAlpha(255, 128), 255);
    EXPECT_EQ(VideoMatteAlpha(0, 128), 0);
    EXPECT_EQ(VideoMatteAlpha(15, 128), 0);
    EXPECT_EQ(VideoMatteAlpha(126, 128), 129);
    EXPECT_EQ(VideoMatteAlpha(126, 160), 180);  // red chroma adds to the alpha, blue chroma does not
}

// ---- Decoding on time -----------------------------------------------------------------------------

struct DecodeCase {
    const char* name;
    std::vector<float> requests;
    float time;  // of the last frame decoded
    int decoded;
    int dropped;
    int levelBelowMaximum;  // after the last request
};

class VideoDecodeTest : public VideoTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(VideoDecodeTest, DecodesUpToTheFrameThatReachesTheRequest)
{
    const DecodeCase& c = GetParam();
    TVideoWindow player;
    ASSERT_FLOAT_EQ(player.Open(SaveClip("clip.ogv", {})), 10.0f);
    ASSERT_GT(player.GetMaximumLevel(), 0);
    for (float t : c.requests) EXPECT_TRUE(player.DecodeUntil(t)) << t;
    EXPECT_NEAR(player.GetCurrentTime(), c.time, 1e-5);
    EXPECT_EQ(player.GetFramesDecoded(), c.decoded);
    EXPECT_EQ(player.GetFramesDropped(), c.dropped);
    EXPECT_EQ(player.GetMaximumLevel() - player.GetLevel(), c.levelBelowMaximum);
    EXPECT_TRUE(player.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, VideoDecodeTest,
    ::testing::Values(
        DecodeCase{"time zero gives the first frame", {0.0f}, kFrame, 1, 0, 0},
        DecodeCase{"a time between two frames gives the later", {0.25f}, 3 * kFrame, 3, 2, 2},
        DecodeCase{"each request takes at least the next frame", {0.0f, 0.0f, 0.0f}, 3 * kFrame, 3, 0, 0},
        // Each late frame lowers the level before the next packet, and so does a frame that lands
        // less than a frame ahead of the request.
        DecodeCase{"far ahead drops every frame between", {0.75f}, 8 * kFrame, 8, 7, 7},
        DecodeCase{"a request that lands close lowers the level once more", {0.55f, 0.0f}, 7 * kFrame, 7, 5, 6},
        // A frame that lands more than a frame ahead of the request asks for one level more.
        DecodeCase{"running ahead raises the level again", {0.15f, 0.0f, 0.0f, 0.0f}, 5 * kFrame, 5, 1, 0}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(VideoTest, FramesFollowTheGameClockAndNeverRunAhead)
{
    TVideoWindow player;
    ASSERT_GT(player.Open(SaveClip("clip.ogv", {})), 0.0f);
    TClock::SetVirtual(true, 0);
    // The owner steps its frames at the clip's rate, 60 game frames a second.
    float frameTimer = 0.0f;
    int steps = 0;
    while (player.IsPlaying() && steps < 120) {
        TClock::Advance(kFrameMilliseconds);
        frameTimer += static_cast<float>(kFrameMilliseconds / 1000.0);
        ++steps;
        if (frameTimer < player.GetFrameDuration()) continue;
        frameTimer = 0.0f;
        const float now = TClock::GetTicks() / 1000.0f;
        const int before = player.GetFramesDecoded();
        ASSERT_TRUE(player.DecodeUntil(now)) << "at " << now;
        if (!player.IsPlaying()) break;
        EXPECT_EQ(player.GetFramesDecoded(), before + 1) << "at " << now;
        EXPECT_GE(player.GetCurrentTime(), now) << "at " << now;
        EXPECT_LE(player.GetCurrentTime() - now, player.GetFrameDuration() + 1e-5f) << "at " << now;
    }
    EXPECT_EQ(player.GetFramesDecoded(), 8);
    EXPECT_EQ(player.GetFramesDropped(), 0);
    EXPECT_EQ(player.GetPasses(), 1);
    EXPECT_FALSE(player.DecodeUntil(TClock::GetTicks() / 1000.0f));
}

// ---- Passes ---------------------------------------------------------------------------------------

TEST_F(VideoTest, ALimitOfOnePlaysOnceAndTellsTheListener)
{
    TVideoWindow player;
    VideoRecorder recorder;
    player.SetDataListener(&recorder);
    ASSERT_GT(player.Open(SaveClip("clip.ogv", {})), 0.0f);
    ASSERT_TRUE(player.DecodeUntil(0.8f));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(recorder.mPasses.empty());

    EXPECT_TRUE(player.DecodeUntil(0.9f));  // finds the end: the pass is counted
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(recorder.mPasses, std::vector<int32_t>{1});
    EXPECT_FALSE(player.HasRestarted());
    EXPECT_FALSE(player.DecodeUntil(1.0f));
    EXPECT_EQ(recorder.mPasses, std::vector<int32_t>{1});
    EXPECT_TRUE(PlayerLogLines().empty());
}

// Locks a departure: a restart starts the Ogg sync and stream over, gives the decoder the first
// frame's granule position and passes the header packets by; otherwise the jump back was a hole that
// ended the new pass at once.
TEST_F(VideoTest, EndlessLoopsRestartFromTheFirstFrameWithoutAHole)
{
    TVideoWindow player;
    VideoRecorder recorder;
    player.SetDataListener(&recorder);
    player.SetLoopLimit(-1);
    ASSERT_GT(player.Open(SaveClip("clip.ogv", {.mForeignStreamFirst = true})), 0.0f);
    for (int pass = 1; pass <= 3; ++pass) {
        float t = 0.0f;
        for (int frame = 0; frame < 8; ++frame, t += kFrame) {
            ASSERT_TRUE(player.DecodeUntil(t)) << "pass " << pass << " frame " << frame;
            EXPECT_NEAR(player.GetCurrentTime(), (frame + 1) * kFrame, 1e-5) << "pass " << pass << " frame " << frame;
            EXPECT_EQ(player.HasRestarted(), pass > 1 && frame == 0) << "pass " << pass << " frame " << frame;
            player.ClearRestarted();
        }
    }
    EXPECT_EQ(recorder.mPasses, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(player.GetFramesDecoded(), 24);
    EXPECT_EQ(player.GetFramesDropped(), 0);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(PlayerLogLines().empty());
}

TEST_F(VideoTest, ALimitOfTwoEndsAfterTheSecondPass)
{
    TVideoWindow player;
    VideoRecorder recorder;
    player.SetDataListener(&recorder);
    player.SetLoopLimit(2);
    ASSERT_GT(player.Open(SaveClip("clip.ogv", {.mFrames = 3})), 0.0f);
    int requests = 0;
    while (player.DecodeUntil(0.0f)) ++requests;
    // Three frames a pass; the end of the second pass is found by the seventh request.
    EXPECT_EQ(requests, 7);
    EXPECT_EQ(recorder.mPasses, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(player.GetFramesDecoded(), 6);
}

// A clip whose headers end the stream: nothing to play on any pass.
TEST_F(VideoTest, ARestartThatFindsNoFrameStopsWithOneLine)
{
    std::vector<OggPageBytes_t> pages = SplitOggPages(MakeTheoraClip({}));
    ASSERT_GE(pages.size(), 3u);
    // The identification page and the page of the two other headers; then the end of the stream.
    pages.resize(2);
    pages[1].mBytes[5] |= 0x04;
    SealOggPage(pages[1]);
    TVideoWindow player;
    VideoRecorder recorder;
    player.SetDataListener(&recorder);
    player.SetLoopLimit(-1);
    ASSERT_GT(player.Open(SaveBytes("empty.ogv", JoinOggPages(pages))), 0.0f);
    EXPECT_TRUE(player.DecodeUntil(0.0f));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(recorder.mPasses, std::vector<int32_t>{1});
    EXPECT_EQ(player.GetFramesDecoded(), 0);
    EXPECT_FALSE(player.DecodeUntil(0.1f));
    EXPECT_EQ(PlayerLogLines().size(), 1u);
}

// ---- What clips hold ------------------------------------------------------------------------------

// A clip's frames count four times their pixels among the pictures in use while it is open: a clip
// past what is left is refused with one line, however often it is asked for, and plays once the
// other one has closed. Players of one file share its bytes.
TEST_F(VideoTest, AnOpenClipsFramesCountAmongThePicturesInUse)
{
    const std::string clip = SaveClip("budget.ogv", {});  // coded as 32 x 16
    const std::string other = SaveClip("other.ogv", {});
    const uint64_t claim = 32 * 16 * 4;
    const uint64_t before = GetClaimedPicturePixels();
    SetPictureBudgetsForTests(kMaxPicturePixels, TTexture::GetLivePicturePixels() + before + 2 * claim + claim / 2);
    {
        TVideoWindow first;
        ASSERT_GT(first.Open(clip), 0.0f);
        EXPECT_EQ(GetClaimedPicturePixels(), before + claim);
        TVideoWindow sameFile;
        ASSERT_GT(sameFile.Open(clip), 0.0f) << "the frames of a second player count as well, its bytes do not";
        EXPECT_EQ(GetClaimedPicturePixels(), before + 2 * claim);
        TVideoWindow refused;
        for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(refused.Open(other), 0.0f);
        EXPECT_FALSE(refused.IsPlaying());
        int said = 0;
        for (const std::string& line : ReadLogLines()) said += line.find("the clip " + other + " is 32 x 16") == 0;
        EXPECT_EQ(said, 1);
        sameFile.Close();
        first.Close();
        EXPECT_EQ(GetClaimedPicturePixels(), before);
        EXPECT_GT(refused.Open(other), 0.0f) << "room again once the others have closed";
    }
    EXPECT_EQ(GetClaimedPicturePixels(), before);
    SetPictureBudgetsForTests(kMaxPicturePixels, kMaxPicturePixelsInAll);
}

// ---- Copies ---------------------------------------------------------------------------------------

class VideoFormatTest : public VideoTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(VideoFormatTest, FramesShowTheirColoursInTheTexturesOwnFormat)
{
    TVideoWindow player;
    ASSERT_GT(player.Open(SaveClip("clip.ogv", {})), 0.0f);
    TexturePtr texture = MakeFrameTexture(32, 16, GetParam());
    ASSERT_TRUE(texture);
    for (size_t frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(player.DecodeUntil(0.0f));
        player.CopyFrame(texture, true);
        EXPECT_TRUE(player.IsFrameReady());
        ClearScreen(0x000000);
        DrawFrame(texture);
        for (auto [x, y] : {std::pair{0, 0}, {31, 15}, {16, 8}})
            EXPECT_TRUE(Near(ReadPixel(x, y), ExpectedColour(frame), kCodecTolerance))
                << "frame " << frame << " at " << x << "," << y << ": " << Hex(ReadPixel(x, y)) << " for "
                << Hex(ExpectedColour(frame));
        EXPECT_EQ(ReadPixel(32, 0) & 0xFFFFFF, 0u) << "nothing beyond the picture";
        EXPECT_EQ(player.AlphaAt(31, 15), 255);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, VideoFormatTest,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGRA8888, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_PIXELFORMAT_RGBA8888),
                         [](const auto& info) { return CaseName(SDL_GetPixelFormatName(info.param)); });

TEST_F(VideoTest, ATextureSmallerThanThePictureTakesWhatFits)
{
    TVideoWindow player;
    ASSERT_GT(player.Open(SaveClip("clip.ogv", {})), 0.0f);
    TexturePtr texture = MakeFrameTexture(8, 4);
    ASSERT_TRUE(player.DecodeUntil(0.0f));
    player.CopyFrame(texture, true);
    DrawFrame(texture);
    EXPECT_TRUE(Near(ReadPixel(7, 3), ExpectedColour(0), kCodecTolerance)) << Hex(ReadPixel(7, 3));
    EXPECT_EQ(player.AlphaAt(7, 3), 255);
    EXPECT_EQ(player.AlphaAt(8, 3), 0);
}

TEST_F(VideoTest, AlphaAtAnswersZeroOutsideTheMap)
{
    TVideoWindow player;
    ASSERT_GT(player.Open(SaveClip("clip.ogv", {})), 0.0f);
    EXPECT_EQ(player.AlphaAt(0, 0), 0) << "no map before a copy";
    ASSERT_TRUE(player.DecodeUntil(0.0f));
    TexturePtr texture = MakeFrameTexture(32, 16);
    player.CopyFrame(texture, false);
    EXPECT_EQ(player.AlphaAt(0, 0), 0) << "a copy that was not asked for a map";
    player.CopyFrame(texture, true);
    EXPECT_EQ(player.AlphaAt(0, 0), 255);
    EXPECT_EQ(player.AlphaAt(31, 15), 255);
    EXPECT_EQ(player.AlphaAt(32, 0), 0);
    EXPECT_EQ(player.AlphaAt(0, 16), 0);
    EXPECT_EQ(player.AlphaAt(static_cast<uint32_t>(-1), 0), 0);
    EXPECT_EQ(player.AlphaAt(0, static_cast<uint32_t>(-1)), 0);
}

// The matte clip: 16 x 16 visible, its matte opaque in columns 0-7 and clear in 8-15.
struct MatteCase {
    const char* name;
    bool withMask;
    int maskOffsetX, maskOffsetY;
    // Alphas expected at four points: left top, left bottom, right top, right bottom.
    int32_t alphas[4];
    bool maskHit;
};

class VideoMatteCopyTest : public VideoTest, public ::testing::WithParamInterface<MatteCase> {};

TEST_P(VideoMatteCopyTest, TheMatteAndTheMaskCutTheAlpha)
{
    const MatteCase& c = GetParam();
    // The mask: 16 x 16, solid in its top half, clear in its bottom half.
    SavePng("mask.png", 16, 16, [](int, int y) { return y < 8 ? 0xFF000000u : 0x00000000u; });
    TVideoWindow player;
    player.SetAlphaMode(true);
    ASSERT_GT(player.Open(SaveClip("matte.ogv", {.mWidth = 16, .mMatte = true})), 0.0f);
    ASSERT_EQ(player.GetPictureWidth(), 16u);
    ASSERT_EQ(player.GetPictureHeight(), 16u);
    if (c.withMask) player.SetMask(GetTexture("mask"), c.maskOffsetX, c.maskOffsetY);
    TexturePtr texture = MakeFrameTexture(16, 16, SDL_PIXELFORMAT_BGRA8888);
    ASSERT_TRUE(player.DecodeUntil(0.0f));
    player.CopyFrameAlpha(texture, true);
    const std::pair<int, int> points[4] = {{2, 2}, {2, 13}, {13, 2}, {13, 13}};
    ClearScreen(0x0000FF);
    DrawFrame(texture);
    for (int i = 0; i < 4; ++i) {
        const auto [x, y] = points[i];
        EXPECT_NEAR(player.AlphaAt(x, y), c.alphas[i], 2) << "at " << x << "," << y;
        // Drawn over blue: opaque points show the clip's red, clear ones the background.
        const uint32_t seen = ReadPixel(x, y);
        const uint32_t wanted = c.alphas[i] == 255 ? ExpectedColour(0) : 0xFF0000FFu;
        EXPECT_TRUE(Near(seen, wanted, kCodecTolerance)) << "at " << x << "," << y << ": " << Hex(seen);
    }
    EXPECT_EQ(player.IsMaskHit(), c.maskHit);
    EXPECT_TRUE(player.IsAlphaMode());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoMatteCopyTest,
    ::testing::Values(MatteCase{"matte alone", false, 0, 0, {255, 255, 0, 0}, false},
                      MatteCase{"mask solid on top hides the top", true, 0, 0, {0, 255, 0, 0}, true},
                      MatteCase{"video below the mask shows nowhere", true, 0, 16, {0, 0, 0, 0}, false},
                      MatteCase{"video half off the mask is cut", true, -8, 8, {0, 0, 0, 0}, false},
                      MatteCase{"mask offset moves its clear rows over the top", true, 0, 8, {255, 0, 0, 0}, true}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(VideoTest, AMaskSolidEverywhereShowsNothing)
{
    SaveSolidPng("solid.png", 16, 16, 0xFF000000u);
    TVideoWindow player;
    player.SetAlphaMode(true);
    ASSERT_GT(player.Open(SaveClip("matte.ogv", {.mWidth = 16, .mMatte = true})), 0.0f);
    player.SetMask(GetTexture("solid"), 0, 0);
    TexturePtr texture = MakeFrameTexture(16, 16);
    ASSERT_TRUE(player.DecodeUntil(0.0f));
    player.CopyFrameAlpha(texture, true);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(player.AlphaAt(x, y), 0) << x << "," << y;
    EXPECT_FALSE(player.IsMaskHit());
}

// ---- Clips refused --------------------------------------------------------------------------------

struct BadClipCase {
    const char* name;
    std::string (*make)();
    const char* logged;  // part of the one line the player writes
};

namespace {
std::string Clip()
{
    return MakeTheoraClip({});
}

// Changes one byte of a header packet and seals the page again, so only the packet is wrong.
std::string DamageHeader(size_t page, size_t bodyOffset, char value)
{
    std::vector<OggPageBytes_t> pages = SplitOggPages(Clip());
    OggPageBytes_t& p = pages.at(page);
    p.mBytes.at(p.mHeaderLength + bodyOffset) = value;
    SealOggPage(p);
    return JoinOggPages(pages);
}
// The setup packet follows the comment packet on the second page, after its "\x82theora".
std::string DamageSetup(size_t offset, char value, size_t count = 1)
{
    std::vector<OggPageBytes_t> pages = SplitOggPages(Clip());
    OggPageBytes_t& p = pages.at(1);
    const size_t setup = p.mBytes.find("\x82theora", p.mHeaderLength);
    EXPECT_NE(setup, std::string::npos);
    for (size_t i = 0; i < count; ++i) p.mBytes.at(setup + offset + i) = value;
    SealOggPage(p);
    return JoinOggPages(pages);
}
}  // namespace

// A clip whose headers fail answers no rate: answering the header's rate, as written, would give the
// rate of a clip that cannot play, or 0 / 0 with no header at all, and its owner would take it for open.
class VideoBadClipTest : public VideoTest, public ::testing::WithParamInterface<BadClipCase> {};

TEST_P(VideoBadClipTest, IsRefusedWithOneLine)
{
    const BadClipCase& c = GetParam();
    TVideoWindow player;
    const std::string name = SaveBytes("bad.ogv", c.make());
    EXPECT_EQ(player.Open(name), 0.0f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.DecodeUntil(0.0f));
    TexturePtr texture = MakeFrameTexture(32, 16);
    player.CopyFrame(texture, true);
    EXPECT_FALSE(player.IsFrameReady());
    const std::vector<std::string> lines = PlayerLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bad.ogv"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Clips, VideoBadClipTest,
    ::testing::Values(BadClipCase{"empty file", [] { return std::string(); }, "not a Theora clip"},
                      BadClipCase{"text", [] { return std::string("this is no video at all"); }, "not a Theora clip"},
                      BadClipCase{"ogg of another kind",
                                  [] {
                                      auto pages = SplitOggPages(MakeTheoraClip({.mForeignStreamFirst = true}));
                                      std::vector<OggPageBytes_t> foreign;
                                      for (auto& p : pages)
                                          if (p.mSerial == pages[0].mSerial) foreign.push_back(p);
                                      return JoinOggPages(foreign);
                                  },
                                  "not a Theora clip"},
                      BadClipCase{"cut inside the headers", [] { return Clip().substr(0, 200); }, "cut short"},
                      // The identification header: "\x80theora", version, then the frame size in macroblocks.
                      BadClipCase{"damaged identification", [] { return DamageHeader(0, 7, 9); }, "not a Theora clip"},
                      BadClipCase{"frame of a million rows",
                                  [] {
                                      std::string c = DamageHeader(0, 12, '\xff');
                                      auto pages = SplitOggPages(c);
                                      pages[0].mBytes[pages[0].mHeaderLength + 13] = '\xff';
                                      // The picture size must still fit in the frame for the decoder to take the
                                      // header.
                                      SealOggPage(pages[0]);
                                      return JoinOggPages(pages);
                                  },
                                  "damaged header"},
                      BadClipCase{"damaged comment header", [] { return DamageHeader(1, 0, 0x7f); }, "damaged header"},
                      BadClipCase{"damaged setup signature", [] { return DamageSetup(1, 'x'); }, "damaged header"},
                      BadClipCase{"zeroed setup tables", [] { return DamageSetup(7, 0, 600); }, "damaged header"}),
    [](const auto& info) { return CaseName(info.param.name); });

// A clip cut after its headers plays the frames before the cut; the cut ends each pass.
struct CutClipCase {
    const char* name;
    std::function<std::string()> make;
};

std::string PagedClip()
{
    return MakeTheoraClip({.mPagePerFrame = true});
}

class VideoCutClipTest : public VideoTest, public ::testing::WithParamInterface<CutClipCase> {};

TEST_P(VideoCutClipTest, PlaysUpToTheCutAndEndsThePassThere)
{
    const std::string name = SaveBytes("cut.ogv", GetParam().make());
    TVideoWindow player;
    VideoRecorder recorder;
    player.SetDataListener(&recorder);
    ASSERT_GT(player.Open(name), 0.0f);
    EXPECT_TRUE(player.IsPlaying());
    int requests = 0;
    while (player.DecodeUntil(0.0f) && requests < 20) ++requests;
    EXPECT_GT(player.GetFramesDecoded(), 0);
    EXPECT_LT(player.GetFramesDecoded(), 8);
    EXPECT_EQ(recorder.mPasses, std::vector<int32_t>{1});
    EXPECT_FALSE(player.IsPlaying());
    const std::vector<std::string> lines = PlayerLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cut short"), std::string::npos) << lines[0];

    // Looping, every pass plays the same frames again and the cut is said once.
    TVideoWindow looping;
    looping.SetLoopLimit(3);
    ASSERT_GT(looping.Open(name), 0.0f);
    while (looping.DecodeUntil(0.0f) && requests < 100) ++requests;
    EXPECT_EQ(looping.GetPasses(), 3);
    EXPECT_EQ(looping.GetFramesDecoded(), 3 * player.GetFramesDecoded());
    EXPECT_EQ(PlayerLogLines().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Clips, VideoCutClipTest,
                         ::testing::Values(CutClipCase{"cut inside a page of frames",
                                                       [] {
                                                           auto pages = SplitOggPages(PagedClip());
                                                           const std::string half = pages[pages.size() - 4].mBytes;
                                                           pages.resize(pages.size() - 4);
                                                           return JoinOggPages(pages) + half.substr(0, half.size() / 2);
                                                       }},
                                           CutClipCase{"last page lost",
                                                       [] {
                                                           auto pages = SplitOggPages(PagedClip());
                                                           pages.pop_back();
                                                           return JoinOggPages(pages);
                                                       }},
                                           CutClipCase{"last byte lost",
                                                       [] {
                                                           const std::string c = PagedClip();
                                                           return c.substr(0, c.size() - 1);
                                                       }}),
                         [](const auto& info) { return CaseName(info.param.name); });

// Cut before its first frame: the headers open, the pass ends at once, and with no frame decoded
// there is nothing to copy (the decoder hands out no planes then).
TEST_F(VideoTest, AClipCutBeforeItsFirstFrameCopiesNothing)
{
    auto pages = SplitOggPages(PagedClip());
    size_t headers = 0;
    while (headers < pages.size() &&
           pages[headers].mBytes.find("theora", pages[headers].mHeaderLength) == pages[headers].mHeaderLength + 1)
        ++headers;
    ASSERT_LT(headers, pages.size());
    const std::string first = pages[headers].mBytes;
    pages.resize(headers);
    TVideoWindow player;
    ASSERT_GT(player.Open(SaveBytes("empty.ogv", JoinOggPages(pages) + first.substr(0, first.size() / 2))), 0.0f);
    EXPECT_TRUE(player.DecodeUntil(0.0f));
    EXPECT_EQ(player.GetFramesDecoded(), 0);
    TexturePtr texture = MakeFrameTexture(32, 16);
    player.CopyFrame(texture, true);
    player.CopyFrameAlpha(texture, true);
    EXPECT_FALSE(player.IsFrameReady());
}

// Clips the fuzzer found mishandled: one cut before its first frame (its planes were read while the
// decoder had none), one whose repeated frame follows a change of the post-processing level (the
// decoder's planes were read after it had freed them; the sanitizer build sees it). Each is played
// as the video object plays a clip: every frame copied, opaque and with the matte, at the levels
// the player's own pacing picks.
TEST_F(VideoTest, TheClipsTheFuzzerFoundPlayWithoutReadingFreedPlanes)
{
    for (const char* name : {"no-frame-before-the-cut.ogv", "pp-level-change-then-repeat.ogv"}) {
        const std::string bytes = ReadWholeFile(std::string(VORLIN_SOURCE_DIR) + "/fuzz/regressions/video/" + name);
        ASSERT_FALSE(bytes.empty()) << name;
        TVideoWindow player;
        player.SetLoopLimit(2);
        // Both faults lay past the headers: a clip that no longer opens would test nothing.
        ASSERT_GT(player.Open(SaveBytes(name, bytes)), 0.0f) << name;
        TexturePtr texture = MakeFrameTexture(static_cast<int>(std::max(player.GetPictureWidth(), 1u)),
                                              static_cast<int>(std::max(player.GetPictureHeight(), 1u)));
        int steps = 0;
        for (float t = 0.0f; steps < 64 && player.DecodeUntil(t); ++steps, t += 0.04f) {
            if (player.HasRestarted()) {
                t = 0.0f;
                player.ClearRestarted();
            }
            if (steps % 2)
                player.CopyFrameAlpha(texture, true);
            else
                player.CopyFrame(texture, true);
        }
        EXPECT_EQ(player.IsFrameReady(), player.GetFramesDecoded() > 0) << name;
    }
}

TEST_F(VideoTest, AMissingFileGivesNoRate)
{
    TVideoWindow player;
    EXPECT_EQ(player.Open("missing.ogv"), 0.0f);
    EXPECT_FALSE(player.DecodeUntil(0.0f));
}

TEST_F(VideoTest, OpeningAgainPlaysTheNewClipFromItsStart)
{
    TVideoWindow player;
    ASSERT_GT(player.Open(SaveClip("clip.ogv", {})), 0.0f);
    ASSERT_TRUE(player.DecodeUntil(0.5f));
    ASSERT_FLOAT_EQ(player.Open(SaveClip("other.ogv", {.mWidth = 16, .mFpsNumerator = 20})), 20.0f);
    EXPECT_EQ(player.GetPictureWidth(), 16u);
    ASSERT_TRUE(player.DecodeUntil(0.0f));
    EXPECT_NEAR(player.GetCurrentTime(), 0.05f, 1e-5);
}
