// The sliders: the value along the track as the thumb is dragged, clamped at both ends; how each kind
// picks up and puts down its thumb; the spring back; a track without length; drawing; saved records.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "ControlsTestSupport.h"
#include "scene/objects/TDragSliderObject.h"
#include "scene/objects/TSliderObject.h"
#include "scene/objects/TSpringedObject.h"

namespace {
// Colours are written alpha first, all opaque. Red marks the track, green the thumb and blue the
// cleared background, so one pixel tells which of them is on top.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

class SliderTest : public ControlsTest {
protected:
    // The pictures must exist before Slider loads its resources. The track picture is as long as
    // the "length" given there, so pixels and values line up: one pixel is 0.01.
    void SetUp() override
    {
        ControlsTest::SetUp();
        SaveSolidPng("textures/track.png", 100, 10, kRed);
        SaveSolidPng("textures/thumb.png", 10, 10, kGreen);
    }
    // A track from (20, 20) 100 long; the thumb is centred on the point of the value.
    template <class T> std::unique_ptr<TRowsRecorder<T>> Slider(const std::string& type, const std::string& attributes)
    {
        // The caller's attributes come last and should add to the fixed ones, not repeat them,
        // since an XML element may hold an attribute name only once.
        auto slider = Make<T>("<object type='" + type +
                              "' id='s' x='20' y='20' length='100' slider='textures/track.png' "
                              "thumb='textures/thumb.png' " +
                              attributes + "/>");
        slider->LoadResources();
        return slider;
    }
};

// The press must land on the thumb to start the drag. "thumbX" and "thumbY" are the point of the
// value, which is the thumb's centre and not its corner.
struct TrackCase {
    const char* name;
    std::string attributes;
    int32_t pressX, pressY, moveX, moveY;
    float value;
    float thumbX, thumbY;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const TrackCase& c, std::ostream* os)
{
    *os << c.name;
}

class SliderTrackTest : public SliderTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(SliderTrackTest, ValueFollowsThePointerAlongTheTrack)
{
    const TrackCase& c = GetParam();
    auto slider = Slider<TSliderObject>("slider", c.attributes);
    EXPECT_TRUE(Press(*slider, c.pressX, c.pressY));
    ASSERT_TRUE(slider->IsDragging());
    Move(*slider, c.moveX, c.moveY);
    EXPECT_FLOAT_EQ(slider->GetValue(), c.value);
    EXPECT_FLOAT_EQ(slider->GetThumb().mX, c.thumbX);
    EXPECT_FLOAT_EQ(slider->GetThumb().mY, c.thumbY);
}

// The value is the distance from 20 over the length: a pointer at 70 gives 50 / 100 = 0.5. In the
// grab case the press is 3 to the right of the thumb's point, so 73 counts as 70. The vertical
// track reads y alone: (45 - 20) / 100 = 0.25, whatever x is.
INSTANTIATE_TEST_SUITE_P(Track, SliderTrackTest,
                         ::testing::Values(TrackCase{"Middle", "", 20, 20, 70, 20, 0.5f, 70, 20},
                                           TrackCase{"OnePixel", "", 20, 20, 21, 20, 0.01f, 21, 20},
                                           TrackCase{"TheEndIsExactlyOne", "", 20, 20, 120, 20, 1.0f, 120, 20},
                                           TrackCase{"PastTheEndClampsToOne", "", 20, 20, 200, 20, 1.0f, 120, 20},
                                           TrackCase{"PastTheStartClampsToZero", "val='0.5'", 70, 20, -5, 20, 0.0f, 20,
                                                     20},
                                           TrackCase{"TheGrabOffsetIsKept", "", 23, 22, 73, 40, 0.5f, 70, 20},
                                           TrackCase{"VerticalTrack", "horiz='0'", 20, 20, 90, 45, 0.25f, 20, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

// Drags clamp, but a value that is set is refused whole: 1.5 leaves 0 and does not become 1. An
// accepted 0.3 puts the thumb at 20 + 30 = 50.
TEST_F(SliderTest, ValueOutsideTheRangeIsIgnored)
{
    auto slider = Slider<TSliderObject>("slider", "val='1.5'");
    EXPECT_EQ(slider->GetValue(), 0.0f);
    EXPECT_EQ(slider->GetThumb().mX, 20.0f) << "the thumb stays at the start of the track";
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(slider->GetThumb().mX, 50.0f);
    // NaN fails every ordered comparison, so a range check that merely looks for "below 0" or
    // "above 1" would let it in.
    for (float bad : {-0.1f, 1.01f, NAN}) {
        slider->SetValue(bad);
        EXPECT_FLOAT_EQ(slider->GetValue(), 0.3f) << bad;
    }
}

// The plain slider works by click and click again: the first press picks the thumb up, plain moves
// drag it even far off the track (y 100), and the next press drops it wherever it lands.
TEST_F(SliderTest, PlainSliderFollowsEveryMoveUntilTheNextPress)
{
    auto slider = Slider<TSliderObject>("slider", "");
    EXPECT_FALSE(Press(*slider, 200, 150)) << "a press off the slider is not taken";
    EXPECT_FALSE(slider->IsDragging());
    Press(*slider, 20, 20);
    Move(*slider, 70, 100);
    Move(*slider, 90, 100);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.7f);
    EXPECT_FALSE(Press(*slider, 200, 150));
    EXPECT_FALSE(slider->IsDragging()) << "a press anywhere puts the thumb down";
    Move(*slider, 30, 20);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.7f);
    // The thumb was dropped at value 0.7, so it has to be picked up at 20 + 70 = 90.
    Press(*slider, 90, 20);
    EXPECT_TRUE(slider->IsDragging());
    Press(*slider, 90, 20);
    EXPECT_FALSE(slider->IsDragging()) << "a second press on the thumb ends the drag too";
}

TEST_F(SliderTest, LockedThumbIsNotPickedUp)
{
    auto slider = Slider<TSliderObject>("slider", "");
    slider->Lock();
    Press(*slider, 20, 20);
    EXPECT_FALSE(slider->IsDragging());
}

// The opposite of the plain slider: the button must stay down, so plain moves are ignored and held
// ones drag. The click is counted at the release, not at the press, so the count is 0 during the
// drag and 1 after it.
TEST_F(SliderTest, DragSliderFollowsOnlyHeldMovesAndItsReleaseCountsAsAPress)
{
    auto slider = Slider<TDragSliderObject>("dragslider", "");
    EXPECT_FALSE(HeldMove(*slider, 70, 20)) << "no drag, no held move";
    EXPECT_TRUE(Press(*slider, 20, 20));
    EXPECT_EQ(slider->GetClickCount(), 0);
    Move(*slider, 70, 20);
    EXPECT_EQ(slider->GetValue(), 0.0f) << "plain moves do not drag";
    HeldMove(*slider, 70, 20);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_TRUE(Release(*slider, 70, 20));
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(slider->GetClickCount(), 1) << "the release was a press for the click counting";
    HeldMove(*slider, 100, 20);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_FALSE(Release(*slider, 70, 20)) << "a release without a drag";
}

// Three steps the sliders take beyond the written ones. A hidden slider's pictures take no press: as
// written they would take it, unseen, from the objects under them. A release ends a drag whatever
// buttons it reports: as written, one without the primary button would leave the thumb following the
// pointer for good. A record that moves the slider moves its track too, which would stay behind.
TEST_F(SliderTest, NoHiddenPressNoEndlessDragAndTheTrackGoesWithARecordsPlace)
{
    // The point (25, 25) is inside the track picture, so only the slider being hidden can explain
    // the refusal.
    auto hidden = Slider<TSliderObject>("slider", "");
    hidden->SetVisible(false);
    EXPECT_FALSE(Press(*hidden, 25, 25)) << "the objects under it get the press";

    auto drag = Slider<TDragSliderObject>("dragslider", "");
    Press(*drag, 20, 20);
    ASSERT_TRUE(drag->IsDragging());
    // PointerAt reports button 1 as down, so it is cleared to make a release that names no button.
    SceneMouseEvent_t release = PointerAt(70, 20);
    release.mButtons = 0;
    drag->OnMouseUp(release);
    EXPECT_FALSE(drag->IsDragging());

    auto moved = Slider<TSliderObject>("slider", "");
    moved->SetPosition(50.0f, 60.0f);
    const std::vector<uint8_t> record = SaveRecord(*moved);
    // The twin is loaded at (20, 20), so a track at (50, 60) can only come from the record. The
    // value is 0, which puts the thumb at the track's start.
    auto twin = Slider<TSliderObject>("slider", "");
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(twin->LoadState(in));
    EXPECT_FLOAT_EQ(twin->GetTrack().mX, 50.0f);
    EXPECT_FLOAT_EQ(twin->GetTrack().mY, 60.0f);
    EXPECT_FLOAT_EQ(twin->GetThumb().mX, 50.0f);
}

// The spring runs evenly over "time": from 0.8 to 0.2 in 100 ms, so the first 50 ms frame stands
// halfway at 0.5 and the second ends on 0.2, with the thumb at 20 + 20 = 40.
TEST_F(SliderTest, SpringedSliderReturnsToItsDefaultWhenLetGo)
{
    auto slider = Slider<TSpringedObject>("springedobj", "def_val='0.2' time='0.1'");
    Press(*slider, 20, 20);
    HeldMove(*slider, 100, 20);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.8f);
    Release(*slider, 100, 20);
    RunFrame(*slider, 50);
    EXPECT_NEAR(slider->GetValue(), 0.5f, 1e-5f);
    RunFrame(*slider, 50);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.2f);
    EXPECT_FLOAT_EQ(slider->GetThumb().mX, 40.0f);

