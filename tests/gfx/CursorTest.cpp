/*
 * Drives the cursor registry, the preload list and the system cursor call through asset files
 * written by each test, then checks object state, screen pixels, SDL cursor state and log text.
 * Pictures are saved first, then the XML is loaded, and after that the shared registry is asked
 * for its current cursor. Selection works on names within a mode, drawn or system, so the same
 * name may lead to two different cursors. Update moves sheet frames and Draw paints at the mouse
 * less the hot spot. Colour cursors depend on the video driver, so those checks accept both
 * outcomes.
 */
#include <gtest/gtest.h>

#include "GfxTest.h"
#include "gfx/ResourceList.h"
#include "gfx/TGameCursors.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

namespace {
// The order counts: tests reach entries 2 ("busy") and 4 ("drag") by index. "default" and "hand"
// exist in both modes, "busy" is only drawn and "drag" is only system, which gives the name
// lookups a hit and a miss in each mode. Both "1" and "true" must mark a system cursor.
const char kCursorsXml[] = R"(<game>
  <cursors>
    <cursor name="default" filename="cur/arrow" hotspot="5,7"/>
    <cursor name="hand" filename="cur/hand" rect="0,0,16,16"/>
    <cursor name="busy" filename="cur/sheet" rect="0,0,32,32" frames="4" speed="0.5"/>
    <cursor name="hand" filename="cur/syshand" hotspot="2,3" system="1"/>
    <cursor name="drag" filename="cur/syshand" system="true"/>
    <cursor name="default" filename="cur/syshand" system="1"/>
  </cursors>
</game>)";
}  // namespace

class CursorTest : public GfxTest {
protected:
    // The base set-up runs first, then the pictures go in under the names the XML uses with ".png"
    // added. Each has its own colour or size, so a pixel or a source rectangle tells which one was
    // used.
    void SetUp() override
    {
        GfxTest::SetUp();
        SaveSolidPng("cur/arrow.png", 16, 16, 0xFFFF0000);
        SaveSolidPng("cur/hand.png", 16, 16, 0xFF00FF00);
        SaveSolidPng("cur/sheet.png", 64, 64, 0xFF0000FF);
        SaveSolidPng("cur/syshand.png", 8, 8, 0xFFFFFFFF);
    }
    // The pictures must already be in place. A test that needs a different one overwrites it
    // before calling this, as the oversized picture test does.
    TGameCursors* LoadDefaultSet()
    {
        WriteAssetFile("cursors.xml", kCursorsXml);
        LoadGameCursors("cursors.xml");
        return TGameCursors::Instance();
    }
    // Gives left, top, width and height of the part of the texture that is drawn. The casts to int
    // let a whole rectangle be compared, and printed on failure, as one vector.
    static std::vector<int> SourceOf(const TGameCursor* cursor)
    {
        const DrawState_t& s = cursor->mImage.mDrawState;
        return {int(s.mSrcX), int(s.mSrcY), int(s.mSrcW), int(s.mSrcH)};
    }
};

TEST_F(CursorTest, LoadsEveryCursorAndSelectsTheDrawnDefault)
{
    TGameCursors* cursors = LoadDefaultSet();
    ASSERT_EQ(cursors->GetCursors().size(), 6u);
    const TGameCursor* arrow = cursors->GetCurrent();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->mName, "default");
    EXPECT_FALSE(arrow->IsSystem());
    EXPECT_EQ(arrow->mHotSpot.x, 5);
    EXPECT_EQ(arrow->mHotSpot.y, 7);
    EXPECT_EQ(SourceOf(arrow), (std::vector<int>{0, 0, 16, 16}));  // no rect: the whole texture
    const TGameCursor* busy = cursors->GetCursors()[2].get();
    EXPECT_EQ(busy->mFrames, 4);
    EXPECT_FLOAT_EQ(busy->mFrameTime, 0.5f);
    EXPECT_EQ(busy->mFrameRect.w, 32);
    EXPECT_TRUE(cursors->GetCursors()[4]->IsSystem());
    // The flag alone is not enough: a system entry must also be built as the derived type, because
    // the later tests cast to it to reach GetSdlCursor.
    EXPECT_NE(dynamic_cast<const TSystemGameCursor*>(cursors->GetCursors()[4].get()), nullptr);
}

