// The text object, the switching information object and the finder mover: the label its layout
// styles and places, set anew and read back as pixels; the switch object's two pictures, drawn and
// hit by the one its flag picks, saved and read back; the counter text that rides along a path.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "FrameTestSupport.h"
#include "GfxTest.h"
#include "SceneTestSupport.h"
#include "app/TTermins.h"
#include "app/XmlHelpers.h"
#include "gfx/font/ImageFont.h"
#include "gfx/font/TFontRegistry.h"
#include "scene/objects/TFinderMoverObject.h"
#include "scene/objects/TTextInfoSwitchImageObject.h"
#include "scene/objects/TTextObject.h"
#include "ui/TSimpleTextImage.h"

namespace {
// Expected colours are compared without their alpha byte, so red reads back as 0xFF0000; kRed and
// kGreen carry full alpha because they are written into picture files.
constexpr uint32_t kBackground = 0x000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

// Cuts each wide character down to one char, which is right only for plain ASCII such as the "AB"
// and "2/5" used here.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// A label styled red, left-aligned in font "test", at (100, 50) in a 200 x 30 box; its key is "A".
const std::string kLabelLayout =
    "<style name='label' type='text' font='test' color='255.0.0.255' flags='2'/>"
    "<object name='text' type='imagetext' style='label' x='100' y='50' w='200' h='30' text='A'/>";

// Gives each test a freshly loaded one-layer font and two pictures on disk, plus a recording scene
// the loaded trees are attached to.
class TextKindsTest : public GfxTest {
protected:
    // The font registry and TTermins are reached through static calls, so whatever an earlier test
    // left in them is dropped before this test's font is loaded.
    void SetUp() override
    {
        GfxTest::SetUp();
        TFontRegistry::Destroy();
        TTermins::Release();
        // Glyphs 'A' and 'B': 8 x 16 solid blocks advancing 10, the baseline at their bottom.
        SaveSolidPng("fonts/glyphs.png", 16, 16, 0xFFFFFFFF);
        // The image name 'glyphs' is found beside the description, in fonts/. Blocks 8 wide that
        // advance by 10 leave a gap of 2, so glyph n of a text starts 10 * n to the right of its
        // first.
        WriteAssetFile("fonts/test.txt", "CreateLayer Main;\n"
                                         "LayerSetImage Main 'glyphs';\n"
                                         "LayerSetAscent Main 16;\n"
                                         "LayerSetImageMap Main ('A' 'B') ((0 0 8 16) (8 0 8 16));\n"
                                         "LayerSetCharWidths Main ('A' 'B') (10 10);\n");
        // The id, not the file name, is what the layouts give as font='test'.
        WriteAssetFile("fonts.xml", R"(<fonts><font name="fonts/test.txt" id="test"/></fonts>)");
        TFontRegistry::Instance()->Load(LoadXmlFile("fonts.xml"));
        // The document is let go only once the registry has read it.
        FreeXmlFile();
        // Picture 0 is solid red; picture 1 is green on its left half and clear on its right.
        SaveSolidPng("pics/zero.png", 20, 20, kRed);
        // The clear half lets a test tell a hit on an opaque pixel from a hit on the picture's
        // box.
        SavePng("pics/one.png", 20, 20, [](int x, int) { return x < 10 ? kGreen : 0x00000000u; });
    }
    // Undoes SetUp in reverse: the font and then the glyph pool go before the base class takes
    // down what it set up.
    void TearDown() override
    {
        TFontRegistry::Destroy();
        ReleaseFontGlyphPool();
        TTermins::Release();
        GfxTest::TearDown();
    }
    // The result points at mScene, which as a fixture member outlives the objects a test body
    // holds. The folder is put in front of the picture names, so it has to end in a slash.
    template <class T> std::unique_ptr<T> Make(const std::string& xml, const std::string& folder = "")
    {
        return LoadTree<T>(xml, &mScene, folder);
    }
    // Draws the object over kBackground, reads the one pixel and masks off its alpha. This method
    // hides the base class's DrawnAt, so the call inside has to be qualified.
    uint32_t DrawnAt(TObject& object, int x, int y)
    {
        const auto draw = [&object] { object.Draw(1.0f); };
        return THeadlessTest::DrawnAt(kBackground, draw, x, y) & 0xFFFFFF;
    }

