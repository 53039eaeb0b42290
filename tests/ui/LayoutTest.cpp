// Layout documents: positions and shares of the screen, style precedence across the global
// documents, how each kind of record is completed by a style, and the keys of each kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "THeadlessTest.h"
#include "app/XmlHelpers.h"
#include "ui/layout/TUIBaseSlider.h"
#include "ui/layout/TUIClassicWindow.h"
#include "ui/layout/TUIInfoHolder.h"
#include "ui/layout/TUIMyButton.h"
#include "ui/layout/TUIMyImage.h"
#include "ui/layout/TUIText.h"
#include "ui/layout/TUITutorial.h"

namespace {
// Each test starts and ends with an empty gInterfaceInfoHolder. That holder is global and is
// searched for styles a window's own document lacks, so a style left over from one test could
// change the records of the next.
class LayoutTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        // Comes after the base class has set up, and drops whatever an earlier user of the global
        // holder left in it.
        gInterfaceInfoHolder.Clear();
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, the reverse of the order in SetUp.
        gInterfaceInfoHolder.Clear();
        THeadlessTest::TearDown();
    }
    // Loads a document given as text, as a window loads its own layout.
    static void LoadText(TUIInfoHolder& holder, const std::string& xml)
    {
        // The document lives only until this function returns, and the tests read the records
        // after that, so a record must not point into the XML.
        TiXmlDocument document;
        document.Parse(xml.c_str());
        // A failed ASSERT leaves only this helper; the calling test goes on with whatever the
        // holder contains.
        ASSERT_FALSE(document.Error()) << document.ErrorDesc() << " in " << xml;
        holder.Load(document.RootElement());
    }
    // The first record of a one-object document.
    template <typename T> T* LoadOne(TUIInfoHolder& holder, const std::string& objects)
    {
        // The root element's name does not matter to the holder: the tests use layout, l, w,
        // interface and buy alike.
        LoadText(holder, "<layout>" + objects + "</layout>");
        // An object of an unknown type produces no record, so a document can be well formed and
        // still leave the holder empty.
        if (holder.GetInfos().empty()) return nullptr;
        // The holder keeps ownership, so the pointer is good only as long as the holder lives. It
        // is null when the record is of another kind than T.
        return dynamic_cast<T*>(holder.GetInfos().front().get());
    }
};

// Values are layout pixels when whole; a value with a fraction is that share of the 1366 by 768
// screen, its integral part dropped.
struct PositionCase {
    const char* name;
    const char* attributes;
    // The expected result in whole layout pixels, after shares have been worked out and sums added
    // up.
    int32_t x, y, w, h;
};

class PositionTest : public LayoutTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionTest, ReadsThePlaceOfTheObject)
{
    const PositionCase& c = GetParam();
    TUIInfoHolder holder;
    // No type is given, which makes the object a plain box; that keeps the test to the base keys.
    TUIBaseBox* box = LoadOne<TUIBaseBox>(holder, std::string("<object name=\"o\" ") + c.attributes + "/>");
    // Stops here on null, since the checks below read through the pointer.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->mX, c.x);
    EXPECT_EQ(box->mY, c.y);
    EXPECT_EQ(box->mW, c.w);
    EXPECT_EQ(box->mH, c.h);
}