TEST_F(CursorTest, SheetFramesGoRowByRowAtTheirRate)
{
    TGameCursors* cursors = LoadDefaultSet();
    cursors->Select("busy");
    const TGameCursor* busy = cursors->GetCurrent();
    ASSERT_EQ(busy->mName, "busy");
    // A 64 x 64 sheet with 32 x 32 frames holds two columns and two rows. The fifth entry repeats
    // the first to check the wrap after frame 3.
    const std::vector<std::vector<int>> frames{
        {0, 0, 32, 32}, {32, 0, 32, 32}, {0, 32, 32, 32}, {32, 32, 32, 32}, {0, 0, 32, 32}};
    EXPECT_EQ(SourceOf(busy), frames[0]);
    for (size_t i = 1; i < frames.size(); ++i) {
        // Both 0.25 and 0.5 are exact in binary, so two updates add up to exactly one frame time
        // and the change falls on the second one without rounding.
        cursors->Update(0.25f);
        EXPECT_EQ(SourceOf(busy), frames[i - 1]) << "half way through frame " << i - 1;
        cursors->Update(0.25f);
        EXPECT_EQ(SourceOf(busy), frames[i]) << "frame " << i;
    }
}

TEST_F(CursorTest, ZeroFrameTimeChangesEveryUpdateAndOutsideTheWindowNothingMoves)
{
    TGameCursors* cursors = LoadDefaultSet();
    cursors->Select("busy");
    TGameCursor* busy = cursors->GetCurrent();
    // With no frame time there is nothing to wait for, yet one update may move only one frame. A
    // loop that used up elapsed time by subtracting zero would never end.
    busy->mFrameTime = 0.0f;
    cursors->Update(0.001f);
    EXPECT_EQ(busy->mFrame, 1);
    cursors->Update(0.001f);
    EXPECT_EQ(busy->mFrame, 2);
    cursors->SetInsideWindow(false);
    cursors->Update(0.001f);
    EXPECT_EQ(busy->mFrame, 2);
}

TEST_F(CursorTest, HotSpotLandsOnTheMouse)
{
    TGameCursors* cursors = LoadDefaultSet();
    cursors->SetMousePosition(100, 100);
    cursors->Draw();
    // The hot spot 5,7 puts the top left corner at 100 - 5 = 95 and 100 - 7 = 93. The picture is
    // 16 pixels each way, so its last pixel is 110,108.
    EXPECT_TRUE(Near(ReadPixel(95, 93), 0xFF0000)) << Hex(ReadPixel(95, 93));
    EXPECT_TRUE(Near(ReadPixel(110, 108), 0xFF0000)) << Hex(ReadPixel(110, 108));
    // One pixel left of, above and right of the picture must still be background. The mask drops
    // the top byte, leaving the colour alone.
    EXPECT_EQ(ReadPixel(94, 93) & 0xFFFFFF, 0u);
    EXPECT_EQ(ReadPixel(95, 92) & 0xFFFFFF, 0u);
    EXPECT_EQ(ReadPixel(111, 100) & 0xFFFFFF, 0u);

    // The arrow drawn above covers 100,100, so without this clear the next check would read the
    // old picture.
    ClearScreen(0);
    cursors->SetInsideWindow(false);
    cursors->Draw();
    EXPECT_EQ(ReadPixel(100, 100) & 0xFFFFFF, 0u);
}

TEST_F(CursorTest, NamesResolveInTheCurrentModeOnly)
{
    TGameCursors* cursors = LoadDefaultSet();
    TGameCursor* arrow = cursors->GetCurrent();
    cursors->Select("drag");  // only a system "drag": drawn mode keeps the arrow
    EXPECT_EQ(cursors->GetCurrent(), arrow);
    cursors->Select("nothing");
    EXPECT_EQ(cursors->GetCurrent(), arrow);
    cursors->Select("hand");
    // Two entries are called "hand", so the file name is what shows that the drawn one was taken.
    EXPECT_EQ(cursors->GetCurrent()->mFile, "cur/hand");

    // Changing the mode looks the current name up again: the drawn "hand" gives way to the system
    // "hand" with no new Select.
    cursors->SetDrawnMode(false);
    EXPECT_TRUE(cursors->GetCurrent()->IsSystem());
    EXPECT_EQ(cursors->GetCurrent()->mFile, "cur/syshand");
    // SDL_QUERY reads whether the pointer is shown without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    cursors->Select("busy");  // drawn only
    EXPECT_EQ(cursors->GetCurrent()->mName, "hand");
    cursors->Select("drag");
    EXPECT_EQ(cursors->GetCurrent()->mName, "drag");

    cursors->SetDrawnMode(true);  // "drag" has no drawn twin: it stays, and is not drawn
    EXPECT_EQ(cursors->GetCurrent()->mName, "drag");
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    cursors->SelectDefault();
    EXPECT_EQ(cursors->GetCurrent(), arrow);
}

