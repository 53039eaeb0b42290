// Sliders, images and page dots: the slider's mapping, its press, drag and release notices and its
// thumb; fitting a picture into an image widget; laying out, drawing and choosing page dots.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "WidgetTest.h"
#include "ui/TBaseSlider.h"
#include "ui/TMyImage.h"
#include "ui/TMyWindowManager.h"
#include "ui/TPointPageShower.h"
#include "ui/layout/TUIBaseSlider.h"
#include "ui/layout/TUIInfoHolder.h"
#include "ui/layout/TUIMyButton.h"
#include "ui/layout/TUIMyImage.h"

namespace {
constexpr uint32_t kGrey = 0x202020;

// Three significant digits keep the journal lines short and stable: 0.75f becomes "0.75" and
// 120.0f becomes "120".
std::string Value(float v)
{
    char text[32];
    snprintf(text, sizeof(text), "%.3g", v);
    return text;
}

// Takes the notices of sliders, windows and page dots in one journal, so a test can compare their
// order as well as their content. The slider ids are not recorded.
class TSliderRecorder : public TBaseSliderListener, public TMyWindowListener, public TPointPageShowerListener {
public:
    void OnSliderChanging(int32_t id, float value, TBaseSlider*) override
    {
        mLines.push_back("changing " + Value(value));
    }
    void OnSliderChanged(int32_t id, float value, TBaseSlider*) override
    {
        mLines.push_back("changed " + Value(value));
    }
    void OnWindowMouseUp(TMyWindow* window, MouseEvent_t*) override { mLines.push_back("up " + window->mName); }
    // Answers the page dots' question without writing a line, so a refusal shows in the current
    // page and not in the journal.
    bool CanChangePage() override { return mAllowPage; }
    Journal mLines;
    bool mAllowPage = true;
};

class WidgetKindsTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        mScreen = new TMyWindow();
        mScreen->mWidth = 1366;
        mScreen->mHeight = 768;
        mWindows->SetScreen(mScreen, false, 0);
    }
    // Builds a one-object layout around the given attributes and returns its record, or null if
    // the record is not a T. The holder is emptied first so that "w" can only be the new object;
    // use a record before asking for the next one.
    template <typename T> T* Record(const std::string& type, const std::string& attributes)
    {
        TiXmlDocument document;
        document.Parse(("<l><object name=\"w\" type=\"" + type + "\" " + attributes + "/></l>").c_str());
        EXPECT_FALSE(document.Error());
        mHolder.Clear();
        mHolder.Load(document.RootElement());
        return dynamic_cast<T*>(mHolder.FindInfo("w"));
    }
    // A 220 x 10 track with a margin of 10 at both ends (200 to slide over) and a 20 x 20 thumb, at 100, 100.
    TBaseSlider* MakeSlider(int trackWidth = 220)
    {
        // The pictures are written before the slider that names them is created. The length to
        // slide over is trackWidth less two margins of 10: 200 for the default, 0 for a track of
        // 20.
        SaveSolidPng("ui/track.png", trackWidth, 10, 0xFF888888);
        SaveSolidPng("ui/thumb.png", 20, 20, 0xFFFFFFFF);
        TBaseSlider* slider = CreateBaseSlider(
            Record<TUIBaseSlider>("slider", R"(image="ui/track" tumb="ui/thumb" xoffset="10" x="100" y="100")"),
            mScreen);
        // Attached after creation, so the journal starts with what the test itself causes.
        slider->mSliderListener = &mListener;
        return slider;
    }
    // Draws the whole screen over grey and returns one pixel without its alpha. This name hides
    // the base class's function, so the call below has to be qualified.
    uint32_t DrawnAt(int x, int y)
    {
        const auto draw = [this] { mScreen->Draw(); };
        return THeadlessTest::DrawnAt(kGrey, draw, x, y) & 0xFFFFFF;
    }

    TMyWindow* mScreen = nullptr;
    TUIInfoHolder mHolder;
    TSliderRecorder mListener;
};

// The position is what SetValue is given, from 0 to 1 along the track; reported is what GetValue
// should make of it.
struct MappingCase {
    const char* name;
    float min, max, position;
    float reported;
};

