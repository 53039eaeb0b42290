// The video objects on clips made by tools/videoclip: a run of passes with its events and its click
// step, the activation limit, timed cues, the repeat after a pause, hits through the frame's alpha,
// the frame drawn in the scene's pass, the saved record, and the wrapper that waits for a pass end.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "SceneTestSupport.h"
#include "TestCaseName.h"
#include "VideoClipFixture.h"
#include "app/TBufferBin.h"
#include "app/TClock.h"
#include "gfx/StaticImage.h"
#include "scene/SceneEvent.h"
#include "scene/objects/TFinishVideoWrapperObject.h"
#include "scene/objects/TVideoObject.h"

namespace {
class TRecordingVideo : public TVideoObject {
public:
    // The row is noted and the base is not called, so no reactions run and a test sees only which
    // click step was asked for.
    void ApplyEventReactions(int32_t n) override { mRows.push_back(n); }
    std::vector<int32_t> mRows;
};

class TRecordingWrapper : public TFinishVideoWrapperObject {
public:
    // Notes the row in place of running it, so a test can tell how many times the wrapper fired.
    void ApplyEventReactions(int32_t n) override { mRows.push_back(n); }
    std::vector<int32_t> mRows;
};

class TVideoEvents : public TSceneEventReceiver, public TVideoObjectListener {
public:
    void OnSceneEvent(const SceneEvent_t& event, const std::string& name) override
    {
        // The first parameter is joined on only when there is one: a cue for "door" reads
        // "play_sound:door", while "showframe" stays bare.
        mEvents.push_back(event.mParams[0].empty() ? name : name + ":" + event.mParams[0]);
    }
    void OnVideoFinished() override { ++mFinished; }
    void OnVideoLoopEnd(int32_t passes) override { mLoopEnds.push_back(passes); }

    std::vector<std::string> mEvents;
    std::vector<int32_t> mLoopEnds;
    int mFinished = 0;
};

// Keeps the events that begin with the prefix, in their order, so a check on the cues is not upset
// by the frame and interface events around them.
std::vector<std::string> Only(const std::vector<std::string>& events, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}
}  // namespace

class VideoObjectTest : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        // The clock is virtual and starts at 0, so time passes only as the tests run frames, and
        // clip times do not depend on the speed of the machine.
        TClock::SetVirtual(true, 0);
        // This global points into the fixture, so TearDown has to clear it before the fixture is
        // gone.
        gSceneEventReceiver = &mEvents;
        SaveClip("textures/clip.ogv", {});  // 8 frames, 0.8 s a pass
        // Eight frames take 0.8 seconds, so these 20 take 2 seconds, long enough for cues at 1.0
        // and for saving in the middle of a pass.
        SaveClip("textures/long.ogv", {.mFrames = 20});
        SaveClip("textures/matte.ogv", {.mWidth = 16, .mMatte = true});
    }
    void TearDown() override
    {
        gSceneEventReceiver = nullptr;
        // Events still waiting are dropped, so that they do not reach the receiver of the next
        // test.
        ClearSceneEvents();
        VideoTest::TearDown();
    }
    // Makes a video ready to be activated: loaded from XML, heard by the fixture and with its clip
    // open. The listener is set before the resources are loaded, so nothing it could be told is
    // missed.
    std::unique_ptr<TRecordingVideo> Video(const std::string& attributes)
    {
        auto video = LoadTree<TRecordingVideo>("<object type='video' id='v' " + attributes + "/>", &mScene);
        video->SetVideoListener(&mEvents);
        video->LoadResources();
        return video;
    }

    TRecordingScene mScene;
    TVideoEvents mEvents;
};

