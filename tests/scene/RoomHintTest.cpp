// The room's hint: a burst at something worth pointing at, a second one at the object that takes the
// tool the target gives, the back arrow when nothing is left, and an open pocket's hint in its place.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <tuple>

#include "RoomTestSupport.h"
#include "puzzle/EffectHint.h"
#include "scene/TEffectBackHint.h"
#include "scene/TScenesManager.h"
#include "scene/TTool.h"
#include "scene/TToolPanel.h"
#include "scene/ToolList.h"

namespace {
struct HintCase {
    const char* name;
    std::string objects;
    std::string common;
    int key;  // 0 none, 1 a tool of the room's file, 2 only a tool in the hand
    bool answer;
    std::string target;    // the object the first burst marks; "back" for the back arrow, "" for nothing
    std::string toolUser;  // the object the second burst marks, or ""
};

void PrintTo(const HintCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string kChest = "<object id='chest' name='red' x='100' y='40' hpx='3' hpy='-2' tools='key'/>";
const std::string kLock = "<object id='lock' name='blue' x='200' y='40' tool='key' hint_mod='no_hint'/>";
const std::string kDoor = "<object id='door' name='blue' x='200' y='40' tool='key'/>";
const std::string kVase = "<object id='vase' name='red' x='10' y='80' hint_mod='show_hint'/>";
const std::string kBackPoint = "back_hint_x='30' back_hint_y='40'";

// The key, when the room's file declares it, is in the tool registry, which starts and ends empty.
const std::string kKeyTool = "<tools><tool id='key'/></tools>";

class RoomHintTest : public RoomTest, public ::testing::WithParamInterface<HintCase> {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        ClearToolRegistry();
    }
    void TearDown() override
    {
        gToolPanel = nullptr;
        mRoom.reset();
        ClearToolRegistry();
        RoomTest::TearDown();
    }
    // The player holds the key: the pointer brings it in over an empty corner.
    void TakeKey()
    {
        mKey.SetId("key");
        mKey.SetOwned(true);
        SceneMouseEvent_t event;
        event.mX = 310;
        event.mY = 190;
        event.mTool = &mKey;
        mRoom->OnMouseMove(event);
    }
    static std::string Marked(DrawObject* effect)
    {
        if (!effect) return "";
        if (dynamic_cast<TEffectBackHint*>(effect)) return "back";
        auto* hint = dynamic_cast<EffectHint*>(effect);
        return hint && hint->GetOwner() ? hint->GetOwner()->mName : "?";
    }

    std::unique_ptr<TRoom> mRoom;
    TTool mKey;
};

TEST_P(RoomHintTest, TheHintPointsAtWhatIsLeftToDo)
{
    const HintCase& c = GetParam();
    mRoom = LoadRoom(c.objects, c.common, c.key == 1 ? kKeyTool : "");
    mRoom->Show();
    if (c.key == 2) TakeKey();
    EXPECT_EQ(mRoom->ShowHint(), c.answer);
    EXPECT_TRUE(mRoom->IsHintAsked());
    EXPECT_EQ(Marked(mRoom->GetHintEffect(1)), c.target);
    EXPECT_EQ(Marked(mRoom->GetHintEffect(2)), c.toolUser);
    EXPECT_EQ(mRoom->GetHintEffect(3), nullptr) << "no tool panel, no panel hint";
    if (c.target.empty() || c.target == "back") return;
    // The burst sits on the target's hint point, its offsets included.
    TObject* target = mRoom->FindObject(c.target);
    ASSERT_NE(target, nullptr);
    const Point_t point = target->GetHintPoint();
    EXPECT_EQ(mRoom->GetHintPoint().x, point.x);
    EXPECT_EQ(mRoom->GetHintPoint().y, point.y);
    EXPECT_EQ(mRoom->GetHintEffect(1)->GetX(), static_cast<float>(point.x));
    EXPECT_EQ(mRoom->GetHintEffect(1)->GetY(), static_cast<float>(point.y));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomHintTest,
    ::testing::Values(HintCase{"the only target", kVase, "", 0, true, "vase", ""},
                      HintCase{"a target and where its tool goes", kChest + kLock, "", 1, true, "chest", "lock"},
                      HintCase{"a target whose tool no room has", kChest + kLock, "", 0, true, "chest", ""},
                      HintCase{"the object needing a tool that exists", kDoor, "", 1, true, "door", ""},
                      HintCase{"a tool in hand that no room has: back arrow", kDoor, kBackPoint, 2, true, "back", ""},
                      HintCase{"no such tool: back arrow", kDoor, kBackPoint, 0, true, "back", ""},
                      HintCase{"a back arrow where the room forbids it", kDoor, kBackPoint + " canshowbackhint='0'", 0,
                               false, "", ""},
                      // No arrow could be placed, so the hint says it showed nothing rather than
                      // that the back arrow is up.
                      HintCase{"a back arrow with no place to go", kDoor, "", 0, false, "", ""}),
    [](const auto& info) { return CaseName(info.param.name); });

// The host's tool panel shows the key in its one slot, centred at (500, 700), once paged to it.
class RoomHintPanelTest : public RoomHintTest {
protected:
    void Install(bool keyOnThePage)
    {
        mKey.SetId("key");
        mKey.SetOwned(true);
        mOther.SetId("rope");
        mOther.SetOwned(true);
        mPanel.SetTools(keyOnThePage ? std::vector<TTool*>{&mOther, &mKey} : std::vector<TTool*>{&mKey, &mOther});
        mPanel.Layout(true);
        mPanel.GetRow(0)[0].mPosition = Point_t(500, 700);
        gToolPanel = &mPanel;
    }