class SliderMappingTest : public WidgetKindsTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(SliderMappingTest, ReportsThePositionMappedToItsRange)
{
    const MappingCase& c = GetParam();
    TBaseSlider* slider = MakeSlider();
    // The range is set directly and SetValue still takes a position, not a value in the range:
    // with 30 to 120, a position of 0.5 reports 30 + 0.5 * 90 = 75.
    slider->mMin = c.min;
    slider->mMax = c.max;
    slider->SetValue(c.position);
    EXPECT_FLOAT_EQ(slider->GetValue(), c.reported);
}

// Positions are clamped before they are mapped, so 1.5 counts as 1 and reports 120. When both
// bounds are equal there is no range to map to, and the position itself is reported. The names
// become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SliderMappingTest,
                         ::testing::Values(MappingCase{"middle_of_30_to_120", 30, 120, 0.5f, 75},
                                           MappingCase{"start_of_the_range", 30, 120, 0.0f, 30},
                                           MappingCase{"end_of_the_range", 30, 120, 1.0f, 120},
                                           MappingCase{"no_range_reports_the_position", 0, 0, 0.5f, 0.5f},
                                           MappingCase{"equal_bounds_report_the_position", 10, 10, 0.25f, 0.25f},
                                           MappingCase{"position_above_1_is_clamped", 30, 120, 1.5f, 120},
                                           MappingCase{"position_below_0_is_clamped", 30, 120, -2.0f, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetKindsTest, PressOnTheTrackJumpsSilentlyAndTheReleaseReports)
{
    TBaseSlider* slider = MakeSlider();
    Move(210, 105);
    Press(210, 105);  // local 110: half of the 200 to slide over
    EXPECT_FLOAT_EQ(slider->GetPosition(), 0.5f);
    EXPECT_TRUE(mListener.mLines.empty()) << JoinJournal(mListener.mLines);
    Release(210, 105);
    // The jump is told only now, and the release sends both notices, "changing" before "changed".
    EXPECT_EQ(JoinJournal(mListener.mLines), JoinJournal({"changing 0.5", "changed 0.5"}));
}

TEST_F(WidgetKindsTest, PressOnTheThumbKeepsTheValueAndStartsADrag)
{
    TBaseSlider* slider = MakeSlider();
    // The thumb covers local 100 to 119, which is 200 to 219 on the screen, so a press at 218 hits
    // it near its right edge. Taken as a press on the track it would give (118 - 10) / 200 = 0.54.
    slider->SetValue(0.5f);  // thumb centred at local 110, 20 wide
    Move(218, 105);
    Press(218, 105);
    EXPECT_FLOAT_EQ(slider->GetPosition(), 0.5f) << "a press on the thumb does not move it";
    EXPECT_TRUE(slider->mDragging);
    Move(260, 105);
    // The drag follows the pointer itself: (160 - 10) / 200 = 0.75. The distance between the
    // thumb's centre and the point where it was grabbed is not kept; with it the result would be
    // 0.71.
    EXPECT_FLOAT_EQ(slider->GetPosition(), 0.75f);
    Release(260, 105);
    EXPECT_FALSE(slider->mDragging);
    // The first line comes from the move, the other two from the release, which repeats "changing"
    // although the position is the same. The earlier SetValue left no line.
    EXPECT_EQ(JoinJournal(mListener.mLines), JoinJournal({"changing 0.75", "changing 0.75", "changed 0.75"}));
}

TEST_F(WidgetKindsTest, DragReportsOnlyChangesAndClampsAtTheEnds)
{
    TBaseSlider* slider = MakeSlider();
    slider->mMin = 30;
    slider->mMax = 120;
    Move(110, 105);
    Press(110, 105);  // on the thumb at 0
    Move(110, 106);   // the same position: nothing to tell
    EXPECT_TRUE(mListener.mLines.empty()) << JoinJournal(mListener.mLines);
    // (800 - 10) / 200 = 3.95 is clamped to 1. The move to 950 clamps to the same position, so it
    // adds no second line.
    Move(900, 106);  // far beyond the end
    Move(950, 106);
    EXPECT_FLOAT_EQ(slider->GetPosition(), 1.0f);
    Move(20, 106);  // before the start
    EXPECT_FLOAT_EQ(slider->GetPosition(), 0.0f);
    // The notices carry the mapped values, 120 and 30, not the positions 1 and 0. There is no
    // "changed" because the button is never released.
    EXPECT_EQ(JoinJournal(mListener.mLines), JoinJournal({"changing 120", "changing 30"}));
}

TEST_F(WidgetKindsTest, TrackWithoutLengthKeepsItsValue)
{
    // 20 - 2 * 10 leaves a length of 0, by which no pointer position can be divided. The press,
    // the move and the release all fall on the widget, and none of them may alter the value.
    TBaseSlider* slider = MakeSlider(20);  // the margins take it all
    slider->SetValue(0.25f);
    Move(115, 105);
    Press(115, 105);
    Move(119, 105);
    Release(119, 105);
    EXPECT_FLOAT_EQ(slider->GetPosition(), 0.25f);
}

TEST_F(WidgetKindsTest, SliderDrawsItsThumbOverTheTrackAtItsValue)
{
    TBaseSlider* slider = MakeSlider();
    slider->SetValue(0.5f);
    EXPECT_EQ(Hex(DrawnAt(205, 105)), Hex(0xFFFFFF)) << "the thumb's left half, from local 100";
    EXPECT_EQ(Hex(DrawnAt(198, 105)), Hex(0x888888)) << "the track left of the thumb";
    // The track's last row is 109, so at y 115 only the 20 high thumb can have drawn.
    EXPECT_EQ(Hex(DrawnAt(215, 115)), Hex(0xFFFFFF)) << "the thumb reaches below the track";
}

// One case of placing a picture. The two points lie on either side of an edge, in most cases next
// to each other, so together they pin down where the picture ends.
struct FitCase {
    const char* name;
    const char* attributes;
    int picW, picH;
    int insideX, insideY;    // drawn
    int outsideX, outsideY;  // not drawn
};

class ImageFitTest : public WidgetKindsTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ImageFitTest, PlacesThePicture)
{
    const FitCase& c = GetParam();
    SaveSolidPng("ui/pic.png", c.picW, c.picH, 0xFF00FF00);
    CreateMyImage(Record<TUIMyImage>("image", std::string(R"(image="ui/pic" x="100" y="100" )") + c.attributes),
                  mScreen);
    EXPECT_EQ(Hex(DrawnAt(c.insideX, c.insideY)), Hex(0x00FF00));
    EXPECT_EQ(Hex(DrawnAt(c.outsideX, c.outsideY)), Hex(kGrey));
}