TEST_F(VideoObjectTest, ARunPlaysItsPassesThenCountsAsAClick)
{
    auto video = Video("name='clip.ogv' loop='2' hideinterf='1'");
    ASSERT_TRUE(video->GetFrameTexture());
    EXPECT_TRUE(video->GetPlayer()->IsFrameReady()) << "the first frame is shown on load";
    video->ActivateNow();
    // "hideinterf" is posted because of the attribute, and it comes before the frame is shown. At
    // the end of the run the pair comes back as "showinterf" and "hideframe".
    EXPECT_EQ(mEvents.mEvents, (std::vector<std::string>{"hideinterf", "showframe"}));
    // One second takes the run past the end of the first pass at 0.8 and about 0.2 into the
    // second.
    RunFramesFor(*video, 1.0);
    EXPECT_EQ(mEvents.mLoopEnds, std::vector<int32_t>{1});
    EXPECT_TRUE(video->IsActivated());
    EXPECT_LT(video->GetClipTime(), 0.3f) << "the clip time starts again with the second pass";
    // Two seconds in all are more than the 1.6 that two passes take, so the run is over.
    RunFramesFor(*video, 1.0);
    EXPECT_EQ(mEvents.mLoopEnds, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(mEvents.mFinished, 1);
    EXPECT_EQ(mEvents.mEvents, (std::vector<std::string>{"hideinterf", "showframe", "showinterf", "hideframe"}));
    EXPECT_FALSE(video->IsActivated());
    EXPECT_TRUE(video->IsRunFinished());
    EXPECT_TRUE(video->IsPlayed());
    // The end of the run closes the clip: the frame texture and the player are both gone, so code
    // that uses them has to check first.
    EXPECT_FALSE(video->GetFrameTexture());
    EXPECT_EQ(video->GetPlayer(), nullptr);
    // The finished run counts as one click. It asks for the reactions of step 0, and the click
    // count then stands at 1.
    EXPECT_EQ(video->mRows, std::vector<int32_t>{0});
    EXPECT_EQ(video->GetClickCount(), 1);
}

TEST_F(VideoObjectTest, AtTheClickLimitARunEndsWithoutAStepAndStaysActivated)
{
    // With a limit of 0 there is no step left for the run to take at its end.
    auto video = Video("name='clip.ogv' maxclicks='0'");
    video->ActivateNow();
    RunFramesFor(*video, 1.2);
    EXPECT_EQ(mEvents.mFinished, 1);
    // Without a step the video is not marked as played and is not switched off either, although
    // the listener still hears that the run finished.
    EXPECT_TRUE(video->IsActivated());
    EXPECT_FALSE(video->IsPlayed());
    EXPECT_TRUE(video->mRows.empty());
    EXPECT_EQ(video->GetClickCount(), -1);
    RunFramesFor(*video, 0.5);  // an activated object without a clip does nothing
    EXPECT_EQ(mEvents.mFinished, 1);
}

TEST_F(VideoObjectTest, MaxCountActiveZeroPlaysTheFirstActivationOnly)
{
    auto video = Video("name='clip.ogv' maxcountactive='0'");
    video->ActivateNow();
    RunFramesFor(*video, 1.2);
    ASSERT_EQ(mEvents.mFinished, 1);
    // The first activation ran although the limit is 0. This one is turned down: the object
    // becomes activated, but the activation is not counted and no clip is opened.
    video->ActivateNow();
    EXPECT_TRUE(video->IsActivated());
    EXPECT_EQ(video->GetActivations(), 1);
    EXPECT_FALSE(video->GetFrameTexture());
    // Time enough for a whole pass of 0.8 seconds, so a run started by mistake would have raised
    // the finished count.
    RunFramesFor(*video, 1.2);
    EXPECT_EQ(mEvents.mFinished, 1);
}

// The names and times are parallel lists, one entry for each cue expected from the text.
struct CueCase {
    const char* name;
    const char* text;
    std::vector<std::string> names;
    std::vector<float> times;
};

class VideoCueTest : public ::testing::TestWithParam<CueCase> {};

TEST_P(VideoCueTest, ParsesNamesAndTimes)
{
    const CueCase& c = GetParam();
    std::vector<VideoCue_t> cues;
    ParseVideoCues(cues, c.text);
    ASSERT_EQ(cues.size(), c.names.size()) << c.text;
    for (size_t i = 0; i < cues.size(); ++i) {
        EXPECT_EQ(cues[i].mName, c.names[i]) << c.text;
        EXPECT_FLOAT_EQ(cues[i].mTime, c.times[i]) << c.text;
    }
}

// A part that does not have exactly two fields is not skipped. It stays in the list as a cue with
// an empty name at time 0, so the number of cues equals the number of parts: "door,1.5;bell" gives
// two.
INSTANTIATE_TEST_SUITE_P(
    Texts, VideoCueTest,
    ::testing::Values(CueCase{"none", "", {}, {}}, CueCase{"two", "door,1.5;bell,3", {"door", "bell"}, {1.5f, 3.0f}},
                      CueCase{"a part without a comma", "door,1.5;bell", {"door", ""}, {1.5f, 0.0f}},
                      CueCase{"a part with three fields", "a,1,2", {""}, {0.0f}}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(VideoObjectTest, CuesPostTheirEventsWhenTheClipReachesThem)
{
    // The sounds are deliberately out of order, with 0.9 after 1.0. Sounds and monologs are
    // followed separately, so "hello" at 0.2 does not wait for the first sound.
    auto video = Video("name='long.ogv' sounds='door,0.5;bell,1.0;late,0.9' monologs='hello,0.2'");
    video->ActivateNow();
    RunFramesFor(*video, 0.45);
    EXPECT_EQ(Only(mEvents.mEvents, "play_sound"), std::vector<std::string>{});
    EXPECT_EQ(Only(mEvents.mEvents, "videomonolog"), std::vector<std::string>{"videomonolog:hello"});
    // The clip is now at about 0.55, past the 0.5 of "door" but well before the next cue.
    RunFramesFor(*video, 0.1);
    EXPECT_EQ(Only(mEvents.mEvents, "play_sound"), std::vector<std::string>{"play_sound:door"});
    // At about 0.95 the time of "late" has passed, yet nothing new is posted: only the next cue in
    // the list is looked at, and that is "bell".
    RunFramesFor(*video, 0.40);
    EXPECT_EQ(Only(mEvents.mEvents, "play_sound"), std::vector<std::string>{"play_sound:door"});
    // The cue at 0.9 waits behind the one at 1.0, then follows it one update later.
    for (int frame = 0; frame < 10 && Only(mEvents.mEvents, "play_sound").size() < 2; ++frame)
        RunFrame(*video, kFrameMilliseconds);
    EXPECT_EQ(Only(mEvents.mEvents, "play_sound"), (std::vector<std::string>{"play_sound:door", "play_sound:bell"}));
    EXPECT_GE(video->GetClipTime(), 1.0f);
    // One update posts at most one cue from the list, so "late" needs a frame of its own even
    // though it is overdue.
    RunFrame(*video, kFrameMilliseconds);
    EXPECT_EQ(Only(mEvents.mEvents, "play_sound"),
              (std::vector<std::string>{"play_sound:door", "play_sound:bell", "play_sound:late"}));
}

struct RepeatCase {
    const char* name;
    const char* attributes;
    // The range allows for the random part of the pause; equal ends mean that the pause is fixed.
    double earliest, latest;  // seconds after the end of the run
};

class VideoRepeatTest : public VideoObjectTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(VideoRepeatTest, APlayedVideoStartsAgainAfterItsPause)
{
    const RepeatCase& c = GetParam();
    auto video = Video(std::string("name='clip.ogv' ") + c.attributes);
    video->ActivateNow();
    while (mEvents.mFinished == 0) RunFrame(*video, kFrameMilliseconds);
    ASSERT_TRUE(video->IsPlayed());
    double waited = 0.0;
    // A second activation is the sign of the repeat. The limit of 10 seconds keeps a video that
    // does not start again from hanging the test.
    while (video->GetActivations() == 1 && waited < 10.0) {
        RunFrame(*video, kFrameMilliseconds);
        waited += kFrameMilliseconds / 1000.0;
    }
    EXPECT_EQ(video->GetActivations(), 2);
    // The wait is measured in whole frames, so it may miss the exact pause a little; 0.05 seconds
    // are allowed on both sides.
    EXPECT_GE(waited, c.earliest - 0.05);
    EXPECT_LE(waited, c.latest + 0.05);
    EXPECT_TRUE(video->IsActivated());
    EXPECT_TRUE(video->GetFrameTexture()) << "the clip is opened again";
}

// The random part is added to or taken from the pause: 4 with 1 gives something between 3 and 5
// seconds. Without repeatrand the pause is exactly the repeat time.
INSTANTIATE_TEST_SUITE_P(Pauses, VideoRepeatTest,
                         ::testing::Values(RepeatCase{"randomised", "repeattime='4' repeatrand='1'", 3.0, 5.0},
                                           RepeatCase{"fixed", "repeattime='2'", 2.0, 2.0},
                                           // A range with nothing in it draws its low end: here 1, so 4 + 1.
                                           RepeatCase{"empty random range", "repeattime='4' repeatrand='-1'", 5.0,
                                                      5.0}),
                         [](const auto& info) { return CaseName(info.param.name); });

// One screen point and whether the video should be hit there. The attributes decide if the alpha
// is tested and how far the frame is stretched.
struct HitCase {
    const char* name;
    const char* attributes;
    int x, y;
    bool hit;
};

class VideoHitTest : public VideoObjectTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(VideoHitTest, HitsThroughTheFramesAlpha)
{
    const HitCase& c = GetParam();
    auto video = Video(std::string("name='matte.ogv' withalpha='1' x='10' y='20' ") + c.attributes);
    // The video is not activated: the frame shown on load is enough for the test. The object is at
    // x = 10, so 12 is column 2, opaque, 24 is column 14, clear, and 27 is past the 16 columns.
    // Stretched to 64, each column is 4 pixels wide: 8 / 4 = 2 is opaque and 52 / 4 = 13 is clear.
    EXPECT_EQ(video->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

// The matte clip shows 16 x 16: opaque in columns 0-7, clear in 8-15.
INSTANTIATE_TEST_SUITE_P(
    Points, VideoHitTest,
    ::testing::Values(HitCase{"opaque point", "testalpha='1'", 12, 22, true},
                      HitCase{"clear point", "testalpha='1'", 24, 22, false},
                      HitCase{"outside", "testalpha='1'", 27, 22, false},
                      HitCase{"without checkcoords never", "", 12, 22, false},
                      HitCase{"checkcoords without testalpha never", "checkcoords='1'", 12, 22, false},
                      HitCase{"stretched opaque", "testalpha='1' stretch='1' w='64' h='32'", 10 + 8, 20 + 16, true},
                      HitCase{"stretched clear", "testalpha='1' stretch='1' w='64' h='32'", 10 + 52, 20 + 16, false}),
    [](const auto& info) { return CaseName(info.param.name); });

// Locks a departure: the video object loads and frees its children's pictures as every object does;
// skipping the base for its own clip, it left a child with no picture at all.
TEST_F(VideoObjectTest, ItsChildrenHaveTheirPicturesWhileItHasItsClip)
{
    SaveSolidPng("textures/dot.png", 4, 4, 0xFF00FF00);
    auto video = LoadTree<TRecordingVideo>(
        "<object type='video' id='v' name='clip.ogv'><object id='c' name='dot.png'/></object>", &mScene);
    TObject* child = video->FindChild("c");
    ASSERT_NE(child, nullptr);
    video->LoadResources();
    ASSERT_NE(child->GetImage(), nullptr);
    EXPECT_TRUE(child->GetImage()->GetTexture());
    video->FreeResources();
    // Freeing may drop the child's image altogether or just its texture; either counts, as long as
    // no texture is kept.
    EXPECT_TRUE(child->GetImage() == nullptr || !child->GetImage()->GetTexture());
}

TEST_F(VideoObjectTest, TheFrameIsDrawnInTheScenesPassWhileActivated)
{
    auto video = Video("name='clip.ogv' x='10' y='20'");
    ClearScreen(0x000000);
    // The clip is loaded by now and its first frame is there, so the black pixel shows that it is
    // the activation that lets the frame be drawn.
    video->Draw(1.0f);
    EXPECT_EQ(ReadPixel(12, 22) & 0xFFFFFF, 0u) << "not activated yet";
    video->ActivateNow();
    video->Draw(1.0f);
    const ClipYCbCr_t& red = ClipColours()[0];
    // The wanted colour goes through the same conversion as the video's pixels, so the check does
    // not rest on a pure red that the clip does not hold exactly.
    const VideoRgb_t rgb = VideoYCbCrToRgb(red.mY, red.mCb, red.mCr);
    const uint32_t wanted = 0xFF000000u | rgb.r << 16 | rgb.g << 8 | rgb.b;
    // Theora compresses with loss, so the colour is compared with a tolerance of 6.
    EXPECT_TRUE(Near(ReadPixel(12, 22), wanted, 6)) << Hex(ReadPixel(12, 22));
    // The frame covers x from 10 to 41 and y from 20 to 35. This is its last pixel, and the two
    // checks after it look one column beyond each side.
    EXPECT_TRUE(Near(ReadPixel(41, 35), wanted, 6)) << Hex(ReadPixel(41, 35));
    EXPECT_EQ(ReadPixel(42, 22) & 0xFFFFFF, 0u);
    EXPECT_EQ(ReadPixel(9, 22) & 0xFFFFFF, 0u);
}

TEST_F(VideoObjectTest, TheSavedRecordComesBackAndABrokenOneIsRefused)
{
    auto video = Video("name='long.ogv' sounds='door,0.2;bell,5' repeattime='3'");
    video->ActivateNow();
    // Stops past the first cue at 0.2 and before the one at 5, so the record is taken in the
    // middle of a run.
    RunFramesFor(*video, 0.35);
    const std::vector<uint8_t> record = SaveRecord(*video);

    auto loaded = Video("name='long.ogv' sounds='door,0.2;bell,5' repeattime='3'");
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(loaded->LoadState(in));
    EXPECT_EQ(loaded->GetActivations(), 1);
    EXPECT_NEAR(loaded->GetClipTime(), video->GetClipTime(), 0.001);
    EXPECT_EQ(loaded->IsRunFinished(), video->IsRunFinished());
    // Saving the loaded video again must give the same bytes, which also covers the fields that
    // have no getter checked here.
    EXPECT_EQ(SaveRecord(*loaded), record);

    TBufferBin base;
    // The qualified call writes only the part of the record that belongs to the base. Its length
    // tells where the video's own fields begin.
    video->TObject::SaveState(base);
    std::vector<uint8_t> negative = record;
    negative[base.GetByteCount() + 4] = 0xFF;  // the top byte of the activations
    // Two ways to be broken: a record one byte too short, and one whose activations are negative
    // because the sign bit is set.
    for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>(record.begin(), record.end() - 1), negative}) {
        auto fresh = Video("name='long.ogv' x='9'");
        TBufferBin cut = RecordStream(bad);
        EXPECT_FALSE(fresh->LoadState(cut));
        EXPECT_EQ(fresh->GetActivations(), 0);
        // A refused record must leave nothing behind. The base part comes first and is intact, so
        // its position could have been taken over before the fault was found; 9 shows that it was
        // not.
        EXPECT_FLOAT_EQ(fresh->mX, 9.0f);
    }
}

TEST_F(VideoObjectTest, TheWrapperRunsItsReactionsAfterThePassEndThatFollowsItsActivation)
{
    // The clip loops without end, so passes keep ending at 0.8, 1.6 and 2.4 seconds, and only the
    // arming decides which of them counts.
    auto wrapper = LoadTree<TRecordingWrapper>(
        "<object type='finish_video_wrapper' id='w'><object type='video' id='v' name='clip.ogv' loop='-1'/></object>",
        &mScene);
    wrapper->LoadResources();
    // The wrapper owns its child; this pointer is borrowed and is good only as long as the wrapper
    // lives.
    auto* video = dynamic_cast<TVideoObject*>(wrapper->GetChildren().front().get());
    ASSERT_NE(video, nullptr);
    video->ActivateNow();
    RunFramesFor(*wrapper, 1.0);  // one pass ends before the wrapper is armed
    EXPECT_TRUE(wrapper->mRows.empty());
    // Activation only arms the wrapper. Its reactions wait for the next end of a pass.
    wrapper->ActivateNow();
    EXPECT_TRUE(wrapper->IsArmed());
    // From 1.0 to 2.0 seconds one pass ends, at 1.6. It sets off the reactions of row 0 and
    // disarms the wrapper.
    RunFramesFor(*wrapper, 1.0);
    EXPECT_EQ(wrapper->mRows, std::vector<int32_t>{0});
    EXPECT_FALSE(wrapper->IsArmed());
    // The pass end at 2.4 falls in this stretch and finds the wrapper disarmed, so no second row
    // is added.
    RunFramesFor(*wrapper, 1.0);
    EXPECT_EQ(wrapper->mRows, std::vector<int32_t>{0}) << "once per activation";

    // Without a video inside there is no pass end to wait for. Activating and updating such a
    // wrapper has to be harmless and run nothing.
    auto lone = LoadTree<TRecordingWrapper>("<object type='finish_video_wrapper' id='w'/>", &mScene);
    lone->ActivateNow();
    RunFramesFor(*lone, 0.5);
    EXPECT_TRUE(lone->mRows.empty());
}