TEST_F(CursorTest, SystemModeNeverDrawsASecondPointer)
{
    TGameCursors* cursors = LoadDefaultSet();
    cursors->Select("busy");
    cursors->SetDrawnMode(false);  // no system "busy": the drawn one stays current
    EXPECT_EQ(cursors->GetCurrent()->mName, "busy");
    cursors->SetMousePosition(50, 50);
    cursors->Draw();
    EXPECT_EQ(ReadPixel(50, 50) & 0xFFFFFF, 0u);
}

TEST_F(CursorTest, SystemCursorIsMadeOnlyOnce)
{
    TGameCursors* cursors = LoadDefaultSet();
    cursors->SetDrawnMode(false);
    auto* standard = dynamic_cast<TSystemGameCursor*>(cursors->GetCurrent());
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->mName, "default");
    SDL_Cursor* made = standard->GetSdlCursor();
    // Each round leaves the default cursor and comes back to it, so three rounds would expose a
    // cursor made anew on every switch.
    for (int i = 0; i < 3; ++i) {
        cursors->Select("drag");
        cursors->SelectDefault();
    }
    EXPECT_EQ(standard->GetSdlCursor(), made);
    if (made) {
        EXPECT_EQ(SDL_GetCursor(), made);
    } else {
        // The dummy video driver makes no colour cursors: the failure is logged once, not per switch.
        const std::string log = ReadLog();
        const std::string line = "cursor default: no system cursor from cur/syshand.png";
        const size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
    }
}

TEST_F(CursorTest, DataWithoutDefaultOrWithTooWideFramesIsLoggedNotFatal)
{
    // The arrow picture is 16 pixels wide, so not even one 32 pixel frame fits in a row. The
    // second entry joins a picture that does not exist with a frame count of zero. Neither is
    // named "default", so nothing is current after loading.
    WriteAssetFile("cursors.xml", R"(<c><cursors>
        <cursor name="wide" filename="cur/arrow" rect="0,0,32,32" frames="3"/>
        <cursor name="none" filename="cur/missing" frames="0"/>
      </cursors></c>)");
    LoadGameCursors("cursors.xml");
    TGameCursors* cursors = TGameCursors::Instance();
    EXPECT_EQ(cursors->GetCurrent(), nullptr);
    EXPECT_NE(ReadLog().find("no \"default\" cursor"), std::string::npos);
    // With no current cursor, both calls must simply do nothing.
    cursors->Draw();
    cursors->Update(0.1f);
    cursors->Select("wide");
    for (int i = 0; i < 5; ++i) cursors->Update(0.1f);
    cursors->SetMousePosition(40, 40);
    cursors->Draw();
    EXPECT_NE(ReadLog().find("frame width 32 does not fit"), std::string::npos);
    cursors->Select("none");
    // A frame count of 0 is raised to 1, so stepping through the frames has at least one to stay
    // on.
    EXPECT_EQ(cursors->GetCurrent()->mFrames, 1);
    cursors->Update(0.1f);
    cursors->Draw();
}

TEST_F(CursorTest, MissingFileLeavesAnEmptyRegistry)
{
    // No cursors.xml was written in this test. The registry object must still exist, with no
    // entries, and its calls must cope with having nothing to select.
    LoadGameCursors("cursors.xml");
    TGameCursors* cursors = TGameCursors::Instance();
    EXPECT_TRUE(cursors->GetCursors().empty());
    cursors->SelectDefault();
    cursors->SetDrawnMode(false);
    cursors->Draw();
    EXPECT_EQ(cursors->GetCurrent(), nullptr);
}

// ---- The preload list

namespace {
class LoadRecorder : public ResourceListListener {
public:
    // Packs both arguments into one number: index 2 of 4 becomes 204. This stays unambiguous while
    // the count is below 100.
    void OnResourceLoaded(int index, int count) override { calls.push_back(index * 100 + count); }
    std::vector<int> calls;
};
}  // namespace

