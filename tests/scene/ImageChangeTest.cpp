// The pictures that change: the click picture that cross-fades to its next picture, the click parent
// that fires while every child is right, the activation picture that fades out and the next in,
// and the activation parent that fires once its children show the listed pictures.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "MotionTestSupport.h"
#include "scene/objects/TChangeOnActivateObject.h"
#include "scene/objects/TChangeOnActivateParentObject.h"
#include "scene/objects/TChangeOnClickObject.h"
#include "scene/objects/TChangeOnClickParentObject.h"

namespace {
// Pictures 10 x 10 at (100, 50): red, green, blue.
const std::string kPictures =
    "<img image='red' x='100' y='50'/><img image='green' x='100' y='50'/><img image='blue' x='100' y='50'/>";

// Builds one click picture as XML. The 10 x 10 area with cob='1' lets a press at x to x + 10 hit
// without any picture file loaded, so index tests can skip LoadResources. The id and x matter once
// several pictures sit under one parent. With pictures = 0 the object has no "img" at all, which
// the bad-index cases use.
std::string ClickPicture(const std::string& id, int x, const std::string& attributes, int pictures = 3)
{
    std::string xml = "<object type='change_on_click' id='" + id + "' x='" + std::to_string(x) +
                      "' y='0' w='10' h='10' cob='1' " + attributes + ">";
    for (int i = 0; i < pictures; ++i) xml += "<img image='red'/>";
    return xml + "</object>";
}

// Builds one activation picture whose fades last half a second. A frame of 250 ms therefore moves
// the alpha by 0.5, and going from one picture fully to the next takes 1000 ms: 500 out, then 500
// in. The tests below choose their frame lengths by this.
std::string ActivatePicture(const std::string& attributes, int pictures = 3)
{
    std::string xml = "<object type='change_on_activate' alpha_time='0.5' " + attributes + ">";
    for (int i = 0; i < pictures; ++i) xml += "<img image='red'/>";
    return xml + "</object>";
}

// Adds solid test pictures and a one-pixel look at the screen to the motion fixture. Tests that
// only follow indices or alpha values need neither.
class ImageChangeTest : public MotionTest {
protected:
    // Must run before LoadResources in a test that draws, because the objects find their pictures
    // by these file names.
    void SaveColours() const
    {
        SaveSolidPng("red.png", 10, 10, 0xFFFF0000);
        SaveSolidPng("green.png", 10, 10, 0xFF00FF00);
        SaveSolidPng("blue.png", 10, 10, 0xFF0000FF);
    }
    // Draws the object alone on black and reads the middle of a 10 x 10 picture at (100, 50). The
    // clear keeps an earlier draw from showing through, so a half-transparent picture reads as its
    // own colour times its alpha. Callers mask with 0xFFFFFF to leave the top byte out of the
    // comparison.
    uint32_t Shown(TObject& object)
    {
        ClearScreen(0x000000);
        object.Draw(1.0f);
        return ReadPixel(105, 55);
    }
};

// ---- The click picture.

TEST_F(ImageChangeTest, ClickShowsTheNextPictureAndWrapsAround)
{
    // Starts on the last of three pictures, so one click has to wrap: 2 goes to 0, which is also
    // the right picture.
    auto picture = Make<TChangeOnClickObject>(ClickPicture("p", 0, "cur_idx='2' correct_idx='0'"));
    EXPECT_FALSE(picture->IsCorrect());
    EXPECT_TRUE(picture->OnMouseDown(PointerAt(5, 5)));
    EXPECT_EQ(picture->GetCurrentIndex(), 0) << "after the last comes the first";
    EXPECT_EQ(picture->GetPreviousIndex(), 2);
    EXPECT_TRUE(picture->IsCorrect());
    // x = 50 lies outside the 0 to 10 area. The false result matters as much as the unchanged
    // index, since it tells the caller that the press is still free for others.
    EXPECT_FALSE(picture->OnMouseDown(PointerAt(50, 5))) << "a miss changes nothing";
    EXPECT_EQ(picture->GetCurrentIndex(), 0);
    picture->Lock();
    EXPECT_FALSE(picture->OnMouseDown(PointerAt(5, 5))) << "nor does a locked picture";
    EXPECT_EQ(picture->GetCurrentIndex(), 0);
}

TEST_F(ImageChangeTest, NewPictureFadesInOverTheOldOne)
{
    SaveColours();
    auto picture = Make<TChangeOnClickObject>("<object type='change_on_click' morphing_time='0.5' x='100' y='50' "
                                              "w='10' h='10' cob='1'>" +
                                              kPictures + "</object>");
    picture->LoadResources();
    EXPECT_EQ(Shown(*picture) & 0xFFFFFF, 0xFF0000u);
    // The click makes green current and keeps red as the previous picture, drawn below it.
    picture->OnMouseDown(PointerAt(105, 55));
    // 250 ms of the 0.5 s morph gives green an alpha of 0.5. Over opaque red that leaves about 255
    // x 0.5 = 128 of each colour.
    RunFrame(*picture, 250);
    const uint32_t half = Shown(*picture);
    EXPECT_NEAR(Red(half), 128, 3) << "red underneath, " << Hex(half);
    EXPECT_NEAR(Green(half), 128, 3);
    // A second click while green still fades in: blue fades in over green, which stays at its share.
    picture->OnMouseDown(PointerAt(105, 55));
    // Only one previous picture is kept. The second click replaces red by green in that place, so
    // red drops out at once, even though green had not yet covered it.
    EXPECT_EQ(picture->GetPreviousIndex(), 1);
    // Green is held at the alpha of 0.5 it had reached, which over black gives 128. Blue then
    // comes to 0.5 on top, leaving green at 128 x 0.5 = 64 and blue at 128. Had green gone on
    // fading in, it would read about 128 here.
    RunFrame(*picture, 250);
    const uint32_t second = Shown(*picture);
    EXPECT_EQ(Red(second), 0) << "the first picture is no longer drawn, " << Hex(second);
    EXPECT_NEAR(Green(second), 64, 3);
    EXPECT_NEAR(Blue(second), 128, 3);
    RunFrame(*picture, 250);
    EXPECT_EQ(Shown(*picture) & 0xFFFFFF, 0x0000FFu) << "once opaque, the old picture is gone";
    // Visibility is checked after the fade has ended, when an opaque picture would otherwise fill
    // the pixel.
    picture->SetVisible(false);
    EXPECT_EQ(Shown(*picture) & 0xFFFFFF, 0u);
}

TEST_F(ImageChangeTest, ClickPictureIsHitWhereItsPictureIsOpaque)
{
    // The left half of the picture is opaque.
    SavePng("half.png", 20, 10, [](int x, int) { return x < 10 ? 0xFFFF0000u : 0u; });
    auto picture = Make<TChangeOnClickObject>(
        "<object type='change_on_click'><img image='half' x='100' y='50'/><img image='half' x='100' y='50'/></object>");
    // The hit test reads picture pixels, so the pictures have to be loaded before the first press.
    picture->LoadResources();
    EXPECT_TRUE(picture->OnMouseDown(PointerAt(105, 55)));
    EXPECT_EQ(picture->GetCurrentIndex(), 1);
    EXPECT_FALSE(picture->OnMouseDown(PointerAt(115, 55))) << "the transparent half";
    // x = 95 is left of the picture altogether, a different miss from the transparent half inside
    // it.
    EXPECT_FALSE(picture->OnMouseDown(PointerAt(95, 55)));
    EXPECT_EQ(picture->GetCurrentIndex(), 1);
}

TEST_F(ImageChangeTest, ClickPictureStateRoundTrips)
{
    auto picture = Make<TChangeOnClickObject>(ClickPicture("p", 0, ""));
    // Two presses take the index from 0 to 2, the last valid one for three pictures and out of
    // range for the two-picture object below.
    picture->OnMouseDown(PointerAt(5, 5));
    picture->OnMouseDown(PointerAt(5, 5));
    const std::vector<uint8_t> record = SaveRecord(*picture);
    auto twin = Make<TChangeOnClickObject>(ClickPicture("p", 0, ""));
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(twin->LoadState(in));
    EXPECT_EQ(twin->GetCurrentIndex(), 2);
    // A loaded picture stands there at once: restoring index 2 is not treated as a change that has
    // to fade in.
    EXPECT_FALSE(twin->IsFading());

    // The same record meets an object with fewer pictures, as happens when a scene file shrinks
    // after a save. Index 2 needs three pictures, so the load fails, the index keeps its old value
    // and one log line names the bad number.
    auto small = Make<TChangeOnClickObject>(ClickPicture("p", 0, "", 2));
    // Loading reads the stream forward, so the second object gets a fresh stream over the same
    // record.
    TBufferBin again = RecordStream(record);
    EXPECT_FALSE(small->LoadState(again)) << "picture 2 of two";
    EXPECT_EQ(small->GetCurrentIndex(), 0);
    EXPECT_EQ(LogLinesWith("saved picture 2"), 1);
}

// ---- The click parent: pictures p (two pictures, right is 1) and q (one picture, always right).

TEST_F(ImageChangeTest, ClickParentFiresOnEveryPressWhileAllAreRight)
{
    // The areas do not overlap: p covers x 0 to 10, q 20 to 30 and frame 40 to 50. Each press
    // below therefore reaches one known child.
    auto parent = Make<TChangeOnClickParentObject>(
        "<object type='change_on_clickp'>" + ClickPicture("p", 0, "correct_idx='1'", 2) + ClickPicture("q", 20, "", 1) +
        "<object id='frame' x='40' y='0' w='10' h='10' cob='1'/></object>");
    // The press counts as handled because q took it, although no row ran. The return value tells
    // whether a child was hit, not whether the parent fired.
    EXPECT_TRUE(parent->OnMouseDown(PointerAt(25, 5)));
    EXPECT_TRUE(parent->mRows.empty()) << "p is not right yet";
    // p goes from 0 to 1, its right picture, and the row runs within the same press. The parent
    // must look at its children after passing the press on, or it would fire one click late.
    EXPECT_TRUE(parent->OnMouseDown(PointerAt(5, 5)));
    EXPECT_EQ(parent->mRows, std::vector<int32_t>{0});
    // With a single picture q wraps from 0 to 0, so pressing it changes nothing and the row runs
    // again. The parent neither locks nor remembers that it has fired.
    parent->OnMouseDown(PointerAt(25, 5));
    EXPECT_EQ(parent->mRows, (std::vector<int32_t>{0, 0})) << "q stays right";
    parent->OnMouseDown(PointerAt(45, 5));
    EXPECT_EQ(parent->mRows.size(), 3u) << "children of other kinds do not count";
    // Everything is right at this point, so only the missing hit keeps the row from running.
    EXPECT_FALSE(parent->OnMouseDown(PointerAt(80, 5))) << "no child there";
    EXPECT_EQ(parent->mRows.size(), 3u);
    // p has two pictures and goes from 1 back to 0, which is wrong again.
    parent->OnMouseDown(PointerAt(5, 5));
    EXPECT_EQ(parent->mRows.size(), 3u) << "p rolled on";
    parent->Lock();
    // The lock stops the press before the children see it: p would otherwise have moved on to 1.
    EXPECT_FALSE(parent->OnMouseDown(PointerAt(5, 5)));
    EXPECT_EQ(static_cast<TChangeOnClickObject&>(*parent->GetChildren()[0]).GetCurrentIndex(), 0);
}

// ---- The activation picture.

TEST_F(ImageChangeTest, ActivationFadesOutThenTheNextPictureIn)
{
    auto picture = Make<TChangeOnActivateObject>(ActivatePicture(""));
    // These references stay on pictures 0 and 1 while the current index moves, so each fade can be
    // followed on its own picture.
    const AlphaStaticImage& first = *picture->GetPictures()[0];
    const AlphaStaticImage& second = *picture->GetPictures()[1];
    EXPECT_EQ(picture->GetCurrentIndex(), 0);
    picture->Activate(0, 0, 0);
    EXPECT_TRUE(picture->IsActivated());
    RunFrame(*picture, 250);
    EXPECT_FLOAT_EQ(first.mAlpha, 0.5f);
    // Sent halfway through the fade-out. If it counted, the object would restart its fade or skip
    // on to picture 2.
    picture->Activate(0, 0, 0);
    RunFrame(*picture, 250);
    // The index changes at the moment the old picture reaches alpha 0, not at the activation. The
    // new picture begins at 0 and starts to rise in the following frame.
    EXPECT_EQ(picture->GetCurrentIndex(), 1) << "the second activation within the fade did nothing";
    EXPECT_FLOAT_EQ(second.mAlpha, 0.0f);
    RunFrame(*picture, 250);
    EXPECT_FLOAT_EQ(second.mAlpha, 0.5f);
    // Only 250 ms of the fade-in are left, so this frame overshoots; the alpha has to stop at 1.
    RunFrame(*picture, 500);
    EXPECT_FLOAT_EQ(second.mAlpha, 1.0f);
    EXPECT_EQ(picture->GetCurrentIndex(), 1);
    // Two full changes, 1 to 2 and 2 to 0. Each gets 500 ms out and 500 ms in, because an
    // activation sent during a fade would be ignored.
    for (int i = 0; i < 2; ++i) {
        picture->Activate(0, 0, 0);
        RunFrame(*picture, 500);
        RunFrame(*picture, 500);
    }
    EXPECT_EQ(picture->GetCurrentIndex(), 0) << "after the last comes the first";
}

TEST_F(ImageChangeTest, TransparentActivationPictureMovesOnAtOnce)
{
    auto picture = Make<TChangeOnActivateObject>(
        "<object type='change_on_activate' alpha_time='0.5'><img image='red' alpha='0'/><img image='red'/></object>");
    // Picture 0 already has alpha 0, so the index moves inside the call, before any frame runs.
    // Only the half second of fade-in is left.
    picture->Activate(0, 0, 0);
    EXPECT_EQ(picture->GetCurrentIndex(), 1) << "nothing to fade out";
    RunFrame(*picture, 500);
    EXPECT_FLOAT_EQ(picture->GetPictures()[1]->mAlpha, 1.0f);
}

TEST_F(ImageChangeTest, ActivationPictureDrawsOnlyItsCurrentPicture)
{
    SaveColours();
    auto picture = Make<TChangeOnActivateObject>("<object type='change_on_activate' alpha_time='0.5' cur_idx='1'>" +
                                                 kPictures + "</object>");
    picture->LoadResources();
    EXPECT_EQ(Shown(*picture) & 0xFFFFFF, 0x00FF00u);
    picture->Activate(0, 0, 0);
    // Green has gone completely and blue is current with alpha 0, so for this moment nothing
    // covers the black screen.
    RunFrame(*picture, 500);
    EXPECT_EQ(Shown(*picture) & 0xFFFFFF, 0u) << "through transparency";
    RunFrame(*picture, 250);
    EXPECT_NEAR(Blue(Shown(*picture)), 128, 3);
    // Reads the screen that Shown has just drawn. No green under half-shown blue means the old
    // picture is not drawn below the new one, unlike the cross-fade of the click picture.
    EXPECT_EQ(Green(ReadPixel(105, 55)), 0);
}

// ---- The activation parent.

TEST_F(ImageChangeTest, ActivationParentFiresOnceItsChildrenShowTheIndices)
{
    // The list is matched against the activation children alone: two entries for three children,
    // with plain skipped. Child b already shows its wanted picture 0, so only a has to move, from
    // 0 to 1.
    auto parent = Make<TChangeOnActivateParentObject>("<object type='change_on_activatep' idxs='1,0'>" +
                                                      ActivatePicture("id='a'") + ActivatePicture("id='b'") +
                                                      "<object id='plain'/></object>");
    RunFrame(*parent, 250);
    EXPECT_TRUE(parent->mRows.empty());
    parent->GetChildren()[0]->Activate(0, 0, 0);
    RunFrame(*parent, 250);
    EXPECT_TRUE(parent->mRows.empty()) << "a is still fading out";
    // At 500 ms a finishes fading out and its index becomes 1. The parent goes by the index and
    // fires in the same frame, while picture 1 is still transparent.
    RunFrame(*parent, 250);
    EXPECT_EQ(parent->mRows, std::vector<int32_t>{0});
    // Firing locks the parent. Without that the match, which goes on holding, would run the row in
    // every later frame.
    EXPECT_TRUE(parent->IsLocked());
    RunFrame(*parent, 1000);
    EXPECT_EQ(parent->mRows.size(), 1u) << "a locked parent fires no more";
}

TEST_F(ImageChangeTest, ActivationParentWithoutActivationChildrenNeverFires)
{
    auto parent = Make<TChangeOnActivateParentObject>("<object type='change_on_activatep' idxs=''>"
                                                      "<object id='plain'/></object>");
    // With no activation child there is nothing that could fail to match, and a plain "all match"
    // loop would come out true. The parent must not take that for a solved puzzle.
    RunFrame(*parent, 250);
    EXPECT_TRUE(parent->mRows.empty());
}

// ---- Indices a scene file gives that name no picture.

struct BadIndexCase {
    const char* name;
    std::string xml;
    // A part of the expected log message that includes the bad value, so the count below cannot
    // pick up an unrelated complaint.
    const char* logText;
    // 0 where a bad index falls back to the first picture, -1 where there is no picture to fall
    // back to.
    int32_t current;  // the picture shown, or -2 for a parent
};

class ImageChangeBadIndexTest : public ImageChangeTest, public ::testing::WithParamInterface<BadIndexCase> {};

TEST_P(ImageChangeBadIndexTest, IsLoggedOnceAndNeverRead)
{
    const BadIndexCase& c = GetParam();
    // Every case is created from its XML through the common base type, so the casts below have to
    // find out which kind came back.
    std::unique_ptr<TObject> object = MakeKind(c.xml, &mScene);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(LogLinesWith(c.logText), 1);
    if (auto* click = dynamic_cast<TChangeOnClickObject*>(object.get())) {
        EXPECT_EQ(click->GetCurrentIndex(), c.current);
        // These three calls have no expectation of their own. They lead through the code that uses
        // the index, where a kept bad index would reach outside the picture list.
        click->OnMouseDown(PointerAt(5, 5));
        RunFrame(*click, 500);
        click->Draw(1.0f);
    } else if (auto* activate = dynamic_cast<TChangeOnActivateObject*>(object.get())) {
        EXPECT_EQ(activate->GetCurrentIndex(), c.current);
        activate->Activate(0, 0, 0);
        // One second covers both halves of the change, so both the old and the new index get used.
        RunFrame(*activate, 1000);
        activate->Draw(1.0f);
    } else {
        auto* parent = dynamic_cast<TChangeOnActivateParentObject*>(object.get());
        ASSERT_NE(parent, nullptr);
        // The match is asked for before each activation, so a three-picture child is checked while
        // showing 0, 1 and 2, and a two-picture child while showing 0, 1 and 0. No picture they
        // can show may satisfy the bad list.
        for (int round = 0; round < 3; ++round) {
            EXPECT_FALSE(parent->ChildrenMatch()) << "such a parent never fires";
            for (const auto& child : parent->GetChildren()) child->Activate(0, 0, 0);
            // Four frames of 250 ms finish the whole change; otherwise the next activation would
            // fall into a fade and be lost.
            for (int i = 0; i < 4; ++i) RunFrame(*parent, 250);
        }
        EXPECT_FALSE(parent->IsLocked());
    }
}

// With three pictures the valid indices are 0 to 2, so 3 and -1 sit just outside on either side.
// The parent cases cover an entry that is too large for its child, 4 with two pictures, and a list
// with fewer entries than children.
INSTANTIATE_TEST_SUITE_P(
    Indices, ImageChangeBadIndexTest,
    ::testing::Values(
        BadIndexCase{"click_start_past_the_list", ClickPicture("p", 0, "cur_idx='3'"), "\"cur_idx\" 3", 0},
        BadIndexCase{"click_start_below_zero", ClickPicture("p", 0, "cur_idx='-1'"), "\"cur_idx\" -1", 0},
        BadIndexCase{"click_right_picture_past_the_list", ClickPicture("p", 0, "correct_idx='7'"), "\"correct_idx\" 7",
                     0},
        BadIndexCase{"click_without_pictures", ClickPicture("p", 0, "", 0), "has no \"img\"", -1},
        BadIndexCase{"activation_start_past_the_list", ActivatePicture("cur_idx='9'"), "\"cur_idx\" 9", 0},
        BadIndexCase{"activation_start_below_minus_one", ActivatePicture("cur_idx='-5'"), "\"cur_idx\" -5", 0},
        BadIndexCase{"activation_without_pictures", ActivatePicture("", 0), "has no \"img\"", -1},
        BadIndexCase{"parent_index_past_a_child",
                     "<object type='change_on_activatep' idxs='4'>" + ActivatePicture("", 2) + "</object>",
                     "\"idxs\" 4", -2},
        BadIndexCase{"parent_list_too_short",
                     "<object type='change_on_activatep' idxs='1'>" + ActivatePicture("") + ActivatePicture("") +
                         "</object>",
                     "has 1 entries for 2 children", -2}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