    TRecordingScene mScene;
};

// ---- The text object.

TEST_F(TextKindsTest, LabelStandsWhereItsLayoutPutsItAndTheObjectWithIt)
{
    // The object's own place, 7 and 9, differs from the layout's 100 and 50, so the checks show
    // which of the two wins.
    auto label = Make<TTextObject>("<object type='text_obj' id='label' x='7' y='9'>" + kLabelLayout + "</object>");
    ASSERT_NE(label->GetText(), nullptr);
    EXPECT_EQ(label->GetText()->GetX(), 100);
    EXPECT_EQ(label->GetText()->GetY(), 50);
    EXPECT_FLOAT_EQ(label->mX, 100.0f) << "the layout's place, not the object's own x";
    EXPECT_FLOAT_EQ(label->mY, 50.0f);
    EXPECT_EQ(Narrow(label->GetText()->mText), "A");
}

TEST_F(TextKindsTest, LabelWithoutATextEntryKeepsTheDefaultsAndTheirPlace)
{
    // The child is called 'other' and not 'text', so nothing of it is taken: font, text and place
    // keep their defaults, and the object's own x and y give way to 0 as well.
    auto label = Make<TTextObject>("<object type='text_obj' id='label' x='7' y='9'>"
                                   "<object name='other' type='imagetext' x='100' y='50' font='test' text='A'/>"
                                   "</object>");
    ASSERT_NE(label->GetText(), nullptr);
    EXPECT_EQ(label->GetText()->mFont, nullptr);
    EXPECT_TRUE(label->GetText()->mText.empty());
    EXPECT_FLOAT_EQ(label->mX, 0.0f);
    EXPECT_FLOAT_EQ(label->mY, 0.0f);
    // A text set while there is no font must be harmless to draw.
    label->SetText("AB");
    EXPECT_EQ(DrawnAt(*label, 5, 10), kBackground) << "no font, nothing drawn";
}

TEST_F(TextKindsTest, MovingTheObjectCutsTheLabelsPlaceTowardZero)
{
    auto label = Make<TTextObject>("<object type='text_obj' id='label'>" + kLabelLayout + "</object>");
    // -3.2 becomes -3, where rounding down would give -4.
    label->SetPosition(10.7f, -3.2f);
    EXPECT_EQ(label->GetText()->GetX(), 10);
    EXPECT_EQ(label->GetText()->GetY(), -3);
    // -3.7 becomes -3 and 2.9 becomes 2, where rounding to the nearest would give -4 and 3.
    label->SetPosition(-3.7f, 2.9f);
    EXPECT_EQ(label->GetText()->GetX(), -3);
    EXPECT_EQ(label->GetText()->GetY(), 2);
    // The object keeps its fractions and only the label's place is cut: -3.7 + 20 = 16.3 gives 16.
    // Adding to the label's already cut -3 would give 17.
    label->MoveBy(20.0f, 5.0f);
    EXPECT_EQ(label->GetText()->GetX(), 16) << "a shifted subtree takes its label along";
    EXPECT_EQ(label->GetText()->GetY(), 7);
}

TEST_F(TextKindsTest, AnchoredLabelStaysPutWhenTheObjectIsMovedToWhereItStands)
{
    // Centred on x 200: the box's corner is at 100, and so is the object.
    auto label = Make<TTextObject>("<object type='text_obj' id='label'><object name='text' type='imagetext' "
                                   "x='200' y='50' w='200' h='30' halign='0' font='test' text='A'/></object>");
    ASSERT_FLOAT_EQ(label->mX, 100.0f);
    // The corner was worked out once, at loading: 200 - 200 / 2 = 100. If a move applied the
    // centring again, the label would slip to 100 - 100 = 0.
    label->SetPosition(label->mX, label->mY);
    EXPECT_EQ(label->GetText()->GetX(), 100);
}

TEST_F(TextKindsTest, NewTextShowsAtTheNextDrawInTheLayoutsStyle)
{
    auto label = Make<TTextObject>("<object type='text_obj' id='label'>" + kLabelLayout + "</object>");
    // Left-aligned from x 100; baseline 50 + (16 + 30) / 2 - 1 = 72, so glyph tops at 56.
    EXPECT_EQ(DrawnAt(*label, 103, 60), 0xFF0000u) << "the key's own text, one glyph";
    // The fourth glyph would start at 100 + 3 * 10 = 130, so x 133 stays blank until the text has
    // four letters.
    EXPECT_EQ(DrawnAt(*label, 133, 60), kBackground);
    label->SetText("ABAB");
    EXPECT_EQ(DrawnAt(*label, 133, 60), 0xFF0000u) << "the fourth glyph, red as the style says";
    // One row above the glyph tops, which shows that the new text keeps the old baseline.
    EXPECT_EQ(DrawnAt(*label, 103, 55), kBackground);
    EXPECT_EQ(label->GetText()->mTextKey, "A") << "the key is kept, not read again";
    EXPECT_EQ(Narrow(label->GetText()->mText), "ABAB");
    label->SetVisible(false);
    EXPECT_EQ(DrawnAt(*label, 103, 60), kBackground) << "a hidden label draws nothing";
}

// ---- The switching information object.

std::string SwitchXml(const std::string& switcher, const std::string& attributes = "")
{
    // The id 'box' matters: the tests for missing pictures search the log for "textinfoswitch
    // box".
    return "<object type='textinfoswitch' id='box' text='a note' " + attributes + ">" + switcher + "</object>";
}

// The order makes 'zero' picture 0 and 'one' picture 1. Both are 20 x 20 and lie apart, x 10 to 29
// and x 50 to 69, so a lit pixel tells which of them was drawn.
const std::string kTwoPictures = "<image filename='zero' x='10' y='10'/><image filename='one' x='50' y='10'/>";

TEST_F(TextKindsTest, SwitchWithItsFlagSetDrawsAndIsHitByPictureOneOnly)
{
    auto box = Make<TTextInfoSwitchImageObject>(
        SwitchXml("<image_switcher flag='1'>" + kTwoPictures + "</image_switcher>"), "pics/");
    // The textures come in here, ahead of the drawing and of the hit tests that depend on single
    // pixels.
    box->LoadResources();
    EXPECT_EQ(box->GetText(), "a note");
    EXPECT_EQ(DrawnAt(*box, 55, 15), 0x00FF00u);
    EXPECT_EQ(DrawnAt(*box, 15, 15), kBackground) << "picture 0 is not drawn";
    EXPECT_TRUE(box->HitTest(55, 15));
    // x 65 is column 65 - 50 = 15 of picture 1, beyond its 10 green columns.
    EXPECT_FALSE(box->HitTest(65, 15)) << "the clear half of picture 1";
    EXPECT_FALSE(box->HitTest(15, 15)) << "where only picture 0 is opaque";

    // A record saved with the flag clear brings picture 0 back.
    auto saved =
        Make<TTextInfoSwitchImageObject>(SwitchXml("<image_switcher>" + kTwoPictures + "</image_switcher>"), "pics/");
    TBufferBin in = RecordStream(SaveRecord(*saved));
    // Only the flag changes; the textures loaded earlier stay, so picture 0 can be drawn without
    // loading again.
    ASSERT_TRUE(box->LoadState(in));
    EXPECT_FALSE(box->GetSwitcher().GetFlag());
    EXPECT_EQ(DrawnAt(*box, 15, 15), 0xFF0000u);
    EXPECT_EQ(DrawnAt(*box, 55, 15), kBackground);
    EXPECT_TRUE(box->HitTest(15, 15));
    EXPECT_FALSE(box->HitTest(55, 15));
}

TEST_F(TextKindsTest, SwitchRecordKeepsFlagAndEnabledAndARecordCutShortChangesNothing)
{
    const std::string xml = SwitchXml("<image_switcher>" + kTwoPictures + "</image_switcher>");
    auto box = Make<TTextInfoSwitchImageObject>(xml, "pics/");
    // Flag and enabled state are both moved off what the layout gives, so a twin that still shows
    // the layout's values has plainly taken nothing from the record.
    box->GetSwitcher().Toggle();
    box->GetSwitcher().SetEnabled(false);
    const std::vector<uint8_t> record = SaveRecord(*box);

    auto twin = Make<TTextInfoSwitchImageObject>(xml, "pics/");
    twin->LoadResources();
    // With just the last byte gone, a reader that stored values as it went would already have
    // changed the twin; the record has to be read whole before anything is applied.
    TBufferBin cut = RecordStream(record, record.size() - 1);
    EXPECT_FALSE(twin->LoadState(cut));
    EXPECT_FALSE(twin->GetSwitcher().GetFlag());
    EXPECT_TRUE(twin->GetSwitcher().IsEnabled());

    TBufferBin whole = RecordStream(record);
    ASSERT_TRUE(twin->LoadState(whole));
    EXPECT_TRUE(twin->GetSwitcher().GetFlag());
    EXPECT_FALSE(twin->GetSwitcher().IsEnabled());
    EXPECT_EQ(DrawnAt(*twin, 55, 15), kBackground) << "a switcher turned off draws nothing";
    // The centre stays picture 0's although the flag now picks picture 1, whose centre would be at
    // x 50 + 20 / 2 = 60.
    EXPECT_EQ(twin->GetSwitcher().GetCentre().x, 20) << "picture 0's centre: 10 + 20 / 2";
    EXPECT_EQ(twin->GetSwitcher().GetCentre().y, 20);
}

// One layout and the texture name expected for its preview; the folder is the one handed to the
// loader.
struct PreviewCase {
    const char* name;
    std::string folder;
    std::string attributes;
    std::string texture;
};

// googletest calls this to show the parameter, so a failure prints the case's name.
void PrintTo(const PreviewCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the font and picture fixture with a parameter, so each case runs with its own fresh SetUp.
class SwitchPreviewTest : public TextKindsTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(SwitchPreviewTest, PreviewNameTakesTheFolderOrTheTexturesFolder)
{
    const PreviewCase& c = GetParam();
    auto box = Make<TTextInfoSwitchImageObject>(
        SwitchXml("<image_switcher>" + kTwoPictures + "</image_switcher>", c.attributes), c.folder);
    EXPECT_EQ(box->GetPreview().mTextureName, c.texture);
    // Only the preview falls back to "textures/". With no folder the preview is "textures/note",
    // while picture 0 is plain "zero".
    EXPECT_EQ(box->GetSwitcher().GetPicture(0).mTextureName, c.folder + "zero") << "pictures take the folder as is";
}

// Without a preview attribute the name is the bare folder "textures/", not an empty string. The
// last argument names each test after its case, so those names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SwitchPreviewTest,
                         ::testing::Values(PreviewCase{"no_folder", "", "preview='note'", "textures/note"},
                                           PreviewCase{"folder", "rooms/hall/", "preview='note'", "rooms/hall/note"},
                                           PreviewCase{"no_preview", "", "", "textures/"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextKindsTest, PreviewIsPlacedButNotDrawn)
{
    // The preview's file does exist and its texture loads, so the blank pixel at (205, 105),
    // inside the 10 x 10 picture at (200, 100), means it is not drawn rather than not found.
    SaveSolidPng("pics/note.png", 10, 10, kGreen);
    auto box = Make<TTextInfoSwitchImageObject>(SwitchXml("<image_switcher>" + kTwoPictures + "</image_switcher>",
                                                          "preview='note' previewx='200' previewy='100'"),
                                                "pics/");
    box->LoadResources();
    EXPECT_FLOAT_EQ(box->GetPreview().GetX(), 200.0f);
    EXPECT_FLOAT_EQ(box->GetPreview().GetY(), 100.0f);
    EXPECT_TRUE(box->GetPreview().GetTexture());
    EXPECT_EQ(DrawnAt(*box, 205, 105), kBackground);
}

// A switch object without the children it needs still loads: what is missing is never drawn nor hit.
struct MissingCase {
    const char* name;
    // Goes between the object's tags as it stands; empty leaves the object with no child at all.
    std::string switcher;
    bool drawsPictureZero;  // at (15, 15), with the flag clear
};

void PrintTo(const MissingCase& c, std::ostream* os)
{
    *os << c.name;
}

class SwitchMissingTest : public TextKindsTest, public ::testing::WithParamInterface<MissingCase> {};

// Picture 1 is missing in each case, so after the toggle nothing may be drawn or hit; what the
// cases differ in is picture 0.
TEST_P(SwitchMissingTest, LogsOnceAndLeavesTheMissingPictureBlank)
{
    const MissingCase& c = GetParam();
    auto box = Make<TTextInfoSwitchImageObject>(SwitchXml(c.switcher), "pics/");
    box->LoadResources();
    // One line for the whole object, even where both pictures are missing.
    EXPECT_EQ(LogLinesWith("textinfoswitch box"), 1);
    EXPECT_FALSE(box->GetSwitcher().HasPicture(1));
    EXPECT_EQ(DrawnAt(*box, 15, 15), c.drawsPictureZero ? 0xFF0000u : kBackground);
    EXPECT_EQ(box->HitTest(15, 15), c.drawsPictureZero);
    box->GetSwitcher().Toggle();
    EXPECT_EQ(DrawnAt(*box, 55, 15), kBackground) << "picture 1 has no texture";
    EXPECT_FALSE(box->HitTest(55, 15));
    // Freeing, like loading, has to cope with pictures that have no texture.
    box->FreeResources();
}

// In the last case both pictures are there, but under a tag the object does not read, so even
// picture 0 stays blank. Only "one_image" has a picture to show while the flag is clear.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchMissingTest,
    ::testing::Values(
        MissingCase{"no_switcher", "", false}, MissingCase{"no_image", "<image_switcher flag='0'/>", false},
        MissingCase{"one_image", "<image_switcher><image filename='zero' x='10' y='10'/></image_switcher>", true},
        MissingCase{"switcher_named_otherwise", "<imageswitcher>" + kTwoPictures + "</imageswitcher>", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The finder mover.

std::string Finder(const std::string& attributes, int found = 2)
{
    // The child text object becomes the counter. Its text is curcount/count, and it stands at the
    // finder's place plus textx and texty, not at the 100, 50 of its own layout.
    return "<object type='finder_mover' id='seeker' x='3' y='4' count='5' curcount='" + std::to_string(found) +
           "' textx='5' texty='-20' " + attributes + "><object type='text_obj' id='counter'>" + kLabelLayout +
           "</object></object>";
}

TEST_F(TextKindsTest, FinderCounterReadsItsCountsAndRidesAlongThePath)
{
    auto finder = Make<TFinderMoverObject>(Finder("poss='0,0;100,0' time='1'"));
    finder->OnAfterLoad();
    TTextObject* counter = finder->GetCounterText();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(Narrow(counter->GetText()->mText), "2/5");
    // The path's first point has replaced x='3' y='4' by now: 0 + 5 = 5, and 0 - 20 = -20 below.
    EXPECT_EQ(counter->GetText()->GetX(), 5);
    EXPECT_EQ(counter->GetText()->GetY(), -20);

    finder->OnClickStep(0, 0, 0);
    // A frame has to pass, since a movement started by the click would show only after an update.
    RunFrame(*finder, 250);
    EXPECT_FLOAT_EQ(finder->mX, 0.0f) << "a click never steps it";

    finder->ActivateNow();
    // Half of the 1 s step covers half of the 100 units: x is 50 and the counter stands at 50 + 5
    // = 55.
    RunFrame(*finder, 500);
    EXPECT_FLOAT_EQ(finder->mX, 50.0f);
    EXPECT_EQ(counter->GetText()->GetX(), 55);
    RunFrame(*finder, 500);
    EXPECT_FLOAT_EQ(finder->mX, 100.0f);
    EXPECT_EQ(counter->GetText()->GetX(), 105);
    EXPECT_EQ(counter->GetText()->GetY(), -20);
}

TEST_F(TextKindsTest, FinderRecordHoldsTheCountFoundAndNotThePath)
{
    // This finder has found 3 and the twin below 2, so the count shows whether the record was
    // applied.
    auto finder = Make<TFinderMoverObject>(Finder("poss='0,0;100,0;100,100' time='0'", 3));
    finder->OnAfterLoad();
    const std::vector<uint8_t> record = SaveRecord(*finder);

    auto twin = Make<TFinderMoverObject>(Finder("poss='0,0;100,0;100,100' time='0'"));
    twin->OnAfterLoad();
    // With time 0 no frame is needed: the activation itself reaches point 1.
    twin->ActivateNow();  // a jump to the second point
    ASSERT_EQ(twin->GetCurrent(), 1);

    TBufferBin cut = RecordStream(record, record.size() - 1);
    EXPECT_FALSE(twin->LoadState(cut));
    EXPECT_EQ(twin->GetFoundCount(), 2);

    TBufferBin whole = RecordStream(record);
    ASSERT_TRUE(twin->LoadState(whole));
    EXPECT_EQ(whole.GetBytesLeft(), 0u) << "nothing of the path follows the count";
    EXPECT_EQ(twin->GetFoundCount(), 3);
    EXPECT_EQ(Narrow(twin->GetCounterText()->GetText()->mText), "3/5");
    EXPECT_EQ(twin->GetCurrent(), 1) << "the path is not part of the record";
    EXPECT_FLOAT_EQ(twin->mX, 0.0f) << "but the place is";
    // The jump had carried the twin off to x 100, so the counter has to be placed anew from the
    // loaded place: 0 + 5.
    EXPECT_EQ(twin->GetCounterText()->GetText()->GetX(), 5);
}

// Loaded, shown, stepped, moved and drawn the way a scene does, each kind's record reads back whole
// into the same tree made again.
struct RecordCase {
    const char* name;
    // One object's layout, put inside a plain holder so that the record covers a parent and its
    // children.
    std::string xml;
};

class TextKindsRecordTest : public TextKindsTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(TextKindsRecordTest, OwnRecordReadsBackWhole)
{
    auto object = Make<TObject>("<object id='holder'>" + GetParam().xml + "</object>", "pics/");
    object->LoadResources();
    object->OnAfterLoad();
    object->OnSceneShow();
    object->ActivateNow();
    object->MoveBy(3.0f, -2.0f);
    // 750 ms of the finder's 1 s step, so its record is taken in the middle of the movement.
    for (int i = 0; i < 3; ++i) RunFrame(*object, 250);
    object->Draw(1.0f);
    const std::vector<uint8_t> record = SaveRecord(*object);
    // Gets neither its resources nor OnAfterLoad, so the record must be readable by a tree that is
    // only built.
    auto again = Make<TObject>("<object id='holder'>" + GetParam().xml + "</object>", "pics/");
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(again->LoadState(in));
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    // Saving again catches a value that was read but not put back, which the count of bytes left
    // cannot show.
    EXPECT_EQ(SaveRecord(*again), record);
}

// The switch has its flag set and the finder starts active, so these records hold more than
// default values.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TextKindsRecordTest,
    ::testing::Values(RecordCase{"text", "<object type='text_obj' id='label'>" + kLabelLayout + "</object>"},
                      RecordCase{"switch", SwitchXml("<image_switcher flag='1'>" + kTwoPictures + "</image_switcher>")},
                      RecordCase{"finder", Finder("poss='0,0;100,0' time='1' active='1'")}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadPathCase {
    const char* name;
    std::string poss;
};

class FinderBadPathTest : public TextKindsTest, public ::testing::WithParamInterface<BadPathCase> {};

TEST_P(FinderBadPathTest, StaysWhereItIsWithOneLogLine)
{
    auto finder = Make<TFinderMoverObject>(Finder("poss='" + GetParam().poss + "' time='1'"));
    finder->OnAfterLoad();
    finder->ActivateNow();
    // As long as the whole step, so a finder that had accepted a path would have moved by now.
    RunFrame(*finder, 1000);
    EXPECT_FLOAT_EQ(finder->mX, 3.0f);
    EXPECT_FLOAT_EQ(finder->mY, 4.0f);
    // Activating and updating add no further lines to the one complaint.
    EXPECT_EQ(LogLinesWith("mover seeker"), 1);
    // Its own x, 3, plus the textx of 5.
    EXPECT_EQ(finder->GetCounterText()->GetText()->GetX(), 8) << "the counter still stands by it";
}

// In "one_bad_point" the first point is sound and the second lacks its y. The whole path is
// refused, otherwise the finder would stand at 0, 0 and not at 3, 4.
INSTANTIATE_TEST_SUITE_P(Cases, FinderBadPathTest,
                         ::testing::Values(BadPathCase{"empty", ""}, BadPathCase{"not_points", "north"},
                                           BadPathCase{"one_bad_point", "0,0;100"}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