    TToolPanel mPanel{1};
    TTool mOther;
};

TEST_F(RoomHintPanelTest, ATargetWhoseToolLiesInThePanelIsMarkedThereToo)
{
    for (const bool onThePage : {true, false}) {
        Install(onThePage);
        mRoom = LoadRoom(kVase + kDoor, "", kKeyTool);
        // Whichever target is picked, the one that needs the panel's key is the hint's.
        EXPECT_TRUE(mRoom->ShowHint());
        EXPECT_EQ(Marked(mRoom->GetHintEffect(1)), "door") << onThePage;
        DrawObject* panelHint = mRoom->GetHintEffect(3);
        ASSERT_NE(panelHint, nullptr) << onThePage;
        EXPECT_EQ(Marked(panelHint), "?") << "aimed at nothing";
        EXPECT_EQ(panelHint->GetX(), 500.0f);
        EXPECT_EQ(panelHint->GetY(), 700.0f);
        EXPECT_EQ(mPanel.GetRow(0)[0].mTool, &mKey) << "paged to the key";
        ClearToolRegistry();
    }
}

TEST_F(RoomHintPanelTest, ATargetWhoseToolHasAUserGetsNoPanelHint)
{
    Install(true);
    mRoom = LoadRoom(kChest + kLock, "", kKeyTool);
    EXPECT_TRUE(mRoom->ShowHint());
    EXPECT_EQ(Marked(mRoom->GetHintEffect(1)), "chest");
    EXPECT_EQ(Marked(mRoom->GetHintEffect(2)), "lock");
    EXPECT_EQ(mRoom->GetHintEffect(3), nullptr);
}

TEST_F(RoomHintPanelTest, WithoutAPointOfItsOwnTheBackArrowGoesToThePanel)
{
    Install(true);
    mPanel.SetPosition(Point_t(640, 720));
    for (const auto& [common, x, y] :
         {std::tuple{std::string(), 640.0f, 720.0f}, std::tuple{kBackPoint, 30.0f, 40.0f}}) {
        mRoom = LoadRoom(kDoor, common);
        EXPECT_TRUE(mRoom->ShowHint()) << common;
        DrawObject* arrow = mRoom->GetHintEffect(1);
        ASSERT_NE(dynamic_cast<TEffectBackHint*>(arrow), nullptr) << common;
        EXPECT_EQ(arrow->GetX(), x) << common;
        EXPECT_EQ(arrow->GetY(), y) << common;
    }
}

class RoomHintPocketTest : public RoomTest {};

TEST_F(RoomHintPocketTest, WithAPocketOpenTheHintIsThePockets)
{
    auto room = LoadRoom(kVase);
    auto pocket = std::make_unique<TTestPocket>("drawer", nullptr);
    TTestPocket* drawer = pocket.get();
    room->AddPocket(std::move(pocket));
    TObject* letter = drawer->AddObject("<object id='letter' name='blue' x='100' y='100' hint_mod='show_hint'/>");
    room->OpenPocket(drawer, 0, 0);
    EXPECT_TRUE(room->ShowHint());
    EXPECT_EQ(room->GetHintEffect(1), nullptr);
    ASSERT_NE(drawer->GetHintEffect(1), nullptr);
    EXPECT_EQ(dynamic_cast<EffectHint*>(drawer->GetHintEffect(1))->GetOwner(), letter);
    EXPECT_TRUE(room->CheckHints());
    // Nothing left in the drawer and no place for an arrow: nothing is shown.
    letter->Lock();
    EXPECT_FALSE(room->ShowHint());
    EXPECT_EQ(drawer->GetHintEffect(1), nullptr);
    EXPECT_FALSE(drawer->CheckHints());
}

TEST_F(RoomHintPocketTest, TheBackArrowLastsSixSeconds)
{
    auto room = LoadRoom("", kBackPoint);
    ASSERT_TRUE(room->ShowHint());
    ASSERT_NE(dynamic_cast<TEffectBackHint*>(room->GetHintEffect(1)), nullptr);
    for (int i = 0; i < 290; ++i) room->Update(0.02f);
    EXPECT_NE(room->GetHintEffect(1), nullptr);
    for (int i = 0; i < 20; ++i) room->Update(0.02f);
    EXPECT_EQ(room->GetHintEffect(1), nullptr);
}
// A host's scenes by name, installed while it lives.
class TNamedScenes : public TScenesManager {
public:
    TNamedScenes() { gScenesManager = this; }
    ~TNamedScenes() override { gScenesManager = nullptr; }
    TGameSpace* FindScene(const std::string& name) override
    {
        const auto found = mScenes.find(name);
        return found == mScenes.end() ? nullptr : found->second;
    }
    TGameSpace* GetCurrentScene() override { return nullptr; }