    slider->SetValue(0.9f);
    // The release returns false because no drag took it, yet it still starts the spring; the
    // return value does not tell whether the slider will move.
    EXPECT_FALSE(Release(*slider, 300, 150));
    RunFrame(*slider, 100);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.2f) << "letting go without a drag springs back too";
}

// With a length of 0 there is no distance to divide by, so a drag must leave the value alone
// instead of producing NaN or jumping to an end. The pointer goes to the start, beyond it and
// before it.
TEST_F(SliderTest, TrackWithoutLengthHoldsItsValue)
{
    auto slider = Make<TSliderObject>("<object type='dragslider' id='s' x='20' y='20' length='0' "
                                      "thumb='textures/thumb.png' val='0.5'/>");
    slider->LoadResources();
    Press(*slider, 20, 20);
    ASSERT_TRUE(slider->IsDragging());
    for (int32_t x : {20, 60, -10}) {
        Move(*slider, x, 20);
        EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f) << x;
    }
}

// The default and the starting value differ so the reset can be seen. The thumb is picked up at 20
// + 75 = 95; the reset is ignored until a press elsewhere puts it down.
TEST_F(SliderTest, ResetGoesBackToTheDefaultUnlessTheThumbIsHeld)
{
    auto slider = Slider<TSliderObject>("slider", "def_val='0.25' val='0.75'");
    Press(*slider, 95, 20);
    slider->Reset();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
    Press(*slider, 300, 150);
    slider->Reset();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
}