// In mode 1 the 100 x 100 picture is centred in the 200 wide box: (200 - 100) / 2 = 50, so it
// covers x 150 to 249. The 200 x 100 picture is halved to 100 x 50 and starts (100 - 50) / 2 = 25
// down, at y 125. Without a mode the picture keeps its size and is not stretched to the box.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFitTest,
    ::testing::Values(
        FitCase{"own_size", R"(w="200" h="100")", 100, 100, 100, 100, 201, 150},
        FitCase{"fit_centres_a_square_in_a_wide_box", R"(w="200" h="100" drawmode="1")", 100, 100, 150, 100, 149, 150},
        FitCase{"fit_centres_it_from_the_right_too", R"(w="200" h="100" drawmode="1")", 100, 100, 249, 199, 250, 150},
        FitCase{"fit_shrinks_a_wide_picture", R"(w="100" h="100" drawmode="1")", 200, 100, 150, 125, 150, 124},
        FitCase{"offset_of_the_main_picture", R"(draw1x="30" draw1y="5")", 50, 50, 130, 105, 129, 104}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetKindsTest, ImageSizeTakesTheExtraRectangle)
{
    SaveSolidPng("ui/pic.png", 60, 40, 0xFF00FF00);
    TMyImage* image = CreateMyImage(Record<TUIMyImage>("image", R"(image="ui/pic" vr="0.0.10.10" a="0.5")"), mScreen);
    // No size is given, so it comes from the picture and the rectangle: 60 + 10 wide and 40 + 10
    // high.
    EXPECT_EQ(image->mWidth, 70);
    EXPECT_EQ(image->mHeight, 50);
    EXPECT_FLOAT_EQ(image->mAlpha, 0.5f);
    // Without a record there is no image, and the caller has to expect null.
    EXPECT_EQ(CreateMyImage(nullptr, mScreen), nullptr);
}

