// The main menu's backdrop room in the running game: shown and stepped with the menu, never clicked,
// its looping sounds stopped when the menu is left, the menu music kept, and a menu that works on
// when the room file is missing or broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FlowTest.h"
#include "OggFixture.h"
#include "app/Constants.h"
#include "app/TUserInfo.h"
#include "gfx/ParticleSystem.h"
#include "media/TAlDevice.h"
#include "media/TSoundManager.h"
#include "scene/TObject.h"
#include "scene/objects/TCloudsObject.h"
#include "scene/objects/TMoverObject.h"
#include "scene/objects/TParticleObject.h"
#include "screens/TMainMenu.h"
#include "ui/TClassicWindow.h"

namespace {
// A square over the exit button that would lead to another room if it were ever clicked, and one
// that drifts right by its effector.
const char kBackdrop[] = R"(<room>
    <Common name="mainmenu" runsounds="brook" %MUSIC%/>
    <Objects>
        <object id="over_exit" x="543" y="656" w="280" h="60" cob="1" room="elsewhere"/>
        <object id="cloud" x="0" y="20" w="50" h="20" effector="drift"/>
    </Objects>
    <effector name="drift"><key id="x" time="0" value="0"/><key id="x" time="10" value="100"/></effector>
</room>)";

class MainMenuBackdropTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        WriteFlowLayouts();
        for (const char* folder : {"music", "sounds"}) std::filesystem::create_directories(mRoot + "/assets/" + folder);
        for (const char* name : {"music/mainmenu", "music/other", "sounds/brook"})
            ASSERT_TRUE(WriteToneOgg(mRoot + "/assets/" + name + ".ogg", {{440.0f, 3.0f}}));
        WriteAssetFile("sounds.xml", R"(<sounds>
    <music id="mainmenu" name="music/mainmenu" loop="-1"/>
    <music id="other" name="music/other" loop="-1"/>
    <sound id="brook" name="sounds/brook" loop="-1"/>
</sounds>)");
    }
    void WriteBackdrop(const std::string& music = "")
    {
        std::string text = kBackdrop;
        text.replace(text.find("%MUSIC%"), 7, music);
        WriteAssetFile("mainmenu.xml", text);
    }
    TMainMenu* Menu() const { return dynamic_cast<TMainMenu*>(Windows()->GetTopScreen()); }
    static bool IsPlaying(const char* id) { return GetSoundManager()->IsSoundPlaying(id); }
};

TEST_F(MainMenuBackdropTest, TheBackdropIsShownOpenedAndSteppedWithTheMenu)
{
    WriteBackdrop();
    StartGame();
    ASSERT_NE(Menu(), nullptr);
    TRoom& room = Menu()->GetBackdrop();
    EXPECT_TRUE(room.IsOpened());
    EXPECT_EQ(room.GetShowCount(), 1);
    const float before = room.FindObject("cloud")->GetX();
    RunSeconds(1.0);
    EXPECT_GT(room.FindObject("cloud")->GetX(), before + 5.0f);
    EXPECT_TRUE(IsPlaying("brook"));
}

TEST_F(MainMenuBackdropTest, AClickOverABackdropObjectReachesOnlyTheMenusButton)
{
    WriteBackdrop();
    StartGame();
    TMainMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ClickChild(menu, "main_exit");
    EXPECT_NE(Popup(TMainMenu::kExitQuestionId), nullptr) << "the button took the click";
    TObject* over = menu->GetBackdrop().FindObject("over_exit");
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->GetClickCount(), -1) << "the backdrop object never saw it";
    EXPECT_FALSE(GetUserInfo()->HasPropertyValue(kPropIHelpShown, kHelpWasEnterRoom));
}

TEST_F(MainMenuBackdropTest, LeavingTheMenuStopsTheBackdropsSoundsAndReturningStacksNone)
{
    WriteBackdrop();
    StartGame();
    RunSeconds(2.0);  // as long as each return below runs: the greeting has ended by then
    ASSERT_TRUE(IsPlaying("brook"));
    const size_t playing = gAlDevice->CountPlayingStreams();
    Windows()->SetScreen(new TClassicWindow("ui/mainmenu.xml", true), true, 1);
    RunSeconds(2.0);
    ASSERT_EQ(Menu(), nullptr);
    EXPECT_FALSE(IsPlaying("brook")) << "the room went with its menu";
    for (int i = 0; i < 3; ++i) {
        Windows()->SetScreen(new TMainMenu(), true, 1);
        RunSeconds(2.0);
        ASSERT_NE(Menu(), nullptr);
        EXPECT_TRUE(IsPlaying("brook"));
        EXPECT_EQ(gAlDevice->CountPlayingStreams(), playing) << "return " << i + 1;
    }
}

TEST_F(MainMenuBackdropTest, ABackdropWithoutMusicStopsTheMenuMusicUnlessItKeepsIt)
{
    WriteBackdrop("StopPrevMusic='0'");
    StartGame();
    EXPECT_TRUE(GetSoundManager()->IsMusicPlaying("mainmenu"));
    WriteBackdrop();
    Windows()->SetScreen(new TMainMenu(), true, 1);
    RunSeconds(3.0);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_FALSE(GetSoundManager()->IsMusicPlaying("mainmenu"));
}

TEST_F(MainMenuBackdropTest, ABackdropWithMusicOfItsOwnPlaysIt)
{
    WriteBackdrop("music='other'");
    StartGame();
    // The menu's track fades out first, then the room's fades in.
    RunSeconds(3.0);
    EXPECT_TRUE(GetSoundManager()->IsMusicPlaying("other"));
    EXPECT_FALSE(GetSoundManager()->IsMusicPlaying("mainmenu"));
}

