// The common attributes of an "object" element: each key, its long and short spellings, the
// defaults and the values derived from other keys.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "SceneTestSupport.h"
#include "app/TLog.h"
#include "scene/TExecuter.h"
#include "scene/THintExecuter.h"

namespace {
// Joins the items with a bar so that one expected string can check a whole list. An empty item
// after the first one still adds its bar, so the case " hum , buzz,,", which expects "hum|buzz",
// also proves that the trailing empty pieces are dropped and the spaces trimmed.
std::string Join(const std::vector<std::string>& list)
{
    std::string text;
    for (const std::string& item : list) text += (text.empty() ? "" : "|") + item;
    return text;
}

// Formats a value as a default stream does: a bool becomes 1 or 0, and a floating-point number
// keeps six significant digits without trailing zeros. That is why an angle of 90 degrees,
// 1.570796 in radians, is expected as "1.5708".
template <typename T> std::string Text(T value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// One row of the table: the attributes to load, how to read the result back, and the text it must
// give. Comparing text lets bools, numbers, strings and lists share one test body.
struct AttributeCase {
    const char* name;
    const char* attributes;  // inside <object ... />
    // Takes the object by non-const reference and may combine several getters, so one row can
    // cover a group of related keys.
    std::function<std::string(TObject&)> read;
    std::string expected;
};

class AttributeTest : public ::testing::TestWithParam<AttributeCase> {};

// Runs once per row, on a freshly loaded object, so no row depends on another.
TEST_P(AttributeTest, ReadsTheKeyIntoItsField)
{
    const AttributeCase& c = GetParam();
    // The last argument is the scene folder. It becomes the prefix of an image name, as in
    // "rooms/hall/lamp", unless udf='0' selects "textures/" instead.
    auto object = LoadObjectXml(std::string("<object ") + c.attributes + " />", nullptr, "rooms/hall/");
    // A fatal check, because the next line dereferences the object.
    ASSERT_TRUE(object) << c.attributes;
    EXPECT_EQ(c.read(*object), c.expected) << c.attributes;
}

// Shared by the rows on click limits. Without a key the limit is 99999999, and a sum such as '2+3'
// is evaluated to 5. Given tools set the limit to their number, so 'key;coin,false;gem,true,x'
// gives 3, but an explicit maxclicks='7' wins over the two tools beside it.
const auto kClicks = [](TObject& o) { return Text(o.GetMaxClicks()); };
// Needing a tool lowers the default number of tool uses from 99999999 to 1. An explicit
// maxclickstool='4' is kept even with a needed tool.
const auto kToolClicks = [](TObject& o) { return Text(o.GetMaxClicksTool()); };
// The short key v takes precedence over visible, and with neither key the object is visible.
const auto kVisible = [](TObject& o) { return Text(o.IsVisible()); };
// Both axes start from scale, and scalex or scaley then replaces its own axis. A scalex of 1
// counts as not given: scale='2' scalex='1' stays "2,2", while scalex='3' gives "3,2".
const auto kScales = [](TObject& o) { return Text(o.GetScaleX()) + "," + Text(o.GetScaleY()); };

// Which spelling wins differs from key to key: a non-empty c beats cursor and cob beats
// checkonlybounds, but freezeclicks beats fc. Some rows check derived values. A centred object at
// x 100, y 50, sized 40 by 20, has its origin at 100 - 20 = 80 and 50 - 10 = 40. A testalpha of
// 100 percent gives 255, and 2000000000 percent would give 5100000000, which does not fit 32 bits,
// so the largest signed value is expected. A cursor or given tools turn blink on with 3 unless
// blink is set.
INSTANTIATE_TEST_SUITE_P(
    Keys, AttributeTest,
    ::testing::Values(
        AttributeCase{"image in the scene folder", "name='lamp'", [](TObject& o) { return o.GetTextureName(); },
                      "rooms/hall/lamp"},
        AttributeCase{"image outside the folder", "name='lamp' udf='0'", [](TObject& o) { return o.GetTextureName(); },
                      "textures/lamp"},
        AttributeCase{"no image", "id='x'", [](TObject& o) { return o.GetTextureName(); }, ""},
        AttributeCase{"id", "id='door'", [](TObject& o) { return o.mName; }, "door"},
        AttributeCase{"links after a click", "room='r' roomxo='x' pocket='p' minigame='m' dialog='d' dialog2='e'",
                      [](TObject& o) {
                          // Each key holds a different letter, so a link stored in the wrong field
                          // changes the order of the joined text.
                          return o.GetRoomLink() + o.GetRoomXoLink() + o.GetPocketLink() + o.GetMiniGameLink() +
                                 o.GetDialogLink() + o.GetDialog2Link();
                      },
                      "rxpmde"},
        AttributeCase{"links after a tool",
                      "roomaftertool='r' roomxoaftertool='x' pocketaftertool='p' minigameaftertool='m' "
                      "dialogaftertool='d' dialogaftertool2='e'",
                      [](TObject& o) {
                          // The same letters as in the row above, but through the separate fields
                          // for links followed after a tool is used.
                          return o.GetRoomAfterTool() + o.GetRoomXoAfterTool() + o.GetPocketAfterTool() +
                                 o.GetMiniGameAfterTool() + o.GetDialogAfterTool() + o.GetDialogAfterTool2();
                      },
                      "rxpmde"},
        AttributeCase{"sound defaults", "id='x'",
                      [](TObject& o) { return o.GetSound() + "|" + o.GetSoundTool() + "|" + o.GetSoundNeedTool(); },
                      "|drop_tool|need_tool"},
        AttributeCase{"sounds", "sound='a' soundtool='b' soundneedtool='c' soundmouseenter='d' soundmouseleave='e'",
                      [](TObject& o) {
                          // Five different letters again show that no sound lands in another
                          // sound's field.
                          return o.GetSound() + o.GetSoundTool() + o.GetSoundNeedTool() + o.GetSoundMouseEnter() +
                                 o.GetSoundMouseLeave();
                      },
                      "abcde"},
        AttributeCase{"activation sounds", "sounda=' hum , buzz,,'",
                      [](TObject& o) { return Join(o.GetActivateSounds()); }, "hum|buzz"},
        AttributeCase{"effector and params", "effector='fx' param1='p' param2='q'",
                      [](TObject& o) { return o.GetEffectorName() + o.GetParam1() + o.GetParam2(); }, "fxpq"},
        AttributeCase{"parent hint kept", "id='x'", [](TObject& o) { return Text(o.AsksParentForHint()); }, "1"},
        AttributeCase{"parent hint off", "phint='0'", [](TObject& o) { return Text(o.AsksParentForHint()); }, "0"},
        AttributeCase{"clicks on by default", "id='x'", [](TObject& o) { return Text(o.IsOnClick()); }, "1"},
        AttributeCase{"clicks off", "onclick='false'", [](TObject& o) { return Text(o.IsOnClick()); }, "0"},
        AttributeCase{"starts active", "active='true'", [](TObject& o) { return Text(o.IsActivated()); }, "1"},
        AttributeCase{"hint mode show", "hint_mod='show_hint'", [](TObject& o) { return Text(o.GetHintMode()); }, "2"},
        AttributeCase{"hint mode none", "hint_mod='no_hint'", [](TObject& o) { return Text(o.GetHintMode()); }, "1"},
        AttributeCase{"hint mode other text", "hint_mod='loud'", [](TObject& o) { return Text(o.GetHintMode()); }, "0"},
        AttributeCase{"moveable", "moveable='1'", [](TObject& o) { return Text(o.IsMoveable()); }, "1"},
        AttributeCase{"tool lists", "tooltoopenpocket='a,b' tooltoopenminigame='c' tool='key, coin'",
                      [](TObject& o) {
                          // The slash marks where one list ends and the next begins, so an item
                          // that moved to a neighbouring list would show. The space in 'key, coin'
                          // must be trimmed.
                          return Join(o.GetToolToOpenPocket()) + "/" + Join(o.GetToolToOpenMiniGame()) + "/" +
                                 Join(o.GetNeededTools());
                      },
                      "a|b/c/key|coin"},
        AttributeCase{"short cursor wins", "c='arrow' cursor='hand'", [](TObject& o) { return o.GetCursor(); },
                      "arrow"},
        AttributeCase{"long cursor when short is empty", "c='' cursor='hand'",
                      [](TObject& o) { return o.GetCursor(); }, "hand"},
        AttributeCase{"hide after take tool kept", "id='x'", [](TObject& o) { return Text(o.HidesAfterTakeTool()); },
                      "1"},
        AttributeCase{"hint texts", "hint='h1,h2' hintlocked='l' hinttool='t'",
                      [](TObject& o) {
                          // The three hint keys fill three separate lists, and only the first one
                          // here has more than one item.
                          return Join(o.GetHints()) + "/" + Join(o.GetHintsLocked()) + "/" + Join(o.GetHintsTool());
                      },
                      "h1|h2/l/t"},
        AttributeCase{"draw type", "drawtype='4'", [](TObject& o) { return Text(o.GetDrawType()); }, "4"},
        AttributeCase{"unlimited clicks", "id='x'", kClicks, "99999999"},
        AttributeCase{"max clicks", "maxclicks='3'", kClicks, "3"},
        AttributeCase{"max clicks as a sum", "maxclicks='2+3'", kClicks, "5"},
        AttributeCase{"freeze clicks long", "freezeclicks='4' fc='7'", [](TObject& o) { return Text(o.GetFreezeClicks()); },
                      "4"},
        AttributeCase{"freeze clicks short", "fc='7'", [](TObject& o) { return Text(o.GetFreezeClicks()); }, "7"},
        AttributeCase{"freeze tool clicks default", "id='x'",
                      [](TObject& o) { return Text(o.GetFreezeToolClicks()); }, "1"},
        AttributeCase{"freeze tool clicks short", "ftc='3'",
                      [](TObject& o) { return Text(o.GetFreezeToolClicks()); }, "3"},
        AttributeCase{"delay click", "delayclick='0.5'", [](TObject& o) { return Text(o.GetDelayClick()); }, "0.5"},
        AttributeCase{"bounds only long", "checkonlybounds='1'", [](TObject& o) { return Text(o.ChecksOnlyBounds()); },
                      "1"},
        AttributeCase{"bounds only short wins", "cob='0' checkonlybounds='1'",
                      [](TObject& o) { return Text(o.ChecksOnlyBounds()); }, "0"},
        AttributeCase{"colour copy", "cachergb='true'", [](TObject& o) { return Text(o.CachesRgb()); }, "1"},
        AttributeCase{"a needed tool allows one tool use", "tool='key'", kToolClicks, "1"},
        AttributeCase{"given tool uses stay", "tool='key' maxclickstool='4'", kToolClicks, "4"},
        AttributeCase{"no tool: unlimited tool uses", "id='x'", kToolClicks, "99999999"},
        AttributeCase{"alpha threshold default", "id='x'", [](TObject& o) { return Text(o.GetAlphaThreshold()); }, "63"},
        AttributeCase{"alpha test off", "testalpha='0'", [](TObject& o) { return Text(o.GetAlphaThreshold()); }, "0"},
        AttributeCase{"full alpha", "testalpha='100'", [](TObject& o) { return Text(o.GetAlphaThreshold()); }, "255"},
        AttributeCase{"huge alpha percent", "testalpha='2000000000'",
                      [](TObject& o) { return Text(o.GetAlphaThreshold()); }, "2147483647"},
        AttributeCase{"visible long only", "visible='0'", kVisible, "0"},
        AttributeCase{"visible short wins", "v='1' visible='0'", kVisible, "1"},
        AttributeCase{"visible by default", "id='x'", kVisible, "1"},
        AttributeCase{"dummy long", "dummy='1'", [](TObject& o) { return Text(o.IsDummy()); }, "1"},
        AttributeCase{"hide on click", "hideonclick='1'", [](TObject& o) { return Text(o.HidesOnClick()); }, "1"},
        AttributeCase{"hold tool", "holdtoolafteruse='2'", [](TObject& o) { return Text(o.GetHoldToolAfterUse()); },
                      "2"},
        AttributeCase{"locked short", "l='1'", [](TObject& o) { return Text(o.IsLocked()); }, "1"},
        AttributeCase{"locked long", "locked='true' l='0'", [](TObject& o) { return Text(o.IsLocked()); }, "1"},
        AttributeCase{"visible after temp tool", "setvisibleaftertemptool='0'",
                      [](TObject& o) { return Text(o.SetsVisibleAfterTempTool()); }, "0"},
        AttributeCase{"alpha short", "a='0.25' alpha='0.5'", [](TObject& o) { return Text(o.mAlpha); }, "0.25"},
        AttributeCase{"alpha long", "alpha='0.5'", [](TObject& o) { return Text(o.mAlpha); }, "0.5"},
        AttributeCase{"alpha kept", "id='x'", [](TObject& o) { return Text(o.mAlpha); }, "1"},
        AttributeCase{"angle in radians", "angle='90'", [](TObject& o) { return Text(o.GetAngle()); }, "1.5708"},
        AttributeCase{"scale both", "scale='2'", kScales, "2,2"},
        AttributeCase{"scale x of 1 keeps scale", "scale='2' scalex='1'", kScales, "2,2"},
        AttributeCase{"scale x replaces", "scale='2' scalex='3'", kScales, "3,2"},
        AttributeCase{"scale y replaces", "scaley='0.5'", kScales, "1,0.5"},
        AttributeCase{"hint point", "hpx='5' hpy='-6'",
                      [](TObject& o) { return Text(o.GetHintPointX()) + "," + Text(o.GetHintPointY()); }, "5,-6"},
        AttributeCase{"blend additive", "blendmode='additive'", [](TObject& o) { return Text(o.GetBlendMode()); }, "2"},
        AttributeCase{"blend multiplicative", "blendmode='multiplicative'",
                      [](TObject& o) { return Text(o.GetBlendMode()); }, "3"},
        AttributeCase{"blend other", "blendmode='screen'", [](TObject& o) { return Text(o.GetBlendMode()); }, "1"},
        AttributeCase{"blink given", "blink='1.5' c='hand'", [](TObject& o) { return Text(o.GetBlink()); }, "1.5"},
        AttributeCase{"blink from a cursor", "c='hand'", [](TObject& o) { return Text(o.GetBlink()); }, "3"},
        AttributeCase{"blink from given tools", "tools='key'", [](TObject& o) { return Text(o.GetBlink()); }, "3"},
        AttributeCase{"no blink", "id='x'", [](TObject& o) { return Text(o.GetBlink()); }, "0"},
        AttributeCase{"sparkle offsets", "bx='3' by='4'",
                      [](TObject& o) { return Text(o.GetSparkleOffsetX()) + "," + Text(o.GetSparkleOffsetY()); },
                      "3,4"},
        AttributeCase{"placement", "x='10.5' y='20' w='30' h='40'",
                      [](TObject& o) {
                          // The fraction in x='10.5' must survive, so positions are not rounded to
                          // whole pixels when they are read.
                          return Text(o.mX) + "," + Text(o.mY) + "," + Text(o.mWidth) + "," + Text(o.mHeight);
                      },
                      "10.5,20,30,40"},
        AttributeCase{"origin of a centred object", "x='100' y='50' w='40' h='20' drawtype='1'",
                      [](TObject& o) { return Text(o.GetOriginX()) + "," + Text(o.GetOriginY()); }, "80,40"},
        AttributeCase{"tag", "tag='2.5'", [](TObject& o) { return Text(o.mTag); }, "2.5"},
        AttributeCase{"given tools set max clicks", "tools='key;coin,false;gem,true,x'", kClicks, "3"},
        AttributeCase{"given tools keep max clicks", "tools='key;coin' maxclicks='7'", kClicks, "7"},
        AttributeCase{"tool power", "toolpower='0.5'", [](TObject& o) { return Text(o.GetToolPower()); }, "0.5"},
        AttributeCase{"no tool power", "id='x'", [](TObject& o) { return Text(o.GetToolPower()); }, "-1"},
        AttributeCase{"texture offset", "tcx='4' tcy='5'",
                      [](TObject& o) { return Text(o.mTcx) + "," + Text(o.mTcy); }, "4,5"},
        AttributeCase{"sub objects ignored", "ignoresubobjects='1'",
                      [](TObject& o) { return Text(o.IgnoresSubObjects()); }, "1"},
        AttributeCase{"owner offset skipped", "skipowneroffset='1'",
                      [](TObject& o) { return Text(o.SkipsOwnerOffset()); }, "1"},
        AttributeCase{"clip rectangle", "cliprect='1.2.30.40'",
                      [](TObject& o) {
                          // The reference points into the object, which the test body keeps alive
                          // until after the comparison.
                          const Rect_t& r = o.GetClipRect();
                          // In cliprect a dot separates the four numbers, so a value there cannot
                          // carry a fraction. The order is x, y, width, height.
                          return Text(r.x) + "," + Text(r.y) + "," + Text(r.w) + "," + Text(r.h);
                      },
                      "1,2,30,40"},
        AttributeCase{"late flags", "canrunxoeffect='1' drawchildsfirst='1' drawz='3' allowclickwithtool='1'",
                      [](TObject& o) {
                          // The values are joined without separators, which stays readable because
                          // each is a single digit. In "1131" the 3 is drawz and the other three
                          // are flags.
                          return Text(o.CanRunXoEffect()) + Text(o.DrawsChildrenFirst()) + Text(o.GetDrawZ()) +
                                 Text(o.AllowsClickWithTool());
                      },
                      "1131"},
        AttributeCase{"wrong xo click kept", "id='x'", [](TObject& o) { return Text(o.CanBeWrongClickXo()); }, "1"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique within the suite. "no tool: unlimited tool uses" becomes
        // "no_tool__unlimited_tool_uses", so two rows must differ in more than their punctuation.
        std::string name = info.param.name;
        // The cast matters because isalnum is undefined for a negative char value.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A semicolon ends an entry of tools and commas split it into name, mode and parameter. Empty
// entries are dropped and items after the third are ignored, so 'ring,maybe,a,b' keeps only "a" as
// its parameter.
TEST(ObjectAttributes, GivenToolsKeepTheirOrderModesAndParams)
{
    auto object = LoadObjectXml("<object tools='key;coin,false;gem,true,x;;ring,maybe,a,b' "
                                "toolsae='a,true;b,false;c;d,true,e' />");
    ASSERT_TRUE(object);
    const auto& entries = object->GetToolEntries();
    // Fatal, since the loop below indexes arrays of exactly four elements.
    ASSERT_EQ(entries.size(), 4u);
    const char* names[] = {"key", "coin", "gem", "ring"};
    // A missing mode or 'true' gives 0, 'false' gives 1, and other text such as 'maybe' gives 2.
    const int modes[] = {0, 1, 0, 2};
    const char* params[] = {"", "", "x", "a"};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].mName, names[i]) << i;
        EXPECT_EQ(entries[i].mMode, modes[i]) << i;
        EXPECT_EQ(entries[i].mParam, params[i]) << i;
        // Each entry points back to the object that gives the tool, which must therefore outlive
        // any use of the pointer.
        EXPECT_EQ(entries[i].mOwner, object.get()) << i;
        EXPECT_FALSE(entries[i].mUsed) << i;
    }
    // In toolsae, 'c' has one item and 'd,true,e' has three, so both are skipped and only a and b
    // remain.
    const auto& ae = object->GetToolEntriesAe();
    ASSERT_EQ(ae.size(), 2u) << "only entries of exactly two items";
    EXPECT_EQ(ae[0].mName, "a");
    // The numbers run the other way from tools: here 'true' gives 1 and 'false' gives 0.
    EXPECT_EQ(ae[0].mMode, 1);
    EXPECT_EQ(ae[1].mMode, 0);
    // Unlike the entries from tools, these carry no owner, so code that handles both lists must
    // allow for null.
    EXPECT_EQ(ae[0].mOwner, nullptr);
}

// Each child element makes one entry, in document order. The second one has no tool and an empty
// hints value, yet it still counts and yields an empty tool name and an empty list.
TEST(ObjectAttributes, WrongToolHintsComeFromChildElements)
{
    auto object = LoadObjectXml("<object><wrongtoolhint tool='key' hints='a, b'/><wrongtoolhint hints=''/></object>");
    ASSERT_TRUE(object);
    const auto& hints = object->GetWrongToolHints();
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0].mTool, "key");
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the comma
    // inside the braces.
    EXPECT_EQ(hints[0].mHints, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(hints[1].mTool, "");
    EXPECT_TRUE(hints[1].mHints.empty());
}

// One sprite sheet setup with the frames it must produce, in order. An empty list means the sheet
// must not be cut at all.
struct FrameCase {
    const char* name;
    const char* attributes;
    // Frames are stored as edges, not as a position and a size: a frame in the second row of a
    // sheet with 20-pixel rows has top 20 and bottom 40.
    std::vector<FrameRect_t> frames;
    // 1 stands for 'loop', 2 for 'noloop', and 0 is the value left when no mode was read.
    int32_t mode;
};

// A separate fixture is needed because a parameterized fixture has a single parameter type.
class FrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTest, CutsTheSheetIntoFrames)
{
    const FrameCase& c = GetParam();
    auto object = LoadObjectXml(std::string("<object ") + c.attributes + " />");
    ASSERT_TRUE(object);
    const auto& frames = object->GetFrameRects();
    // The sizes must match before the loop indexes both lists with the same counter.
    ASSERT_EQ(frames.size(), c.frames.size()) << c.attributes;
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].mLeft, c.frames[i].mLeft) << i;
        EXPECT_EQ(frames[i].mTop, c.frames[i].mTop) << i;
        EXPECT_EQ(frames[i].mRight, c.frames[i].mRight) << i;
        EXPECT_EQ(frames[i].mBottom, c.frames[i].mBottom) << i;
    }
    // Checked for the empty cases too, because it shows whether reading stopped before animmode or
    // only the cutting was refused.
    EXPECT_EQ(object->GetAnimMode(), c.mode);
}