    std::map<std::string, TGameSpace*> mScenes;
};

TEST_F(RoomHintPocketTest, RoomsConnectedInARingSearchEachOtherOnceAndAMissingOneIsLoggedOnce)
{
    TNamedScenes scenes;
    // The attic's and the cellar's only targets lead into the hall, which has a target of its own, so
    // each asks the rooms it is connected with, and those ask back.
    auto hall = LoadRoom(kVase);
    auto attic = LoadRoom("<object id='ladder' name='red' x='0' y='0' hint_mod='show_hint' room='hall'/>",
                          "connectedroomsformap='cellar,garden'");
    auto cellar = LoadRoom("<object id='stairs' name='red' x='0' y='0' hint_mod='show_hint' room='hall'/>",
                           "connectedroomsformap='attic'");
    scenes.mScenes = {{"hall", hall.get()}, {"attic", attic.get()}, {"cellar", cellar.get()}};
    EXPECT_TRUE(hall->FindHintTarget());
    EXPECT_FALSE(attic->FindHintTarget());
    EXPECT_FALSE(attic->FindHintTarget());
    const std::string log = ReadLog();
    const std::string missing = "no connected room named garden";
    const size_t first = log.find(missing);
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(log.find(missing, first + 1), std::string::npos) << log;
    // The hint at the ladder knows the hall has more to show.
    EXPECT_TRUE(attic->ShowHint());
    EXPECT_EQ(attic->GetHintState(), 0);
    EXPECT_TRUE(hall->ShowHint());
    EXPECT_EQ(hall->GetHintState(), 1);
}
}  // namespace
