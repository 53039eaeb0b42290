// The stage map on the software renderer, with the shipped layout and input through the window
// manager: which stages it lets the player open, what its thumbnails show of the progress files,
// a stage without levels, and the choice of a level, also while a screen change is under way.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "MapScreenTest.h"
#include "app/AppGlobals.h"
#include "app/InputEvent.h"
#include "app/Renderer.h"
#include "app/TSettings.h"
#include "app/TTermins.h"
#include "app/TUserInfo.h"
#include "gfx/TFaderShadow.h"
#include "gfx/TGameCursors.h"
#include "screens/TMapWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyTutorialWindow.h"
#include "ui/TMyWindowManager.h"
#include "ui/TPointPageShower.h"

namespace {
// Where the shipped layouts put things: the first card's corner and the card pitch (a 216 card
// and the gaps of "mapboardbox"), the stage buttons, the menu button and the mode switches.
constexpr int kGridX = 191, kGridY = 170, kPitchX = 256, kPitchY = 246;
constexpr int kPrevX = 95, kPrevY = 401, kNextX = 1271, kNextY = 401;
constexpr int kMenuX = 135, kMenuY = 720, kUsualX = 1231, kUsualY = 720, kMixedX = 1031, kMixedY = 720;

class MapTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) WritePicture(name);
        // Mode 0: three levels, then nine, then a stage without levels. Mode 1: one stage of one.
        std::string nine;
        for (int i = 0; i < 9; ++i) nine += Level("d.png");
        LoadCatalogue("<stage>" + Level("a.png") + Level("b.png") + Level("c.png") + "</stage><stage>" + nine +
                          "</stage><stage/>",
                      "<stage>" + Level("d.png") + "</stage>");
        // Fader 1 of every screen change: a new screen waits for it, so the tests see it pending.
        mWindows->AddFader(new TFaderShadow());
    }

    // A map as the screen, shown at once.
    TMapWindow* OpenMap()
    {
        auto* map = new TMapWindow();
        TMyWindow* old = mWindows->GetTopScreen();  // changed at once, the old screen is ours
        mWindows->SetScreen(map, true, 0);
        if (old) {
            old->Hide();
            delete old;
        }
        return map;
    }

    // The centre of slot k of the shown page.
    static int SlotX(int k) { return kGridX + kPitchX * (k % 4) + 100; }
    static int SlotY(int k) { return kGridY + kPitchY * (k / 4) + 100; }

    void ClickDot(TMapWindow* map, int dot)
    {
        TPointPageShower* dots = map->GetPageDots();
        ASSERT_NE(dots, nullptr);
        ASSERT_LT(dot, static_cast<int>(dots->mDots.size()));
        Click(dots->mX + dots->mDots[dot].x, dots->mY + dots->mDots[dot].y);
    }

    static bool LockedTipShowing()
    {
        TMyTutorialWindow* tip = TMyTutorialWindow::Existing();
        return tip && tip->IsShowingTip() && tip->mTipName == "TipMapLockedCities";
    }
};

// ---- locking ---------------------------------------------------------------------------------

struct LockCase {
    const char* name;
    int finished;    // levels of the first stage with a best score (it has three)
    int bypassKeys;  // backquote releases before the move
    bool useDot;     // a click on the third stage's dot, else "next" once
    int stageAfter;  // the stage shown afterwards
    bool lockedTip;
};

void PrintTo(const LockCase& c, std::ostream* out)
{
    *out << c.name;
}