class PageDotsTest : public WidgetKindsTest {
protected:
    // Dots of a 40 x 20 picture: the left half white (a page), the right half red (the current one).
    TPointPageShower* MakeDots(int pages)
    {
        // Each half of the picture is one dot of 20 x 20, which is why the dots below are 20 wide
        // and not 40.
        SavePng("ui/dots.png", 40, 20, [](int x, int) { return x < 20 ? 0xFFFFFFFFu : 0xFFFF0000u; });
        auto* dots = new TPointPageShower(mScreen);
        dots->ApplyInfo(Record<TUIMyButton>("button", R"(image="ui/dots" x="100" y="300" w="200")"));
        dots->mName = "dots";
        dots->mPageCount = pages;
        // The page count must be set before this call, which builds mDots from it.
        dots->LayoutDots();
        // Two separate roles: one listener is told of the mouse release, the other is asked
        // whether the page may change. Here the same recorder fills both.
        dots->mListener = &mListener;
        dots->mPageListener = &mListener;
        return dots;
    }
};

TEST_F(PageDotsTest, FourPagesSpreadEvenlyOnTheMiddleLine)
{
    TPointPageShower* dots = MakeDots(4);
    ASSERT_EQ(dots->mDots.size(), 4u);
    // 200 / 4 gives each page 50, with its dot in the middle: 25, 75 and so on. These are centres
    // relative to the widget, and 10 is half of the picture's height.
    const int32_t xs[] = {25, 75, 125, 175};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dots->mDots[i].x, xs[i]) << "dot " << i;
        EXPECT_EQ(dots->mDots[i].y, 10) << "dot " << i;
    }
    // Pages count from 0, so page 1 is the second dot, centred at 100 + 75 = 175 and covering 165
    // to 184. The first dot ends at 134, so 150 lies in the gap.
    dots->mCurrentPage = 1;
    EXPECT_EQ(Hex(DrawnAt(175, 310)), Hex(0xFF0000)) << "the current page's dot";
    EXPECT_EQ(Hex(DrawnAt(125, 310)), Hex(0xFFFFFF));
    EXPECT_EQ(Hex(DrawnAt(150, 310)), Hex(kGrey)) << "between the dots";
}

TEST_F(PageDotsTest, ReleaseOverADotChoosesItsPageWhenTheListenerAgrees)
{
    TPointPageShower* dots = MakeDots(4);
    // Local 125 is the centre of the third dot, page 2.
    Click(225, 305);
    EXPECT_EQ(dots->mCurrentPage, 2);
    EXPECT_EQ(JoinJournal(mListener.mLines), JoinJournal({"up dots"}));

    mListener.mLines.clear();
    mListener.mAllowPage = false;
    Click(275, 305);
    EXPECT_EQ(dots->mCurrentPage, 2) << "refused";
    EXPECT_EQ(JoinJournal(mListener.mLines), JoinJournal({"up dots"})) << "the release is told all the same";

    mListener.mLines.clear();
    // Permission is given again, so the page stays the same because the click misses and not
    // because it is refused.
    mListener.mAllowPage = true;
    Click(150, 305);  // between two dots
    EXPECT_EQ(dots->mCurrentPage, 2);
    EXPECT_TRUE(mListener.mLines.empty()) << "a release off the dots does nothing";
}

TEST_F(PageDotsTest, NoPagesLayNoDots)
{
    // With no pages there is no width per page to work out; the list stays empty and a click finds
    // no dot to report.
    TPointPageShower* dots = MakeDots(0);
    EXPECT_TRUE(dots->mDots.empty());
    Click(200, 305);
    EXPECT_TRUE(mListener.mLines.empty());
}
}  // namespace
