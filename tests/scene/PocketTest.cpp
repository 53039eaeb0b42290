// Pockets: read from the room file with their nesting, opened over a dimmed room and drawn over it,
// shrunk shut and let go of, the profile marks they leave, the zoom of the room behind, and
// names that lead nowhere.
#include <gtest/gtest.h>

#include <cfloat>
#include <ostream>

#include "RoomTestSupport.h"
#include "app/Constants.h"
#include "app/TPlatform.h"
#include "app/TUserInfo.h"
#include "gfx/TFaderShadow.h"
#include "scene/TEffectorsFactory.h"
#include "scene/TPocket.h"
#include "scene/TShowPocketEffector.h"

namespace {
std::string RectText(const Rect_t& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

constexpr uint32_t kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF;
// The study behind the shadow: 30 % of its red is left.
constexpr uint32_t kDimRed = 0x4C0000;

// A host that also writes down the shows and hides of the scenes it owns.
class TShowingOwner : public TRecordingOwner {
public:
    void OnShow(TGameSpace* scene) override { Note("show " + scene->GetSceneName()); }
    bool OnHide(TGameSpace* scene) override
    {
        Note("hide " + scene->GetSceneName());
        return false;
    }
};

class PocketTest : public RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        WriteAssetFile("rooms/study.xml",
                       ReadWholeFile(std::string(VORLIN_SOURCE_DIR) + "/tests/scene/fixtures/rooms/study.xml"));
        // The shadow's picture: black over the whole window.
        SaveSolidPng("textures/gui/sh1.png", WindowWidth(), WindowHeight(), 0xFF000000);
        // Start-up makes the effector factory; a pocket gets its grow-and-shrink effector from it.
        TEffectorsFactory::Create();
    }
    void TearDown() override
    {
        mRoom.reset();
        TEffectorsFactory::Destroy();
        RoomTest::TearDown();
    }
    void LoadStudy()
    {
        mRoom = std::make_unique<TRoom>();
        ASSERT_TRUE(mRoom->Load("rooms/study.xml"));
        mRoom->FinishLoad(0);
        mDrawer = dynamic_cast<TPocket*>(mRoom->FindPocket("drawer"));
        mJewelBox = dynamic_cast<TPocket*>(mRoom->FindPocket("jewelbox"));
        mCupboard = dynamic_cast<TPocket*>(mRoom->FindPocket("cupboard"));
        ASSERT_TRUE(mDrawer && mJewelBox && mCupboard);
    }
    TObject* Object(const std::string& name) const { return mRoom->FindObject(name); }
    void Step(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.02f) mRoom->Update(0.02f);
    }
    void Draw()
    {
        ClearScreen(kBlack);
        mRoom->DrawLayer0();
    }
    bool Is(int x, int y, uint32_t rgb) const { return Near(ReadPixel(x, y), rgb, 3); }
    size_t LogCount(const std::string& text) const
    {
        const std::string log = ReadLog();
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }

    std::unique_ptr<TRoom> mRoom;
    TPocket* mDrawer = nullptr;
    TPocket* mJewelBox = nullptr;
    TPocket* mCupboard = nullptr;
};