class MapLockTest : public MapTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(MapLockTest, OpensLaterStagesOnlyWhenTheFirstIsDoneOrBypassed)
{
    const LockCase& c = GetParam();
    FinishFirstLevels(0, c.finished);
    TMapWindow* map = OpenMap();
    for (int i = 0; i < c.bypassKeys; ++i) Key(TMapWindow::kKeyBypass);
    if (c.useDot)
        ClickDot(map, 2);
    else
        Click(kNextX, kNextY);
    EXPECT_EQ(map->GetCurrentStage(), c.stageAfter);
    EXPECT_EQ(map->GetPageDots()->mCurrentPage, c.stageAfter) << "the dots follow the stage";
    mWindows->Update(1.0f / 60.0f);  // a tip shows once its fade-in has begun
    EXPECT_EQ(LockedTipShowing(), c.lockedTip);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapLockTest,
                         ::testing::Values(LockCase{"next with the first stage unfinished", 2, 0, false, 0, true},
                                           LockCase{"dot with the first stage unfinished", 2, 0, true, 0, true},
                                           LockCase{"next with nothing finished after backquote", 0, 1, false, 1,
                                                    false},
                                           LockCase{"dot with nothing finished after backquote", 0, 1, true, 2, false},
                                           LockCase{"backquote twice locks again", 0, 2, false, 0, true},
                                           LockCase{"next with the first stage finished", 3, 0, false, 1, false},
                                           LockCase{"dot with the first stage finished", 3, 0, true, 2, false}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(MapTest, StageButtonsStopAtBothEndsOfTheList)
{
    FinishFirstLevels(0, 3);
    TMapWindow* map = OpenMap();
    auto* prev = dynamic_cast<TMyButton*>(map->FindChild("prevpage"));
    auto* next = dynamic_cast<TMyButton*>(map->FindChild("nextpage"));
    ASSERT_TRUE(prev && next);
    EXPECT_TRUE(prev->mDisabled);
    EXPECT_FALSE(next->mDisabled);
    Click(kNextX, kNextY);
    Click(kNextX, kNextY);
    EXPECT_EQ(map->GetCurrentStage(), 2);
    EXPECT_TRUE(next->mDisabled) << "the last stage";
    EXPECT_FALSE(prev->mDisabled);
    Click(kNextX, kNextY);
    EXPECT_EQ(map->GetCurrentStage(), 2);
    Click(kPrevX, kPrevY);
    EXPECT_EQ(map->GetCurrentStage(), 1);
}

TEST_F(MapTest, ClickToPlayTipComesAfterASecondAndAHalf)
{
    OpenMap();
    Run(1.25f, 0.125f);
    TMyTutorialWindow* tip = TMyTutorialWindow::Existing();
    EXPECT_FALSE(tip && tip->IsShowingTip());
    Run(0.25f, 0.125f);
    tip = TMyTutorialWindow::Existing();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsShowingTip());
    EXPECT_EQ(tip->mTipName, "TipMapClickToPlay");
}

TEST_F(MapTest, ADismissedTipStaysDismissedAfterTheProfileIsReloaded)
{
    OpenMap();
    Run(1.5f, 0.125f);
    TMyTutorialWindow* tip = TMyTutorialWindow::Existing();
    ASSERT_TRUE(tip && tip->IsShowingTip());
    Run(1.0f, 0.125f);  // at rest
    Click(1300, 20);    // any click ends it; this one lands on nothing of the map
    Run(1.0f, 0.125f);
    ASSERT_FALSE(tip->IsShowingTip());

    // Back to the main menu, which reads the player's file again, then to a new map.
    ASSERT_TRUE(gSettings->LoadCurrentUser());
    OpenMap();
    Run(2.0f, 0.125f);
    tip = TMyTutorialWindow::Existing();
    EXPECT_FALSE(tip && tip->IsShowingTip()) << "the skipped tip came back";
}

// The tips stand clear of every card, so that a player sees what the tip speaks of; the next-stage
// tip points down at the next-stage button.
TEST_F(MapTest, TipsLeaveTheCardsClearAndTheNextStageTipPointsAtItsButton)
{
    UseShippedAssets({"textures/gui/panel_tutorial.png"});
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += Level("a.png");
    LoadCatalogue("<stage>" + eight + "</stage><stage>" + Level("b.png") + "</stage>",
                  "<stage>" + Level("d.png") + "</stage><stage>" + Level("d.png") + "</stage>");
    // The cards whose rim (the card's colour round the thumbnail) something hides, off the top band
    // that a tip's soft shadow may brush.
    auto cardsHidden = [this]() {
        mWindows->Draw();
        std::vector<int> hidden;
        for (int k = 0; k < 8; ++k) {
            const int x = kGridX + kPitchX * (k % 4);
            const int y = kGridY + kPitchY * (k / 4);
            for (const auto& [px, py] :
                 {std::pair{x + 3, y + 40}, {x + 212, y + 40}, {x + 3, y + 176}, {x + 212, y + 176}})
                if (!Near(ReadPixel(px, py), kCard)) {
                    hidden.push_back(k);
                    break;
                }
        }
        return hidden;
    };

    OpenMap();
    Run(2.5f, 0.125f);  // shown and at rest
    TMyTutorialWindow* tip = TMyTutorialWindow::Existing();
    ASSERT_TRUE(tip && tip->IsShowingTip());
    EXPECT_EQ(tip->mTipName, "TipMapClickToPlay");
    EXPECT_EQ(cardsHidden(), std::vector<int>{});
    Click(1300, 20);
    Run(1.0f, 0.125f);

    FinishFirstLevels(0, 5);
    OpenMap();
    Run(2.5f, 0.125f);
    ASSERT_TRUE(tip->IsShowingTip());
    EXPECT_EQ(tip->mTipName, "TipMapClickToNextStage");
    EXPECT_EQ(cardsHidden(), std::vector<int>{});
    ASSERT_EQ(tip->mArrows.size(), 1u);
    const TutorialArrowSprite_t& arrow = *tip->mArrows[0];
    EXPECT_EQ(arrow.mA, 90) << "pointing down";
    EXPECT_EQ(arrow.mX, kNextX);
    EXPECT_TRUE(arrow.mY < kNextY - 32 && arrow.mY > kNextY - 120) << "just above the button: " << arrow.mY;
}

// ---- thumbnails ------------------------------------------------------------------------------

// Each thumbnail cell is 100 x 100 on the screen: the picture is 2 x 2, the thumbnail 200 x 200 at
// (8, 8) of its card. 'P' expects the cell's own colour, 'G' the grey of an unpainted cell.
struct ThumbCase {
    const char* name;
    bool withFile;
    std::vector<uint8_t> cells;
    const char* expect;  // cells (0, 0), (1, 0), (0, 1), (1, 1)
    bool mark;
};

void PrintTo(const ThumbCase& c, std::ostream* out)
{
    *out << c.name;
}

class MapThumbnailTest : public MapTest, public ::testing::WithParamInterface<ThumbCase> {};

TEST_P(MapThumbnailTest, ShowsThePictureAsTheProgressFileHasIt)
{
    const ThumbCase& c = GetParam();
    if (c.withFile) WriteProgress("a", c.cells);
    TMapWindow* map = OpenMap();
    mWindows->Draw();
    const int left = kGridX + 8, top = kGridY + 8;
    for (int cell = 0; cell < 4; ++cell) {
        // Off the corner where the mark may lie.
        const uint32_t pixel = ReadPixel(left + 30 + 100 * (cell % 2), top + 30 + 100 * (cell / 2));
        const SDL_Color& colour = kPalette[static_cast<size_t>(cell)];
        const uint32_t own = 0xFF000000u | (colour.r << 16) | (colour.g << 8) | colour.b;
        if (c.expect[cell] == 'P') {
            EXPECT_TRUE(Near(pixel, own)) << "cell " << cell << " painted: " << Hex(pixel);
        } else {
            EXPECT_FALSE(Near(pixel, own, 20)) << "cell " << cell << " unpainted: " << Hex(pixel);
            EXPECT_TRUE(Red(pixel) == Green(pixel) && Green(pixel) == Blue(pixel)) << "grey: " << Hex(pixel);
        }
    }
    // The mark sits in the slot's bottom-right corner: 48 x 48 ending at 200, 200 of the slot.
    const uint32_t corner = ReadPixel(kGridX + 200 - 10, kGridY + 200 - 10);
    EXPECT_EQ(Near(corner, kMark), c.mark) << Hex(corner);
    EXPECT_EQ(map->GetView().mPages[0]->mSlots[0]->mCompleted, c.mark);
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"test.Load", "test.CreateScreenShoot", "test.Load"}));
    SaveShot(std::string("map_") + CaseName(c.name));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapThumbnailTest,
    ::testing::Values(ThumbCase{"no progress file", false, {}, "GGGG", false},
                      ThumbCase{"two cells painted", true, {0, 1, 255, 255}, "PPGG", false},
                      ThumbCase{"every cell painted", true, {0, 1, 2, 3}, "PPPP", true},
                      ThumbCase{"a file of another picture's size", true, {0, 1, 2, 3, 0}, "GGGG", false}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(MapTest, HoverFramesTheThumbnailUnderThePointer)
{
    OpenMap();
    Move(SlotX(1), SlotY(1));
    mWindows->Draw();
    EXPECT_TRUE(Near(ReadPixel(kGridX + kPitchX + 1, kGridY + 100), 0xFFFFD000u)) << "frame on the hovered card";
    EXPECT_TRUE(Near(ReadPixel(kGridX + 1, kGridY + 100), kCard)) << "no frame on the others";
}

// Locks in a departure: the written hover makes the hand current over a card and never puts the
// default back, so the hand stays on over the empty map as if it could be clicked there.
TEST_F(MapTest, TheHandShowsOverACardOnly)
{
    SaveSolidPng("cur/arrow.png", 8, 8, 0xFFFF0000);
    SaveSolidPng("cur/hand.png", 8, 8, 0xFF0000FF);
    WriteAssetFile("cursors.xml", R"(<c><cursors><cursor name="default" filename="cur/arrow"/>
        <cursor name="hand" filename="cur/hand"/></cursors></c>)");
    LoadGameCursors("cursors.xml");
    OpenMap();
    TGameCursors* cursors = TGameCursors::Instance();
    Move(SlotX(0), SlotY(0));
    ASSERT_NE(cursors->GetCurrent(), nullptr);
    EXPECT_EQ(cursors->GetCurrent()->mName, "hand");
    Move(SlotX(1), SlotY(1));
    EXPECT_EQ(cursors->GetCurrent()->mName, "hand") << "from one card straight onto the next";
    Move(kGridX - 40, kGridY - 40);
    EXPECT_EQ(cursors->GetCurrent()->mName, "default");
    TGameCursors::Destroy();
}

// Each card is kept as one picture: drawn again when its thumbnail or its mark changes, or when the
// renderer lost its targets, and never for frames, hovers or presses alone.
TEST_F(MapTest, ACardIsDrawnAgainOnlyWhenItsThumbnailOrMarkChanges)
{
    TMapWindow* map = OpenMap();
    const auto& slots = map->GetView().mPages[0]->mSlots;
    ASSERT_EQ(slots.size(), 3u);
    auto renders = [&slots] {
        std::vector<int32_t> counts;
        for (const auto& slot : slots) counts.push_back(slot->GetCardRenders());
        return counts;
    };
    mWindows->Draw();
    EXPECT_EQ(renders(), (std::vector<int32_t>{1, 1, 1}));
    mWindows->Draw();
    Move(SlotX(1), SlotY(1));
    mWindows->Draw();
    Press(SlotX(1), SlotY(1));
    mWindows->Draw();
    Release(SlotX(5), SlotY(5));
    mWindows->Draw();
    EXPECT_EQ(renders(), (std::vector<int32_t>{1, 1, 1})) << "frames, hovers and presses keep the cards";

    // The first picture painted whole: its thumbnail rendered anew, and now it carries the mark.
    WriteProgress("a", {0, 1, 2, 3});
    slots[0]->LoadThumbnail(gSettings->GetCurrentUserIdText());
    ASSERT_TRUE(slots[0]->mCompleted);
    mWindows->Draw();
    EXPECT_EQ(renders(), (std::vector<int32_t>{2, 1, 1}));
    EXPECT_TRUE(Near(ReadPixel(kGridX + 200 - 10, kGridY + 200 - 10), kMark)) << "the mark on the first card";
    const SDL_Color& last = kPalette[3];
    EXPECT_TRUE(
        Near(ReadPixel(kGridX + 8 + 130, kGridY + 8 + 110), 0xFF000000u | (last.r << 16) | (last.g << 8) | last.b))
        << "its last cell painted";
    EXPECT_FALSE(Near(ReadPixel(kGridX + kPitchX + 200 - 10, kGridY + 200 - 10), kMark)) << "none on the second";

    // Completion alone changes the card too.
    slots[2]->mCompleted = true;
    mWindows->Draw();
    EXPECT_EQ(renders(), (std::vector<int32_t>{2, 1, 2}));
    EXPECT_TRUE(Near(ReadPixel(kGridX + 2 * kPitchX + 200 - 10, kGridY + 200 - 10), kMark));

    // Render targets lost with the device: every card is drawn again, once.
    gRenderer->OnTargetsLost();
    mWindows->Draw();
    mWindows->Draw();
    EXPECT_EQ(renders(), (std::vector<int32_t>{3, 2, 3}));
}

// A kept card is copied in pieces, its solid middle plainly and its rim blended; at a scale that
// rounds each piece's edges apart none may leave a line of the map showing through. A card drawn
// anew in the middle of a scaled frame leaves the frame at its scale.
TEST_F(MapTest, AKeptCardShowsNoSeamAtAnyScale)
{
    TMapWindow* map = OpenMap();
    MapLevelSlot_t& first = *map->GetView().mPages[0]->mSlots[0];
    SDL_Renderer* renderer = gRenderer->renderer;
    for (float scale : {0.5f, 0.7496f, 0.9375f, 1.1f, 1.4055f}) {
        // Drawn anew inside the scaled frame, which must go on at its scale afterwards.
        first.mCompleted = !first.mCompleted;
        SDL_RenderSetScale(renderer, scale, scale);
        mWindows->Draw();
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        auto at = [scale](int virtualPixel) { return static_cast<int>(virtualPixel * scale); };
        int seams = 0;
        for (int x = at(kGridX); x < at(kGridX + 216) - 1; ++x)
            seams += Near(ReadPixel(x, at(kGridY + 100)), kBackground);
        for (int y = at(kGridY); y < at(kGridY + 216) - 1; ++y)
            seams += Near(ReadPixel(at(kGridX + 100), y), kBackground);
        EXPECT_EQ(seams, 0) << "scale " << scale;
    }
}

// ---- stages of other sizes -------------------------------------------------------------------

TEST_F(MapTest, NineLevelsMakeTwoPagesOfWhichOnlyTheFirstShows)
{
    FinishFirstLevels(0, 3);
    TMapWindow* map = OpenMap();
    Click(kNextX, kNextY);
    ASSERT_EQ(map->GetCurrentStage(), 1);
    ASSERT_EQ(map->GetView().mPages.size(), 2u);
    EXPECT_EQ(map->GetView().mPages[0]->mSlots.size(), 8u);
    EXPECT_EQ(map->GetView().mPages[1]->mSlots.size(), 1u);
    // The ninth level would sit where the first card of the third row is: nothing is there.
    Click(SlotX(8), SlotY(8));
    EXPECT_EQ(mWindows->GetPendingScreen(), nullptr);
}

TEST_F(MapTest, StageWithoutLevelsShowsAnEmptyPage)
{
    FinishFirstLevels(0, 3);
    TMapWindow* map = OpenMap();
    ClickDot(map, 2);
    ASSERT_EQ(map->GetCurrentStage(), 2);
    EXPECT_TRUE(map->GetView().mPages.empty());
    mWindows->Draw();
    EXPECT_TRUE(Near(ReadPixel(SlotX(0), SlotY(0)), kBackground)) << "no card where the first level would be";
    Click(SlotX(0), SlotY(0));
    EXPECT_EQ(mWindows->GetPendingScreen(), nullptr);
    EXPECT_EQ(GetCurrentModeProgress().mCurrentLevel, -1);
}

// Locks a departure: the board plays picture levels only, so a card for another level would fade to
// the room and straight back to the map.
TEST_F(MapTest, LevelsThatAreNoPicturesGetNoCardAndTheCardsKeepTheirLevels)
{
    LoadCatalogue("<stage>" + Level("a.png") + "<level type=\"xo\" filename=\"b.png\"/>" + Level("c.png") +
                      "<level type=\"m3\" filename=\"d.png\"/></stage>",
                  "<stage>" + Level("d.png") + "</stage>");
    TMapWindow* map = OpenMap();
    ASSERT_EQ(map->GetView().mPages.size(), 1u);
    const auto& slots = map->GetView().mPages[0]->mSlots;
    ASSERT_EQ(slots.size(), 2u) << "a card for each picture only";
    EXPECT_EQ(slots[1]->mPictureName, "textures/pics/c.png");
    mWindows->Draw();
    EXPECT_TRUE(Near(ReadPixel(SlotX(2), SlotY(2)), kBackground)) << "no card after the two pictures";
    // The second card is the stage's third level: that is the level the board must start.
    Click(SlotX(1), SlotY(1));
    EXPECT_EQ(GetCurrentModeProgress().mCurrentLevel, 2);
}

// ---- choosing a level ------------------------------------------------------------------------

TEST_F(MapTest, ClickStoresTheLevelAndChangesToTheRoom)
{
    OpenMap();
    Click(SlotX(2), SlotY(2));
    ASSERT_NE(mWindows->GetPendingScreen(), nullptr);
    EXPECT_EQ(mWindows->GetPendingScreen()->mId, 4);
    EXPECT_EQ(GetCurrentModeProgress().mCurrentStage, 0);
    EXPECT_EQ(GetCurrentModeProgress().mCurrentLevel, 2);
}

// Locks in a departure: the written map closes the tip window at every level choice and when it is
// left, so an idle tip window flies out, playing its "flywindow" sound with nothing on show.
TEST_F(MapTest, ChoosingALevelWithNoTipOnShowFliesNoTipOut)
{
    OpenMap();
    TMyTutorialWindow* tip = TMyTutorialWindow::Instance();
    ASSERT_FALSE(tip->IsShowingTip());
    Click(SlotX(0), SlotY(0));
    ASSERT_NE(mWindows->GetPendingScreen(), nullptr);
    EXPECT_NE(tip->GetFlyState(), TFlyWindow::kFlyingOut);
}

TEST_F(MapTest, ReleaseOverAnotherThumbnailStartsThatOne)
{
    TMapWindow* map = OpenMap();
    Move(SlotX(0), SlotY(0));
    Press(SlotX(0), SlotY(0));
    EXPECT_TRUE(map->GetView().mPages[0]->mSlots[0]->mPressed);
    Move(SlotX(1), SlotY(1));
    EXPECT_FALSE(map->GetView().mPages[0]->mSlots[0]->mPressed) << "moving off releases it";
    Release(SlotX(1), SlotY(1));
    EXPECT_EQ(GetCurrentModeProgress().mCurrentLevel, 1);
}

TEST_F(MapTest, AChoiceMadeWhileTheFaderRunsTakesOverFromTheFirst)
{
    OpenMap();
    Click(SlotX(0), SlotY(0));
    TMyWindow* room = mWindows->GetPendingScreen();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(mWindows->IsFadeRunning());
    Click(SlotX(1), SlotY(1));
    ASSERT_NE(mWindows->GetPendingScreen(), nullptr);
    EXPECT_NE(mWindows->GetPendingScreen(), room) << "a new room for the second choice";
    EXPECT_EQ(mWindows->GetPendingScreen()->mId, 4);
    EXPECT_EQ(GetCurrentModeProgress().mCurrentLevel, 1);
    Click(kMenuX, kMenuY);
    ASSERT_NE(mWindows->GetPendingScreen(), nullptr);
    EXPECT_EQ(mWindows->GetPendingScreen()->mId, 5) << "and the menu button's main menu after it";
}

TEST_F(MapTest, MenuButtonChangesToANewMainMenu)
{
    OpenMap();
    Click(kMenuX, kMenuY);
    ASSERT_NE(mWindows->GetPendingScreen(), nullptr);
    EXPECT_EQ(mWindows->GetPendingScreen()->mId, 5);
}

TEST_F(MapTest, ModeSwitchShowsThatModesStageAndPlaysIt)
{
    TMapWindow* map = OpenMap();
    ASSERT_EQ(map->GetPageDots()->mPageCount, 3);
    Click(kUsualX, kUsualY);
    EXPECT_EQ(GetUserInfo()->GetCurrentMode(), 1);
    EXPECT_EQ(map->GetPageDots()->mPageCount, 3) << "the dots count the stages of the mode-0 list";
    ASSERT_EQ(map->GetView().mPages.size(), 1u);
    EXPECT_EQ(map->GetView().mPages[0]->mSlots.size(), 1u);
    Click(kMixedX, kMixedY);
    EXPECT_EQ(GetUserInfo()->GetCurrentMode(), 0);
    EXPECT_EQ(map->GetView().mPages[0]->mSlots.size(), 3u);
    Click(kUsualX, kUsualY);
    Click(SlotX(0), SlotY(0));
    EXPECT_EQ(GetUserInfo()->GetModeProgress(1).mCurrentLevel, 0);
    EXPECT_EQ(GetUserInfo()->GetModeProgress(0).mCurrentLevel, -1) << "the other mode is untouched";
}

TEST_F(MapTest, F5ReadsTheShortFormOfTheTextTable)
{
    OpenMap();
    WriteAssetFile("termins.xml", R"(<strings><string id="MapHello" value="Hello"/></strings>)");
    Key(TMapWindow::kKeyReloadTexts);
    EXPECT_EQ(TTermins::Instance()->GetText("maphello"), L"Hello");
}

// ---- a layout that lacks controls --------------------------------------------------------------

TEST_F(MapTest, LayoutWithoutItsControlsIsLoggedAndStillWorks)
{
    WriteAssetFile("ui/map.xml", "<layout><object name=\"window\" type=\"window\" x=\"683\" y=\"384\" w=\"1366\" "
                                 "h=\"768\"/></layout>");
    TMapWindow* map = OpenMap();
    EXPECT_EQ(map->GetPageDots(), nullptr);
    Key(TMapWindow::kKeyBypass);
    Click(SlotX(0), SlotY(0));
    mWindows->Update(2.0f);  // the tip timers run out
    mWindows->Draw();
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"no button \"nextpage\"", "\"pagescounter\""}));
    EXPECT_EQ(GetCurrentModeProgress().mCurrentLevel, 0) << "the thumbnails still work";
}
}  // namespace