// The shipped room and everything it names, in the fixture's asset folder: every kind it asks for is
// made by its key, finds its pictures and keeps moving through the first ten seconds.
TEST_F(MainMenuBackdropTest, TheShippedBackdropsKindsAllLoadAndKeepMoving)
{
    const std::filesystem::path shipped = std::filesystem::path(VORLIN_SOURCE_DIR) / "assets";
    const std::filesystem::path assets = std::filesystem::path(mRoot) / "assets";
    for (const char* part : {"mainmenu.xml", "particles", "textures/mainmenu/backdrop"}) {
        std::filesystem::create_directories((assets / part).parent_path());
        std::filesystem::copy(shipped / part, assets / part, std::filesystem::copy_options::recursive);
    }
    StartGame();
    ASSERT_NE(Menu(), nullptr);
    TRoom& room = Menu()->GetBackdrop();
    auto* clouds = dynamic_cast<TCloudsObject*>(room.FindObject("clouds"));
    TObject* sails = room.FindObject("sails");
    auto* pollen = dynamic_cast<TParticleObject*>(room.FindObject("pollen"));
    std::vector<TMoverObject*> birds;
    for (const char* id : {"bird1", "bird2"}) birds.push_back(dynamic_cast<TMoverObject*>(room.FindObject(id)));
    ASSERT_TRUE(clouds && sails && pollen && birds[0] && birds[1]);
    std::set<int32_t> sailFrames;
    std::vector<std::pair<float, float>> birdsBefore;
    for (TMoverObject* bird : birds) birdsBefore.emplace_back(bird->GetX(), bird->GetY());
    // What beats or sways does so by frames of its own strip.
    std::vector<std::pair<TObject*, std::set<int32_t>>> framed;
    for (const char* id : {"flower1", "flower2", "flower3", "flower4", "flower5", "flower6", "flower7", "flower8",
                           "bird1", "bird2", "butterfly", "sun", "sunrays", "sails"})
        if (TObject* object = room.FindObject(id)) framed.push_back({object, {}});
    ASSERT_EQ(framed.size(), 14u);

    int sailSteps = 0;
    int sailJumps = 0;
    std::set<int> sailHolds;  // how many screen frames each sail frame stood, the first left out
    int held = 0;
    int32_t sailFrame = sails->GetFrame();
    for (int frame = 0; frame < 600; ++frame) {
        RunFrames(1);
        const int32_t now = sails->GetFrame();
        ++held;
        if (now != sailFrame) {
            if (sailSteps > 0) sailHolds.insert(held);
            ++sailSteps;
            held = 0;
        }
        if (now != sailFrame && now != sailFrame + 1 && now != 0) ++sailJumps;
        sailFrame = now;
        sailFrames.insert(now);
        for (auto& [object, frames] : framed) frames.insert(object->GetFrame());
        // A picture turned while the menu runs is rebuilt pixel by pixel every frame, and one faded
        // as it is copied takes the slowest blend: the backdrop does neither, its sway, sails and
        // breathing sun are frames drawn beforehand.
        for (TObject* object : room.GetObjects()) {
            ASSERT_EQ(object->GetAngle(), 0.0f) << object->mName;
            ASSERT_EQ(object->mAlpha, 1.0f) << object->mName;
        }
    }
    EXPECT_GT(clouds->GetOffset(0), 80.0f) << "the clouds drift";
    EXPECT_GE(sailFrames.size(), 5u) << "the mill turns";
    EXPECT_GE(sailSteps, 250) << "the sails move on at least 25 times a second";
    EXPECT_EQ(sailJumps, 0) << "one frame at a time";
    EXPECT_EQ(sailHolds, std::set<int>{2}) << "every frame of the sails stands two screen frames, without a hitch";
    for (const auto& [object, frames] : framed) EXPECT_GE(frames.size(), 8u) << object->mName << " moves";
    for (size_t i = 0; i < birds.size(); ++i) {
        EXPECT_TRUE(birds[i]->IsMoving()) << "bird " << i << " flies on";
        EXPECT_NE(std::make_pair(birds[i]->GetX(), birds[i]->GetY()), birdsBefore[i]) << "bird " << i;
    }
    ASSERT_NE(pollen->GetSystem(), nullptr);
    EXPECT_GT(pollen->GetSystem()->GetLiveCount(), 5) << "pollen rises from the meadow";
    EXPECT_TRUE(GetSoundManager()->IsMusicPlaying("mainmenu")) << "the menu's music plays on under the room";
    for (const std::string& line : ReadLogLines()) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("mainmenu/backdrop"), std::string::npos) << line;
    }
}

struct BrokenBackdropCase {
    const char* name;
    const char* contents;  // null: no file
};

void PrintTo(const BrokenBackdropCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrokenBackdropTest : public MainMenuBackdropTest, public ::testing::WithParamInterface<BrokenBackdropCase> {};

TEST_P(BrokenBackdropTest, IsLoggedAndTheMenuWorksWithoutIt)
{
    if (GetParam().contents) WriteAssetFile("mainmenu.xml", GetParam().contents);
    StartGame();
    TMainMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->GetBackdrop().GetObjects().empty());
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"mainmenu.xml", "mainmenu: no backdrop from mainmenu.xml"}));
    EXPECT_TRUE(GetSoundManager()->IsMusicPlaying("mainmenu"));
    ClickChild(menu, "main_exit");
    EXPECT_NE(Popup(TMainMenu::kExitQuestionId), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenBackdropTest,
                         ::testing::Values(BrokenBackdropCase{"missing", nullptr},
                                           BrokenBackdropCase{"broken", "<room><Objects><object id='a'"}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