TEST_F(CursorTest, PreloadListKeepsItsTexturesInTheCache)
{
    SaveSolidPng("ui/a.png", 4, 4, 0xFFFFFFFF);
    SaveSolidPng("ui/b.png", 4, 4, 0xFFFFFFFF);
    // The second item names a picture that does not exist and the third has no name at all. Both
    // keep their place in the list and are still reported, so the progress runs to the full count
    // of 4.
    WriteAssetFile("resources.xml", R"(<r><item name="ui/a"/><item name="ui/missing"/><item/><item name="ui/b"/></r>)");
    LoadResourceList("resources.xml");
    ResourceList_t* list = GetResourceList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->mNames, (std::vector<std::string>{"ui/a", "ui/missing", "", "ui/b"}));
    LoadRecorder recorder;
    list->mListener = &recorder;
    list->LoadAll();
    EXPECT_EQ(recorder.calls, (std::vector<int>{4, 104, 204, 304}));
    TexturePtr a = GetTexture("ui/a");
    // One use is the local pointer and the other is the list's own image. The cache adds none,
    // which is why the count falls to 1 once the list is freed.
    EXPECT_EQ(a.GetUseCount(), 2);
    EXPECT_EQ(a.Get(), list->mImages[0].mTexture.Get());
    EXPECT_FALSE(list->mImages[1].mTexture);

    FreeResourceList();
    EXPECT_EQ(a.GetUseCount(), 1);
    // Freeing empties the list but keeps the object, while Delete removes the object itself and
    // leaves the getter returning null.
    EXPECT_TRUE(GetResourceList()->mNames.empty());
    ResourceList_t::Delete();
    EXPECT_EQ(GetResourceList(), nullptr);

    LoadResourceList("absent.xml");
    ASSERT_NE(GetResourceList(), nullptr);
    EXPECT_TRUE(GetResourceList()->mNames.empty());
}

// A cursor picture that announces a huge size is refused from its header, as every picture is.
TEST_F(CursorTest, ASystemCursorPictureLargerThanATextureIsNeverDecoded)
{
    // Replaces the picture from SetUp before the cursors are loaded. The data is a PNG signature
    // and header chunk only: 8 + 4 + 4 + 13 + 4 = 33 bytes. The length is passed because the zero
    // bytes would otherwise end the string. Each side is 0x7530, which is 30000.
    WriteAssetFile("cur/syshand.png",
                   std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0\0\0\0\0", 33));
    TGameCursors* cursors = LoadDefaultSet();
    cursors->SetDrawnMode(false);
    auto* standard = dynamic_cast<TSystemGameCursor*>(cursors->GetCurrent());
    ASSERT_NE(standard, nullptr);
    // The refusal leaves the cursor object selected and only its SDL cursor null.
    EXPECT_EQ(standard->GetSdlCursor(), nullptr);
    EXPECT_NE(ReadLog().find("cur/syshand.png is 30000 x 30000"), std::string::npos) << ReadLog();
}

// The colour cursor from a picture name: read through the bounded loader (a header larger than a
// texture is refused before decoding), ".png" added to a bare name, and a missing picture keeps the
// cursor shown. Where the video driver makes colour cursors, each call shows its own.
TEST_F(CursorTest, SystemCursorImageShowsAPictureReadThroughTheBoundedLoader)
{
    WriteAssetFile("cur/huge.png",
                   std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0\0\0\0\0", 33));
    SDL_Cursor* before = SDL_GetCursor();
    SetSystemCursorImage("cur/huge", 0, 0);
    EXPECT_NE(ReadLog().find("cur/huge.png is 30000 x 30000"), std::string::npos) << ReadLog();
    EXPECT_EQ(SDL_GetCursor(), before);
    SetSystemCursorImage("cur/none", 0, 0);
    EXPECT_EQ(SDL_GetCursor(), before);
    SetSystemCursorImage("cur/syshand", 2, 3);
    SDL_Cursor* first = SDL_GetCursor();
    // Here the name already carries its extension, the other form the call accepts.
    SetSystemCursorImage("cur/hand.png", 1, 1);
    // If the first picture changed the shown cursor, the driver can make colour cursors and the
    // second must change it again. Otherwise both calls failed and the original must still be
    // shown.
    if (first != before) {
        EXPECT_NE(SDL_GetCursor(), first) << "the next picture replaces it";
    } else {
        EXPECT_EQ(SDL_GetCursor(), before) << "no colour cursors on this driver: the shown one stays";
    }
}