TEST_F(PocketTest, TheRoomFileGivesPocketsTheirNestingPlaceAndKeys)
{
    LoadStudy();
    ASSERT_EQ(mRoom->GetPockets().size(), 2u);
    EXPECT_EQ(mRoom->GetPockets()[0].get(), mDrawer);
    EXPECT_EQ(mDrawer->GetPockets().size(), 1u);
    EXPECT_EQ(mDrawer->GetParentRoom(), mRoom.get());
    EXPECT_EQ(mJewelBox->GetParentRoom(), mDrawer);
    EXPECT_EQ(mJewelBox->GetFullName(), "study.drawer.jewelbox");
    EXPECT_EQ(mDrawer->GetKind(), TGameSpace::kKindPocket);
    // The room's folder, not the pocket's own.
    EXPECT_EQ(mDrawer->GetFolder(), "rooms/meadow/");
    EXPECT_EQ(mDrawer->GetShowSound(), "showpocket");
    EXPECT_EQ(mDrawer->GetHideSound(), "hidepocket");
    EXPECT_EQ(mDrawer->GetToolsToClose(), (std::vector<std::string>{"key", "coin"}));
    EXPECT_FALSE(mDrawer->CanShowBackHint());
    EXPECT_NE(dynamic_cast<TShowPocketEffector*>(mDrawer->GetSceneEffector()), nullptr);
    EXPECT_EQ(mCupboard->GetSceneEffector(), nullptr) << "alloweffectorshow=0";
    // The first object is the drawer's box; the jewel box names its own.
    EXPECT_EQ(mDrawer->GetBoxObjectName(), "letter");
    // Pictures not loaded yet, the boxes have no size; loading the pictures takes the objects' union.
    EXPECT_EQ(RectText(mDrawer->GetRect()), "100,100 0x0");
    EXPECT_EQ(RectText(mJewelBox->GetRect()), "260,150 0x0");
    mDrawer->FinishLoad(0);
    mJewelBox->FinishLoad(0);
    EXPECT_EQ(RectText(mDrawer->GetRect()), "100,100 60x30");
    EXPECT_EQ(RectText(mJewelBox->GetRect()), "260,150 20x20");
    EXPECT_EQ(RectText(mCupboard->GetRect()), "5,0 0x0") << "a box that names nothing leaves the rectangle";
    // A pocket answers itself first, then its own sub-pockets only.
    EXPECT_EQ(mDrawer->MatchPocket("drawer"), mDrawer);
    EXPECT_EQ(mDrawer->MatchPocket("jewelbox"), mJewelBox);
    EXPECT_EQ(mCupboard->MatchPocket("jewelbox"), nullptr);
    // The pocket's objects hear the pocket, and the room finds them.
    EXPECT_EQ(Object("letter")->GetListener(), static_cast<TObjectListener*>(mDrawer));
    EXPECT_EQ(Object("ring")->GetOwnerScene(), mJewelBox);
}

TEST_F(PocketTest, APocketOpensOverTheDimmedRoomAndShrinksShutAgain)
{
    LoadStudy();
    TShowingOwner owner;
    mRoom->SetOwnerListener(&owner);
    mRoom->Show();
    mRoom->OnClicked(Object("desk"));
    ASSERT_EQ(mRoom->GetOpenPocket(), mDrawer);
    EXPECT_TRUE(mDrawer->IsOpened());
    EXPECT_EQ(mDrawer->GetScaleX(), TPocket::kPopOutScale) << "it grows from a fifth of its size";
    ASSERT_NE(mRoom->GetShadow(), nullptr);
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue(kPropIHelpShown, kHelpWasShowPocket));
    Step(0.4f);
    EXPECT_EQ(mDrawer->GetScaleX(), 1.0f);
    Draw();
    EXPECT_TRUE(Is(10, 10, kDimRed)) << "the study behind: " << Hex(ReadPixel(10, 10));
    EXPECT_TRUE(Is(110, 110, kBlue)) << "the letter: " << Hex(ReadPixel(110, 110));
    EXPECT_TRUE(Is(210, 110, kRed)) << "the back image: " << Hex(ReadPixel(210, 110));

    EXPECT_TRUE(mRoom->ClosePocket(false));
    EXPECT_EQ(mRoom->GetShadow(), nullptr);
    EXPECT_FALSE(mDrawer->IsOpened());
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue("PH", "study.drawer"));
    auto* effector = dynamic_cast<TShowPocketEffector*>(mDrawer->GetSceneEffector());
    ASSERT_NE(effector, nullptr);
    EXPECT_EQ(effector->GetMode(), TShowPocketEffector::kHide);
    EXPECT_EQ(effector->GetShowListener(), static_cast<TShowPocketEffectorListener*>(mRoom.get()));
    EXPECT_EQ(mRoom->GetOpenPocket(), mDrawer) << "shown while it shrinks";
    Step(0.4f);
    EXPECT_EQ(mRoom->GetOpenPocket(), nullptr);
    EXPECT_FALSE(mDrawer->AreResourcesLoaded()) << "its pictures go once it has shrunk";
    EXPECT_FALSE(mDrawer->GetBackImage().GetTexture());
    Draw();
    EXPECT_TRUE(Is(10, 10, kRed)) << Hex(ReadPixel(10, 10));
    EXPECT_TRUE(Is(110, 110, kBlack)) << Hex(ReadPixel(110, 110));

    const std::vector<std::string> heard = owner.mCalls;
    EXPECT_NE(std::find(heard.begin(), heard.end(), "show drawer"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "hide drawer"), heard.end());
}