// At value 0 the thumb covers 15 to 25 both ways, so (22, 22) lies on both pictures and green
// there proves the thumb is drawn last. At value 1 it has moved to around x 120: the same point
// turns red, and (118, 18), above the track, turns green.
TEST_F(SliderTest, DrawsTheTrackAndTheThumbOverIt)
{
    auto slider = Slider<TSliderObject>("slider", "");
    ClearScreen(kBlue & 0xFFFFFF);
    slider->Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(22, 22), kGreen)) << Hex(ReadPixel(22, 22));
    EXPECT_TRUE(Near(ReadPixel(60, 25), kRed)) << Hex(ReadPixel(60, 25));
    slider->SetValue(1.0f);
    ClearScreen(kBlue & 0xFFFFFF);
    slider->Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(22, 22), kRed)) << Hex(ReadPixel(22, 22));
    EXPECT_TRUE(Near(ReadPixel(118, 18), kGreen)) << Hex(ReadPixel(118, 18));
    slider->SetVisible(false);
    // Cleared before each drawing, or pixels of the last one would pass for new ones.
    ClearScreen(kBlue & 0xFFFFFF);
    slider->Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(60, 25), kBlue)) << "a hidden slider draws nothing";
}

// The fraction is cut, not rounded: 0.4567 is saved as 456 thousandths. The thumb's place drops
// its fraction too, so 20 + 45.6 gives 65.
TEST_F(SliderTest, SavedValueComesBackInThousandths)
{
    auto slider = Slider<TSliderObject>("slider", "");
    slider->SetValue(0.4567f);
    const std::vector<uint8_t> record = SaveRecord(*slider);
    auto twin = Slider<TSliderObject>("slider", "val='0.9'");
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(twin->LoadState(in));
    EXPECT_FLOAT_EQ(twin->GetValue(), 0.456f);
    EXPECT_FLOAT_EQ(twin->GetThumb().mX, 65.0f);

    // Starts at 0.9, far from the saved value, so even a partly applied record would be noticed.
    auto cut = Slider<TSliderObject>("slider", "val='0.9'");
    TBufferBin shortIn = RecordStream(record, record.size() - 2);
    EXPECT_FALSE(cut->LoadState(shortIn));
    EXPECT_FLOAT_EQ(cut->GetValue(), 0.9f) << "a record cut short changes nothing";
}

// Half of the 200 ms spring has run when it is saved, so the value is 0.5. The twin needs just the
// other 100 ms to reach 0, which shows that the spring's progress is saved along with the value.
TEST_F(SliderTest, SavedSpringGoesOnWhereItWas)
{
    auto slider = Slider<TSpringedObject>("springedobj", "def_val='0' time='0.2'");
    slider->SetValue(1.0f);
    Release(*slider, 300, 150);
    RunFrame(*slider, 100);
    const std::vector<uint8_t> record = SaveRecord(*slider);
    auto twin = Slider<TSpringedObject>("springedobj", "def_val='0' time='0.2'");
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(twin->LoadState(in));
    EXPECT_FLOAT_EQ(twin->GetValue(), 0.5f);
    EXPECT_TRUE(twin->IsSpringing());
    RunFrame(*twin, 100);
    EXPECT_FLOAT_EQ(twin->GetValue(), 0.0f);

    auto cut = Slider<TSpringedObject>("springedobj", "val='0.9'");
    TBufferBin shortIn = RecordStream(record, record.size() - 3);
    EXPECT_FALSE(cut->LoadState(shortIn));
    EXPECT_FLOAT_EQ(cut->GetValue(), 0.9f);
}
}  // namespace