INSTANTIATE_TEST_SUITE_P(Cases, PositionTest,
                         ::testing::Values(PositionCase{"rect_wins_over_the_keys", R"(rect="10.20.300.40" x="99")", 10,
                                                        20, 300, 40},
                                           PositionCase{"short_rect_falls_back_to_the_keys",
                                                        R"(rect="10.20" x="5" y="6" w="7" h="8")", 5, 6, 7, 8},
                                           PositionCase{"half_the_width", R"(x="0.5")", 683, 0, 0, 0},
                                           PositionCase{"quarter_of_the_height", R"(y="0.25")", 0, 192, 0, 0},
                                           PositionCase{"integral_part_dropped", R"(w="1.5")", 0, 0, 683, 0},
                                           PositionCase{"one_point_zero_is_one_pixel", R"(w="1.0")", 0, 0, 1, 0},
                                           PositionCase{"negative_share", R"(x="-0.1")", -137, 0, 0, 0},
                                           PositionCase{"sum", R"(x="100+20" h="768-30")", 120, 0, 0, 738},
                                           PositionCase{"whole_float_is_pixels", R"(x="300.0")", 300, 0, 0, 0},
                                           PositionCase{"nothing_given", "", 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, GlobalDocumentsShareStylesAndTheFirstDefinitionWins)
{
    // "ui/interface.xml" is read first; "buy.xml" repeats the style "panel" with other values.
    WriteAssetFile("ui/interface.xml", R"(<interface>
        <object name="early" type="rect" style="panel"/>
        <style name="panel" w="200" h="40"/>
        <style name="panel" w="999"/>
        <style name="wide" type="text" w="500" font="small"/>
    </interface>)");
    // Only "panel" clashes with the first document; "onlybuy" is new, so it has to be added even
    // though a style beside it is refused.
    WriteAssetFile("buy.xml", R"(<buy>
        <style name="panel" w="300" h="90"/>
        <style name="onlybuy" w="77"/>
        <object name="late" type="rect" style="panel"/>
        <object name="other" style="onlybuy"/>
    </buy>)");
    // The order of this list is the order of precedence: swapping the two files would give "late"
    // a width of 300.
    for (const char* file : {"ui/interface.xml", "buy.xml"}) gInterfaceInfoHolder.Load(LoadXmlFile(file));
    // The records are read after the XML has been released, so they need their own copies of what
    // they took from it.
    FreeXmlFile();
    // Counts early, late and other. Styles are kept apart from the objects and do not show up in
    // this list.
    ASSERT_EQ(gInterfaceInfoHolder.GetInfos().size(), 3u);
    EXPECT_EQ(gInterfaceInfoHolder.GetInfos()[0]->mName, "early") << "objects keep document order";
    // The object stands before its style in the file, so the styles must be known before objects
    // are completed; a single pass from top to bottom would leave this width at 0.
    EXPECT_EQ(gInterfaceInfoHolder.FindInfo("early")->mW, 200) << "a style later in the same file applies";
    // The object is in the same file as the panel of 300 by 90 and still gets 200 by 40. The
    // nearer definition has no advantage, and the later one does not fill in anything either.
    EXPECT_EQ(gInterfaceInfoHolder.FindInfo("late")->mW, 200) << "interface.xml's definition wins";
    EXPECT_EQ(gInterfaceInfoHolder.FindInfo("late")->mH, 40);
    EXPECT_EQ(gInterfaceInfoHolder.FindInfo("other")->mW, 77);

    // A window's own document falls back on the global styles for names it lacks.
    TUIInfoHolder window;
    // Covers the three ways a name can resolve: a style of the window's own, one found only in the
    // global holder, and one found nowhere.
    LoadText(window, R"(<w><style name="panel" w="11"/>
        <object name="own" style="panel"/><object name="global" style="onlybuy"/>
        <object name="unknown" style="nowhere" w="5"/></w>)");
    // For a window the order is local first: 11 from its own document beats the global panel's
    // 200.
    EXPECT_EQ(window.FindInfo("own")->mW, 11);
    EXPECT_EQ(window.FindInfo("global")->mW, 77);
    // A style name that cannot be found is no reason to drop the object; it keeps the keys it has.
    EXPECT_EQ(window.FindInfo("unknown")->mW, 5);
    EXPECT_EQ(window.FindInfo("Own"), nullptr) << "names are case-sensitive";
}

TEST_F(LayoutTest, MissingDocumentLeavesTheHolderAsItWas)
{
    TUIInfoHolder holder;
    LoadText(holder, R"(<l><object name="kept"/></l>)");
    // The result of a failed load goes straight into the holder, so Load has to accept it and do
    // nothing.
    holder.Load(LoadXmlFile("ui/nosuch.xml"));
    FreeXmlFile();
    // Loading adds to a holder and does not replace its content, so the earlier record has to
    // survive the failed load.
    EXPECT_EQ(holder.GetInfos().size(), 1u);
    EXPECT_GE(LogLinesWith("File not found"), 1);
}

TEST_F(LayoutTest, UnknownTypesAreSkippedAndEveryKnownTypeHasItsKind)
{
    TUIInfoHolder holder;
    // The numbers are the values of mKind. Some types share one: hintbox, backbox, taskbox, rect
    // and an empty type are all 17, and regenervideobutton2 has the 0 of a plain button, so the
    // kind alone does not tell the class.
    const struct {
        const char* type;
        int32_t kind;
    } kinds[] = {{"image", 16},
                 {"button", 0},
                 {"hintbox", 17},
                 {"backbox", 17},
                 {"taskbox", 17},
                 {"listbox", 4},
                 {"toolholder", 5},
                 {"regenerbutton2", 6},
                 {"text", 8},
                 {"imagetext", 9},
                 {"tutorialwindow", 10},
                 {"tutorial", 11},
                 {"window", 12},
                 {"flywindow", 13},
                 {"slider", 14},
                 {"edit", 15},
                 {"rect", 17},
                 {"", 17},
                 {"regenervideobutton2", 0},
                 {"lockinterfbtn", 18}};
    // Two types that must be refused: one differs from a known type only in its capital letter,
    // the other is unknown to this holder.
    std::string xml = "<l><object name=\"capital\" type=\"Button\"/><object name=\"odd\" type=\"textselectuser\"/>";
    // The "!" gives the entry with the empty type a name that is not empty, so that it can be
    // looked up like the others.
    for (const auto& k : kinds) xml += std::string("<object name=\"") + k.type + "!\" type=\"" + k.type + "\"/>";
    // A style of an unknown type is skipped in the same way as an object, without stopping the
    // rest of the document.
    LoadText(holder, xml + "<style name=\"s\" type=\"fancy\"/></l>");
    EXPECT_EQ(holder.FindInfo("capital"), nullptr);
    EXPECT_EQ(holder.FindInfo("odd"), nullptr) << "only the player list's holder knows that type";
    // Null here means the style was dropped; it was not kept as a plain one.
    EXPECT_EQ(holder.FindStyle("s"), nullptr);
    for (const auto& k : kinds) {
        const TUIBaseBox* info = holder.FindInfo(std::string(k.type) + "!");
        // Ends the test at the first type without a record, and the message names that type.
        ASSERT_NE(info, nullptr) << k.type;
        EXPECT_EQ(info->mKind, k.kind) << k.type;
    }
}

TEST_F(LayoutTest, BaseKeysAndTheirDefaults)
{
    TUIInfoHolder holder;
    // The first object gives nothing but its name and so shows the defaults; the second sets the
    // base keys to values that differ from them.
    LoadText(holder, R"(<l><object name="plain"/>
        <object name="full" id="7" param="http://example.org" float_param="2.5" soundmouseenter="in"
                soundmouseleave="out" soundmousedown="" create="0" allowmousereaction="false" valign="1"
                halign="0" points="1,2;3,4" color="255.0.0.255"/></l>)");
    const TUIBaseBox* plain = holder.FindInfo("plain");
    // A missing sound key gives the standard sound for entering and pressing, but no sound for
    // leaving.
    EXPECT_EQ(plain->mSoundEnter, "btnmouseenter");
    EXPECT_EQ(plain->mSoundLeave, "");
    EXPECT_EQ(plain->mSoundDown, "btnmousedown");
    EXPECT_TRUE(plain->mCreate);
    // -1 stands for an anchor that was not given, because 0 is a value a layout can choose.
    EXPECT_EQ(plain->mVAlign, -1);
    const TUIBaseBox* full = holder.FindInfo("full");
    ASSERT_NE(full, nullptr) << "a record with create 0 still exists";
    // Flags are read from "0" as well as from "false", as this line and the next show.
    EXPECT_FALSE(full->mCreate);
    EXPECT_FALSE(full->mAllowMouseReaction);
    EXPECT_EQ(full->mId, 7);
    EXPECT_EQ(full->mParam, "http://example.org");
    EXPECT_FLOAT_EQ(full->mFloatParam, 2.5f);
    EXPECT_EQ(full->mSoundEnter, "in");
    EXPECT_EQ(full->mSoundLeave, "out");
    // An empty soundmousedown is not the same as a missing one: it turns the sound off and does
    // not bring back the default.
    EXPECT_EQ(full->mSoundDown, "");
    EXPECT_EQ(full->mVAlign, 1);
    EXPECT_EQ(full->mHAlign, 0);
    // Points are separated by semicolons and their coordinates by commas, so "1,2;3,4" is two
    // points.
    ASSERT_EQ(full->mPoints.size(), 2u);
    EXPECT_EQ(full->mPoints[1].x, 3);
    EXPECT_EQ(full->mPoints[1].y, 4);
    EXPECT_FLOAT_EQ(full->mColor.r, 1.0f);
}

// Completing a record from its style, per kind.
struct StyleCase {
    const char* name;
    const char* style;
    // Both names are fixed because the test looks up "o", and the object finds its style under
    // "s".
    const char* object;  // named "o", style "s"
    // Gets the completed record and makes the checks of this case. The record belongs to the
    // test's holder and must not be kept.
    std::function<void(const TUIBaseBox*)> check;
};

class StyleCompletionTest : public LayoutTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StyleCompletionTest, StyleCompletesTheRecordAsItsKindSays)
{
    const StyleCase& c = GetParam();
    TUIInfoHolder holder;
    // Style and object share one document, so the completion has happened by the time LoadText
    // returns.
    LoadText(holder, std::string("<l>") + c.style + c.object + "</l>");
    const TUIBaseBox* info = holder.FindInfo("o");
    // The checks read through the pointer without testing it, so null has to stop the test here.
    ASSERT_NE(info, nullptr);
    c.check(info);
}

// Gives a case the record as its concrete type. A wrong type is reported as a failure and answered
// with an empty T, so the remaining checks still run and do not read through null.
template <typename T> const T& As(const TUIBaseBox* info)
{
    const T* typed = dynamic_cast<const T*>(info);
    // EXPECT and not ASSERT, because ASSERT returns from the function without a value, which a
    // function returning a reference cannot do.
    EXPECT_NE(typed, nullptr);
    // Static so that the reference returned from it is still good after the call. It requires T to
    // have a default constructor.
    static T empty;
    return typed ? *typed : empty;
}

// The rules differ by field and by kind. A size only fills a gap, while an anchor or colour given
// by the style replaces the object's. Some kinds take their special fields only from a style of a
// matching type, and a button refuses a foreign style as a whole. A new case should state the type
// of both elements, since it decides which rule applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyleCompletionTest,
    ::testing::Values(
        StyleCase{"style_fills_an_unset_width", R"(<style name="s" w="200" h="30"/>)",
                  R"(<object name="o" style="s"/>)",
                  [](const TUIBaseBox* o) {
                      // The object has no size, so both numbers come from the style; the next case
                      // shows that a width of its own is left alone.
                      EXPECT_EQ(o->mW, 200);
                      EXPECT_EQ(o->mH, 30);
                  }},
        StyleCase{"own_width_is_kept", R"(<style name="s" w="200"/>)", R"(<object name="o" style="s" w="50"/>)",
                  [](const TUIBaseBox* o) { EXPECT_EQ(o->mW, 50); }},
        StyleCase{"style_anchor_overrides", R"(<style name="s" valign="0"/>)",
                  R"(<object name="o" style="s" valign="1" halign="1"/>)",
                  [](const TUIBaseBox* o) {
                      // The style's 0 replaces the object's 1, the opposite of the rule for
                      // widths. A style that gives no anchor must be told apart from one that
                      // gives 0.
                      EXPECT_EQ(o->mVAlign, 0);
                      EXPECT_EQ(o->mHAlign, 1) << "a style without halign keeps the object's";
                  }},
        StyleCase{"style_colour_overrides", R"(<style name="s" color="0.0.255.255"/>)",
                  R"(<object name="o" style="s" color="255.0.0.255"/>)",
                  [](const TUIBaseBox* o) {
                      // Blue replaces red as a whole colour: the red part drops to 0, so the two
                      // are not mixed part by part.
                      EXPECT_FLOAT_EQ(o->mColor.b, 1.0f);
                      EXPECT_FLOAT_EQ(o->mColor.r, 0.0f);
                  }},
        StyleCase{"style_without_colour_keeps_red", R"(<style name="s"/>)",
                  R"(<object name="o" style="s" color="255.0.0.255"/>)",
                  [](const TUIBaseBox* o) { EXPECT_FLOAT_EQ(o->mColor.r, 1.0f); }},
        StyleCase{"style_adds_a_leave_sound", R"(<style name="s" soundmouseleave="whoosh"/>)",
                  R"(<object name="o" style="s"/>)",
                  [](const TUIBaseBox* o) {
                      // Only the leave sound is given by the style. The other two keep their
                      // defaults, so a style that is silent about a sound does not clear it.
                      EXPECT_EQ(o->mSoundEnter, "btnmouseenter");
                      EXPECT_EQ(o->mSoundLeave, "whoosh");
                      EXPECT_EQ(o->mSoundDown, "btnmousedown");
                  }},
        StyleCase{"button_style_decides_checkbox_and_scale",
                  R"(<style name="s" type="button" font="big" image="ui/b" normalrect="0.0.10.10" vh="5" vw="6"
                            captionoffx="3" minalpha="0.5" flags="2"/>)",
                  R"(<object name="o" type="button" style="s" checkbox="1" scale="2" vh="9" font="own"/>)",
                  [](const TUIBaseBox* o) {
                      // Checkbox and scale come from the style even though it names neither: its
                      // defaults, false and 1, replace the object's 1 and 2. The font is replaced
                      // as well. Only vh follows the filling rule: the object's 9 stays over the
                      // style's 5, while the missing vw becomes 6.
                      const TUIMyButton& b = As<TUIMyButton>(o);
                      EXPECT_FALSE(b.mCheckbox);
                      EXPECT_FLOAT_EQ(b.mScale, 1.0f);
                      EXPECT_EQ(b.mFont, "big");
                      EXPECT_EQ(b.mImage, "ui/b");
                      EXPECT_EQ(b.mNormalRect.w, 10);
                      // Four states follow from the style's normalrect without a disabledrect;
                      // there is no states key in either element.
                      EXPECT_EQ(b.mStates, 4);
                      EXPECT_EQ(b.mVH, 9) << "the object's own vh stays";
                      EXPECT_EQ(b.mVW, 6);
                      EXPECT_EQ(b.mCaptionOffsetX, 3);
                      EXPECT_FLOAT_EQ(b.mMinAlpha, 0.5f);
                      EXPECT_EQ(b.mFlags, 2);
                      // Neither element sets this one, so 2 is the default that is left after the
                      // completion.
                      EXPECT_EQ(b.mDownTextOffset, 2);
                  }},
        StyleCase{"button_style_without_rectangles_keeps_the_buttons", R"(<style name="s" type="button" states="2"/>)",
                  R"(<object name="o" type="button" style="s" normalrect="1.2.3.4" image="own"/>)",
                  [](const TUIBaseBox* o) {
                      // The style has no rectangle and no image, so the object's own are kept. The
                      // state count does not follow them: the object's normalrect alone would mean
                      // 4, yet the style's 2 replaces it.
                      const TUIMyButton& b = As<TUIMyButton>(o);
                      EXPECT_EQ(b.mNormalRect.x, 1);
                      EXPECT_EQ(b.mImage, "own");
                      EXPECT_EQ(b.mStates, 2) << "the style's state count always wins";
                  }},
        StyleCase{"button_with_a_text_style_keeps_its_own",
                  R"(<style name="s" type="text" w="999" color="0.0.255.255" soundmousedown="x"/>)",
                  R"(<object name="o" type="button" style="s" w="40" color="255.0.0.255"/>)",
                  [](const TUIBaseBox* o) {
                      // A button takes nothing from a text style, not even the base fields. The
                      // colour shows it best: a style's colour normally replaces the object's, and
                      // here red stays.
                      EXPECT_EQ(o->mW, 40);
                      EXPECT_FLOAT_EQ(o->mColor.r, 1.0f);
                      EXPECT_EQ(o->mSoundDown, "btnmousedown");
                  }},
        StyleCase{"text_keeps_its_own_alignment", R"(<style name="s" flags="0" font="f" dofinger="1"/>)",
                  R"(<object name="o" type="text" style="s" flags="1"/>)",
                  [](const TUIBaseBox* o) {
                      // The style has no type and can still complete a text. Its alignment of 0
                      // does not replace the object's 1, while the font and the finger flag, which
                      // the object lacks, are taken.
                      const TUIText& t = As<TUIText>(o);
                      EXPECT_EQ(t.mFlags, 1);
                      EXPECT_EQ(t.mFont, "f");
                      EXPECT_TRUE(t.mFinger);
                  }},
        StyleCase{"text_takes_the_style_alignment_when_it_has_none", R"(<style name="s" flags="2"/>)",
                  R"(<object name="o" type="text" style="s" font="mine"/>)",
                  [](const TUIBaseBox* o) {
                      // Without flags of its own the text takes the style's 2, so a missing key
                      // must be told apart from an alignment that was given.
                      const TUIText& t = As<TUIText>(o);
                      EXPECT_EQ(t.mFlags, 2);
                      EXPECT_EQ(t.mFont, "mine") << "an empty style font changes nothing";
                  }},
        StyleCase{"image_text_with_a_plain_style_keeps_wrapping_and_colours",
                  R"(<style name="s" wrapped="1" overcolor="0.255.0.255"/>)",
                  R"(<object name="o" type="imagetext" style="s" color="255.0.0.255"/>)",
                  [](const TUIBaseBox* o) {
                      // An image text takes these fields only from a style of type text. This
                      // style has no type, so its wrapped and overcolor keys are passed over.
                      const TUIImageText& t = As<TUIImageText>(o);
                      EXPECT_FALSE(t.mWrapped);
                      EXPECT_FLOAT_EQ(t.mOverColor.r, 1.0f) << "the over colour defaults to the record's colour";
                  }},
        StyleCase{"image_text_with_a_text_style_takes_them",
                  R"(<style name="s" type="text" wrapped="1" color="0.0.255.255" overcolor="0.255.0.255"/>)",
                  R"(<object name="o" type="imagetext" style="s" color="255.0.0.255" wrapped="0"/>)",
                  [](const TUIBaseBox* o) {
                      // With a matching type the style wins even over wrapped="0" in the object.
                      // It gives no selected colour, so that one falls back on the style's blue
                      // and not on the object's red.
                      const TUIImageText& t = As<TUIImageText>(o);
                      EXPECT_TRUE(t.mWrapped);
                      EXPECT_FLOAT_EQ(t.mOverColor.g, 1.0f);
                      EXPECT_FLOAT_EQ(t.mSelectedColor.b, 1.0f) << "the style's selected colour is its colour";
                      EXPECT_FLOAT_EQ(t.mColor.b, 1.0f);
                  }},
        StyleCase{"slider_takes_no_size_from_a_style",
                  R"(<style name="s" type="slider" w="300" color="0.0.255.255" tumb="ui/knob" value="0.5"/>)",
                  R"(<object name="o" type="slider" style="s" image="ui/track"/>)",
                  [](const TUIBaseBox* o) {
                      // Even a slider's own kind of style leaves the base fields alone: width 0
                      // and no blue. The thumb picture and the value are taken, and the track
                      // picture stays because the style has none.
                      const TUIBaseSlider& s = As<TUIBaseSlider>(o);
                      EXPECT_EQ(s.mW, 0);
                      EXPECT_FLOAT_EQ(s.mColor.b, 0.0f);
                      EXPECT_EQ(s.mImage, "ui/track");
                      EXPECT_EQ(s.mThumb, "ui/knob");
                      EXPECT_FLOAT_EQ(s.mValue, 0.5f);
                  }},
        StyleCase{"slider_with_a_plain_style_is_untouched", R"(<style name="s" tumbw="4"/>)",
                  R"(<object name="o" type="slider" style="s" tumbw="9"/>)",
                  [](const TUIBaseBox* o) { EXPECT_EQ(As<TUIBaseSlider>(o).mThumbW, 9); }},
        StyleCase{"edit_keeps_the_colour_its_element_gave_as_text_colour", R"(<style name="s" color="0.0.255.255"/>)",
                  R"(<object name="o" type="edit" style="s" color="255.0.0.255"/>)",
                  [](const TUIBaseBox* o) {
                      // The text colour has to be taken from the element before the style replaces
                      // the base colour. In the other order both would come out blue.
                      const TUIEdit& e = As<TUIEdit>(o);
                      EXPECT_FLOAT_EQ(e.mTextColor.r, 1.0f);
                      EXPECT_FLOAT_EQ(e.mColor.b, 1.0f);
                      // Set by neither element, so an edit draws its outline by default.
                      EXPECT_TRUE(e.mDrawOutline);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, ButtonWithAForeignStyleLogsOnce)
{
    TUIInfoHolder holder;
    // One button with one text style, so a count of 1 shows that the message appears once for each
    // failed completion and not once for each field.
    LoadText(holder, R"(<l><style name="t" type="text"/><object name="b" type="button" style="t"/></l>)");
    // The two spaces are part of the logged message, and the search depends on them.
    EXPECT_EQ(LogLinesWith("TUIMyButton  wrong style conversion"), 1);
}

struct StatesCase {
    const char* name;
    // The same attributes go into a style and into an object, which have to arrive at the same
    // count.
    const char* keys;
    int32_t states;
};

class StateCountTest : public LayoutTest, public ::testing::WithParamInterface<StatesCase> {};

TEST_P(StateCountTest, ButtonAndButtonStyleCountTheirStates)
{
    const StatesCase& c = GetParam();
    TUIInfoHolder holder;
    // The object names no style. Otherwise the style's count would replace its own and the second
    // check would show nothing.
    LoadText(holder, std::string("<l><style name=\"s\" type=\"button\" ") + c.keys +
                         "/><object name=\"plain\" type=\"button\" " + c.keys + "/></l>");
    EXPECT_EQ(dynamic_cast<TUIButtonStyle*>(holder.FindStyle("s"))->mStates, c.states) << "style";
    EXPECT_EQ(dynamic_cast<TUIMyButton*>(holder.FindInfo("plain"))->mStates, c.states) << "object";
}

// A complete normalrect decides: 4 states, or 3 when the disabledrect has a negative width, and a
// states key of 7 is then ignored. Without it the states key counts, and without that the answer
// is 3. "0.0.10" has three numbers instead of four and so counts as no rectangle, which leaves the
// decision to states="2".
INSTANTIATE_TEST_SUITE_P(
    Cases, StateCountTest,
    ::testing::Values(StatesCase{"negative_disabled_width_means_three",
                                 R"(normalrect="0.0.10.10" disabledrect="0.0.-1.0")", 3},
                      StatesCase{"no_disabled_rectangle_means_four", R"(normalrect="0.0.10.10")", 4},
                      StatesCase{"states_key_ignored_with_rectangles", R"(normalrect="0.0.10.10" states="7")", 4},
                      StatesCase{"without_rectangles_the_states_key_decides", R"(states="5")", 5},
                      StatesCase{"incomplete_rectangle_counts_as_none", R"(normalrect="0.0.10" states="2")", 2},
                      StatesCase{"nothing_given_is_three", "", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, KindsReadTheirOwnKeys)
{
    TUIInfoHolder holder;
    // One document for several kinds. Each object sets a few keys and leaves others out, so both
    // the reading and the defaults can be checked on it.
    LoadText(holder, R"(<l>
        <object name="regen" type="regenerbutton2" time1="8"/>
        <object name="regendefault" type="regenerbutton2"/>
        <object name="tips" type="tutorialwindow" x="5" x1="10" y1="20" x2="30" y2="40" w2="300" h2="40" font="f"
                fs1="12" fs2="14"/>
        <object name="fly" type="flywindow" x1="0.5" time="2" stay="-1"/>
        <object name="flyat" type="flywindow" x="0.25" y="200"/>
        <object name="tip" type="tutorial" text1="a" statestr="seen">
            <arrow x="10" y="0.5" scale="2"/>
            <arrow alphamin="0.2" alphamax="0.8" scalemin="1" cx="3"/>
        </object>
        <object name="picture" type="image" w="20" h="30" vr="0.0.10.10" image="ui/p"/>
        <object name="video" type="regenervideobutton2" fill="ui/fill" topx="0.5" backx="0.5" fillalpha="0.25"/>
    </l>)");
    auto* regen = dynamic_cast<TUIRegenerateButton2Info*>(holder.FindInfo("regen"));
    ASSERT_NE(regen, nullptr);
    // A time1 of 8 sets both times, but without the key they differ, 5 and 30. The second default
    // therefore holds only when time1 is missing.
    EXPECT_FLOAT_EQ(regen->mTime1, 8.0f);
    EXPECT_FLOAT_EQ(regen->mTime2, 8.0f) << "both times come from time1";
    auto* regenDefault = dynamic_cast<TUIRegenerateButton2Info*>(holder.FindInfo("regendefault"));
    EXPECT_FLOAT_EQ(regenDefault->mTime1, 5.0f);
    EXPECT_FLOAT_EQ(regenDefault->mTime2, 30.0f);

    auto* tips = dynamic_cast<TUITutorialWindow*>(holder.FindInfo("tips"));
    ASSERT_NE(tips, nullptr);
    // Both boxes have the size given by w2 and h2; the element has no size keys for the first box.
    EXPECT_EQ(tips->mBox1.w, 300);
    EXPECT_EQ(tips->mBox1.h, 40);
    EXPECT_EQ(tips->mBox2.w, 300);
    EXPECT_EQ(tips->mBox2.x, 30);
    EXPECT_EQ(tips->mFontSize2, 14);
    // The element does say x="5", which this kind ignores; its places come from the numbered keys.
    EXPECT_EQ(tips->mX, 0) << "the base keys are not read";
    // The sounds still have their base defaults although the base keys are passed over.
    EXPECT_EQ(tips->mSoundEnter, "btnmouseenter");

    auto* fly = dynamic_cast<TUIFlyWindow*>(holder.FindInfo("fly"));
    ASSERT_NE(fly, nullptr);
    // -1 marks a resting place that was not given, so a window cannot ask for pixel -1 as its
    // place.
    EXPECT_EQ(fly->mRestX, -1) << "no x: the middle of the screen";
    EXPECT_EQ(fly->mRestY, -1);
    // The numbered keys follow the same rule for shares as x does: 0.5 * 1366 = 683.
    EXPECT_EQ(fly->mX1, 683);
    // A negative stay is kept as it is and not cut to 0.
    EXPECT_FLOAT_EQ(fly->mStay, -1.0f);
    EXPECT_EQ(fly->mFlyInSound, "flywindow");
    auto* flyAt = dynamic_cast<TUIFlyWindow*>(holder.FindInfo("flyat"));
    // 0.25 * 1366 = 341.5, and roundf takes a half away from zero. Cutting off the fraction would
    // give 341.
    EXPECT_EQ(flyAt->mRestX, 342) << "roundf of 341.5";
    EXPECT_EQ(flyAt->mRestY, 200);

    auto* tip = dynamic_cast<TUITutorial*>(holder.FindInfo("tip"));
    ASSERT_NE(tip, nullptr);
    // No key of the element mentions this, so waiting for a click is the default.
    EXPECT_TRUE(tip->mClickToContinue);
    EXPECT_EQ(tip->mStateName, "seen");
    // Each arrow child becomes one entry in document order; the checks below rely on index 0 and 1
    // for that.
    ASSERT_EQ(tip->mArrows.size(), 2u);
    // The arrow's y is a share of the height, 0.5 * 768 = 384, like the y of an object.
    EXPECT_EQ(tip->mArrows[0].mY, 384);
    EXPECT_FLOAT_EQ(tip->mArrows[0].mScaleMin, 2.0f) << "no scale range: both bounds are the scale";
    EXPECT_FLOAT_EQ(tip->mArrows[0].mScaleMax, 2.0f);
    // The first arrow gives no alpha at all, which means fully opaque.
    EXPECT_FLOAT_EQ(tip->mArrows[0].mAlphaMin, 1.0f);
    EXPECT_FLOAT_EQ(tip->mArrows[1].mAlphaMin, 0.2f);
    // The range needs both of its ends. With only scalemin given, the bounds are taken from the
    // scale, which is 1 when the key is missing.
    EXPECT_FLOAT_EQ(tip->mArrows[1].mScaleMin, 1.0f) << "scalemax missing: both become the scale";
    EXPECT_EQ(tip->mArrows[1].mCenterX, 3);
    // Only cx is given. The other coordinate is -1 for not set, and each of the two has its own
    // default.
    EXPECT_EQ(tip->mArrows[1].mCenterY, -1);

    auto* picture = dynamic_cast<TUIMyImage*>(holder.FindInfo("picture"));
    ASSERT_NE(picture, nullptr);
    // The vr rectangle is stored apart from the object's own size, which is 20 by 30 here.
    EXPECT_EQ(picture->mExtraRect.w, 10);
    EXPECT_EQ(picture->mExtraRect.h, 10);
    // The cursor and the alpha of 1 are defaults, as the element names neither.
    EXPECT_EQ(picture->mCursorName, "handspot");
    EXPECT_FLOAT_EQ(picture->mAlpha, 1.0f);

    auto* video = dynamic_cast<TRegenerateVideoButton2Info*>(holder.FindInfo("video"));
    ASSERT_NE(video, nullptr);
    // The kind equals that of a plain button, so the cast above is what tells the two classes
    // apart.
    EXPECT_EQ(video->mKind, 0);
    EXPECT_EQ(video->mFill, "ui/fill");
    // The same text "0.5" is read in two ways: topx is a share of the width and gives 683, while
    // backx is cut to a whole number and gives 0.
    EXPECT_EQ(video->mTopX, 683) << "the size rule";
    EXPECT_EQ(video->mBackX, 0) << "a plain integer: 0.5 reads as 0";
    EXPECT_FLOAT_EQ(video->mFillAlpha, 0.25f);
}
}  // namespace