// Locks a departure: shown again, a pocket that opens at once takes its effector off its last
// shrinking, and so stays at full size and open; left on it, the shrinking went on, and its end
// released the pictures of the pocket just opened and took it off the room.
TEST_F(PocketTest, APocketOpenedAgainWhileItShrinksStaysOpenAtFullSize)
{
    WriteAssetFile("rooms/hall.xml", R"(<room><Common name="hall" folder="rooms/meadow/"/>
        <Objects><object id="door" name="red" x="0" y="0" cob="1" pocket="closet"/></Objects>
        <pockets><pocket name="closet" appeartime="0" disappeartime="0.3" activateshadow="0">
            <object id="coat" name="blue" x="100" y="100" cob="1"/></pocket></pockets></room>)");
    mRoom = std::make_unique<TRoom>();
    ASSERT_TRUE(mRoom->Load("rooms/hall.xml"));
    mRoom->FinishLoad(0);
    auto* closet = dynamic_cast<TPocket*>(mRoom->FindPocket("closet"));
    ASSERT_NE(closet, nullptr);
    mRoom->OnClicked(Object("door"));
    ASSERT_EQ(mRoom->GetOpenPocket(), closet);
    EXPECT_EQ(closet->GetScaleX(), 1.0f) << "appeartime 0 opens at full size";
    mRoom->ClosePocket(false);
    Step(0.1f);
    ASSERT_EQ(mRoom->GetOpenPocket(), closet) << "still shrinking";
    mRoom->OnClicked(Object("door"));
    EXPECT_EQ(closet->GetScaleX(), 1.0f);
    Step(0.4f);
    EXPECT_EQ(mRoom->GetOpenPocket(), closet);
    EXPECT_EQ(closet->GetScaleX(), 1.0f);
    EXPECT_TRUE(closet->AreResourcesLoaded());
}

TEST_F(PocketTest, ClosingAPocketRunsItsCloseListsAndMarksTheProfile)
{
    LoadStudy();
    TShowingOwner owner;
    mRoom->SetOwnerListener(&owner);
    mRoom->OpenPocket(mDrawer, 0, 0);
    owner.mCalls.clear();
    EXPECT_TRUE(mRoom->TryClosePocket(false));
    // Once as a room does for its host, once more as every pocket does.
    EXPECT_EQ(owner.mCalls, (std::vector<std::string>{"unlock desk", "closed drawer", "unlock desk"}));
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue("PD", "study.drawer"));
}

TEST_F(PocketTest, APocketGrowsFromTheClickedObjectUnlessItHasAStartPointOfItsOwn)
{
    LoadStudy();
    mRoom->OnClicked(Object("desk"));
    EXPECT_EQ(mDrawer->GetStartX(), 10.0f);
    EXPECT_EQ(mDrawer->GetStartY(), 10.0f);
    mDrawer->OpenPocket(mJewelBox, 1.0f, 1.0f);
    EXPECT_EQ(mJewelBox->GetStartX(), 250.0f);
    EXPECT_EQ(mJewelBox->GetStartY(), 20.0f);
    EXPECT_EQ(mJewelBox->GetScaleX(), 1.0f) << "appeartime 0 opens at full size";
    EXPECT_EQ(mDrawer->GetShadow(), nullptr) << "activateshadow=0";
    // Closed and opened by a tool, the drawer grows from the corner, not from the desk again.
    mRoom->ClosePocket(true);
    EXPECT_EQ(mDrawer->GetOpenPocket(), nullptr) << "disappeartime 0 lets go at once";
    Step(0.4f);
    mRoom->OpenPocket(mDrawer, 0.0f, 0.0f);
    EXPECT_EQ(mDrawer->GetStartX(), 0.0f);
    EXPECT_EQ(mDrawer->GetStartY(), 0.0f);
}