// With texw 25 and a frame width of 10, 25 / 10 = 2 whole frames fit in a row, so the third starts
// the next row at top 20. A missing or incomplete texrects leaves the mode at 0 even with
// animmode='loop', while a complete one with zero width yields no frames but still sets mode 1. A
// sheet of width 5 fits 5 / 10 = 0 frames, which must not be used as a divisor. For -30 and -10
// the quotient is a plausible 3, so the sign itself has to be checked.
INSTANTIATE_TEST_SUITE_P(
    Sheets, FrameTest,
    ::testing::Values(FrameCase{"two per row",
                                "texrects='0.0.10.20' frames='3' texw='25' animmode='loop'",
                                {{0, 0, 10, 20}, {10, 0, 20, 20}, {0, 20, 10, 40}},
                                1},
                      FrameCase{"no frames key", "texrects='0.0.10.20' animmode='noloop'", {}, 2},
                      FrameCase{"without texrects nothing is read", "frames='3' texw='30' animmode='loop'", {}, 0},
                      FrameCase{"three numbers only", "texrects='0.0.10' frames='3' texw='30' animmode='loop'", {}, 0},
                      FrameCase{"zero frame width", "texrects='0.0.0.20' frames='3' texw='30' animmode='loop'", {}, 1},
                      FrameCase{"zero frame height", "texrects='0.0.10.0' frames='3' texw='30'", {}, 0},
                      FrameCase{"sheet narrower than a frame", "texrects='0.0.10.10' frames='3' texw='5'", {}, 0},
                      FrameCase{"negative frame width", "texrects='0.0.-10.10' frames='2' texw='-30'", {}, 0},
                      FrameCase{"absurd frame count", "texrects='0.0.1.1' frames='2000000000' texw='10'", {}, 0}),
    [](const auto& info) {
        // Names need to be unique only within this suite, so they may repeat names from the
        // attribute table.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(ObjectAttributes, FramesReadTheirStartAndDelay)
{
    auto object = LoadObjectXml("<object texrects='0.0.8.8' frames='4' texw='16' startframe='2' framedelay='0.25' />");
    ASSERT_TRUE(object);
    // Four frames were cut, so a start of 2 is a valid zero-based index.
    EXPECT_EQ(object->GetFrame(), 2);
    EXPECT_FLOAT_EQ(object->GetFrameDelay(), 0.25f);
}

// Executers are shared instances found by name: an object that gives tools gets one by default.
class ExecuterChoiceTest : public ::testing::Test {
protected:
    // Fills the shared table before each test body, so that the names used there can be resolved.
    void SetUp() override
    {
        // Plain base instances are enough, because the test compares addresses and does not run
        // them.
        for (const char* name : {"tool", "toolaftertool", "xo"}) gExecuters[name] = std::make_unique<TExecuter>();
        gExecuters["hint"] = std::make_unique<THintExecuter>();
    }
    // The objects of the test are destroyed at the end of each loop turn, so none of them is left
    // holding a pointer when the executers go away.
    void TearDown() override { DestroyExecuters(); }
};

TEST_F(ExecuterChoiceTest, GivingToolsChoosesTheGiveToolExecuter)
{
    // Giving tools chooses "tool", or "toolaftertool" if the object also needs one. An explicit
    // exe overrides that default, and an unknown name leaves the object without an executer
    // instead of failing the load.
    struct Case {
        const char* attributes;
        const char* executer;  // null: none
    } cases[] = {
        {"tools='key'", "tool"},        {"tools='key' tool='coin'", "toolaftertool"},
        {"tools='key' exe='xo'", "xo"}, {"exe='xo'", "xo"},
        {"id='plain'", nullptr},        {"exe='nosuch'", nullptr},
    };
    for (const Case& c : cases) {
        auto object = LoadObjectXml(std::string("<object ") + c.attributes + " />");
        ASSERT_TRUE(object);
        // The null test comes first so that a null name is not used as a key. The names that are
        // looked up here were all registered in SetUp.
        TExecuter* wanted = c.executer ? gExecuters[c.executer].get() : nullptr;
        EXPECT_EQ(object->GetExecuter(), wanted) << c.attributes;
        // The hint executer does not depend on the attributes, so it is expected even where the
        // object has no other executer.
        EXPECT_EQ(object->GetHintExecuter(), gExecuters["hint"].get()) << c.attributes;
    }
}

// Loads twice into the same object. Values that the second element does not mention must return to
// their defaults instead of surviving from the first load.
TEST(ObjectAttributes, ReloadingStartsFromTheDefaultsAgain)
{
    // Each key moves one of the fields checked below away from its default: tool='key' lowers the
    // tool uses to 1, and the 8-pixel sheet holds two 4-pixel frames.
    auto object = LoadObjectXml("<object maxclicks='3' tool='key' v='0' tools='a;b' texrects='0.0.4.4' frames='2' "
                                "texw='8'><object id='child'/></object>");
    ASSERT_TRUE(object);
    // Proves that a child existed, since otherwise the later check for an empty list would show
    // nothing.
    ASSERT_EQ(object->GetChildren().size(), 1u);
    // The document owns its elements, so it has to stay alive while Load reads from the root
    // element.
    TiXmlDocument document;
    document.Parse("<object id='again' />");
    object->Load(document.RootElement(), "");
    EXPECT_TRUE(object->GetChildren().empty()) << "loading clears the children";
    EXPECT_EQ(object->GetMaxClicks(), TObject::kUnlimited);
    EXPECT_EQ(object->GetMaxClicksTool(), TObject::kUnlimited);
    EXPECT_TRUE(object->IsVisible());
    EXPECT_TRUE(object->GetToolEntries().empty());
    EXPECT_TRUE(object->GetFrameRects().empty());
}
}  // namespace