TEST_F(PocketTest, TheEndOfAShrinkingReleasesThePocketThatShrank)
{
    LoadStudy();
    mRoom->OnClicked(Object("desk"));
    Step(0.4f);
    mRoom->ClosePocket(false);
    ASSERT_EQ(mRoom->GetOpenPocket(), mDrawer);
    // The cupboard opens while the drawer is still shrinking.
    mRoom->OnClicked(Object("shelf"));
    ASSERT_EQ(mRoom->GetOpenPocket(), mCupboard);
    EXPECT_TRUE(mCupboard->AreResourcesLoaded());
    for (int i = 0; i < 20; ++i) mDrawer->Update(0.02f);
    EXPECT_EQ(mRoom->GetOpenPocket(), mCupboard) << "the cupboard stays open";
    EXPECT_TRUE(mCupboard->AreResourcesLoaded());
    EXPECT_FALSE(mDrawer->AreResourcesLoaded());
}

struct ZoomCase {
    const char* name;
    float start;
    int32_t offset;
    float zoom;
};

void PrintTo(const ZoomCase& c, std::ostream* out)
{
    *out << c.name;
}

class PocketZoomTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(PocketZoomTest, TheRoomBehindZoomsTowardsAStartPointRightOfTheCentre)
{
    const ZoomCase& c = GetParam();
    int32_t offset = 12345;
    const float zoom = TPocket::ParentZoom(1366, c.start, offset);
    EXPECT_EQ(offset, c.offset);
    EXPECT_NEAR(zoom, c.zoom, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, PocketZoomTest,
                         ::testing::Values(ZoomCase{"left of the centre", 100.0f, 0, 1.0f},
                                           ZoomCase{"on the centre", 683.0f, 0, 1.0f},
                                           ZoomCase{"under a pixel right of the centre", 683.9f, 0, 1.0f},
                                           ZoomCase{"one pixel right of the centre", 684.0f, -1, 1366.0f},
                                           ZoomCase{"a quarter screen right", 1024.5f, -341, 1366.0f / 341.0f},
                                           ZoomCase{"on the right edge", 1366.0f, -683, 2.0f},
                                           ZoomCase{"far beyond the edge", 2049.0f, -1366, 1.0f},
                                           ZoomCase{"unset", FLT_MAX, INT32_MIN, 1366.0f / 2147483648.0f}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(PocketTest, APocketOpenedRightOfTheCentreZoomsTheRoomByTheScreenOverTheDistance)
{
    LoadStudy();
    mRoom->SetSceneEffector(TEffectorsFactory::CreateEffector("showpocket"));
    // The cupboard has no effector of its own, so it keeps the zoom it is given.
    mRoom->OpenPocket(mCupboard, GetScreenWidth() * 0.5f + 2.0f, 0.0f);
    const float zoom = GetScreenWidth() / 2.0f;
    EXPECT_EQ(mCupboard->GetScaleX(), zoom);
    EXPECT_EQ(mCupboard->GetScaleY(), 1.0f) << "above the centre: no zoom on that axis";
    Step(0.4f);
    EXPECT_NEAR(mRoom->GetScaleX(), zoom, 1e-3);
    EXPECT_NEAR(mRoom->GetScaleY(), 1.0f, 1e-4);
}

TEST_F(PocketTest, ANameThatLeadsNowhereIsLoggedOnceAndIgnored)
{
    LoadStudy();
    mRoom->ReleaseImages();
    mRoom->FinishLoad(0);
    EXPECT_EQ(LogCount("no box object named nothing"), 1u);
    EXPECT_EQ(LogCount("no object to lock named nowhere"), 1u);
    EXPECT_TRUE(mRoom->GetObjectsToLock().empty());

    auto hall = LoadRoom("<object id='door' name='red' x='0' y='0' pocket='nowhere'/>");
    hall->OnClicked(hall->GetObjects()[0]);
    hall->OnClicked(hall->GetObjects()[0]);
    EXPECT_EQ(LogCount("no pocket named nowhere"), 1u);
    EXPECT_EQ(hall->GetOpenPocket(), nullptr);
}

}  // namespace
