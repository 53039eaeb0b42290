// The executers: each registered by its name, and what each does with a click or a tool on an
// object of a room with a find list, as the host hears it.
#include <gtest/gtest.h>

#include <ostream>
#include <typeinfo>

#include "ToolsTestSupport.h"
#include "puzzle/EffectHint.h"
#include "scene/TExecuter.h"
#include "scene/TGiveTool.h"
#include "scene/TGiveToolAfterTool.h"
#include "scene/THintExecuter.h"
#include "scene/TIteractionExecuter.h"
#include "scene/TTool.h"
#include "scene/TToolToolExecuter.h"
#include "scene/TXODoubleScoresExecuter.h"
#include "scene/TXOExecuter.h"
#include "scene/TXOMissExecuter.h"

namespace {
// Pairs a registered name with the class that must answer to it. Objects returned by typeid live
// until the program ends, so keeping bare pointers to them in the test parameters is sound.
struct NameCase {
    const char* name;
    const std::type_info* type;
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// NameCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExecuterNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ExecuterNameTest, IsRegisteredUnderItsName)
{
    // Registration comes before the lookup and is done by the test itself, so a single case also
    // passes when it is run alone.
    RegisterExecuters();
    TExecuter* executer = FindExecuter(GetParam().name);
    // A fatal check, because typeid on a dereferenced null pointer throws instead of reporting a
    // failed expectation.
    ASSERT_NE(executer, nullptr);
    // Dereferencing makes typeid give the class of the object itself, not TExecuter. The match is
    // exact, so a class derived from the expected one would fail too.
    EXPECT_EQ(typeid(*executer), *GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecuterNameTest,
    ::testing::Values(NameCase{"xo", &typeid(TXOExecuter)}, NameCase{"xomiss", &typeid(TXOMissExecuter)},
                      NameCase{"xodouble", &typeid(TXODoubleScoresExecuter)}, NameCase{"tool", &typeid(TGiveTool)},
                      NameCase{"toolaftertool", &typeid(TGiveToolAfterTool)},
                      NameCase{"tooltool", &typeid(TToolToolExecuter)}, NameCase{"hint", &typeid(THintExecuter)},
                      NameCase{"iteraction", &typeid(TIteractionExecuter)}),
    [](const auto& info) { return CaseName(info.param.name); });

// A room of one 20 x 20 square "gem" and, unless the items are empty, a find list of them.
struct ClickCase {
    // Serves both as the label in failure output and, through CaseName, as the test's name, so two
    // rows must not share it.
    const char* name;
    std::string gem;    // the gem's own attributes
    std::string items;  // the find list's items
    bool withTool;      // the click carries a tool
    std::vector<std::string> owner;
    bool gemVisible;
};

void PrintTo(const ClickCase& c, std::ostream* out)
{
    *out << c.name;
}

// kGem lists the room's one object. kRock lists an id that no object of the room has, which puts
// the gem off the list while a list still exists.
const std::string kGem = "<item objects='gem'/>";
const std::string kRock = "<item objects='rock'/>";

// The room fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ExecuterClickTest : public ToolsRoomTest, public ::testing::WithParamInterface<ClickCase> {
protected:
    void SetUp() override
    {
        // The base goes first, since the room and its host belong to it.
        ToolsRoomTest::SetUp();
        RegisterExecuters();
        // The id matches the tool='key' attribute of the toolaftertool row, and the key is marked
        // as taken and owned before it is used in a click.
        mKey.SetId("key");
        mKey.SetState(TTool::kStateTaken);
        mKey.SetOwned(true);
    }
    // A member, so the key outlives the press event that points to it.
    TTool mKey;
};

TEST_P(ExecuterClickTest, DoesWhatItsNameSays)
{
    const ClickCase& c = GetParam();
    const std::string list = "<lists><list type='find'>" + c.items + "</list></lists>";
    // An empty items string passes no list text at all, which differs from a list without items:
    // the row "xo does nothing without a list" depends on it.
    MakeRoom("<object id='gem' name='red' x='0' y='0' " + c.gem + "/>", c.items.empty() ? "" : list);
    mRoom->Show();
    // Whatever the host heard while the room was made and shown is dropped, so the comparison sees
    // the press alone.
    mOwner.mCalls.clear();
    // The point (5, 5) lies inside the gem, which covers 0 to 19 on both axes.
    SceneMouseEvent_t press = PointerAt(5, 5, c.withTool ? &mKey : nullptr);
    mRoom->OnMouseDown(press);
    std::vector<std::string> heard;
    for (const std::string& call : mOwner.mCalls)
        if (call.rfind("down", 0) != 0) heard.push_back(call);  // every press is reported
    // Order counts as well as content: the toolaftertool row must hear "entries gem", then "tool
    // gem", then "check 1 0".
    EXPECT_EQ(heard, c.owner);
    EXPECT_EQ(Object("gem")->IsVisible(), c.gemVisible);
}

// The rows that start with "tool hands", "tool stays" and "toolaftertool" set no exe, so their
// executer follows from the tools and tool attributes. With maxclicks='2' one press leaves a click
// over and the gem stays visible. The names contain spaces, which gtest refuses in test names,
// hence CaseName.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecuterClickTest,
    ::testing::Values(
        ClickCase{"xo finds an object of the list", "exe='xo'", kGem, false, {"found gem"}, false},
        ClickCase{"xo does nothing without a list", "exe='xo'", "", false, {}, true},
        ClickCase{"xo misses an object the list lacks", "exe='xo'", kRock, false, {"miss gem"}, true},
        ClickCase{"xo misses an item that is no find item",
                  "exe='xo'",
                  "<item objects='gem' xo='0'/>",
                  false,
                  {"miss gem"},
                  true},
        ClickCase{"xo leaves a locked object", "exe='xo' locked='1'", kGem, false, {}, true},
        ClickCase{"xomiss is always a miss", "exe='xomiss'", kGem, false, {"miss gem"}, true},
        ClickCase{"xodouble finds on the first click", "exe='xodouble' maxclicks='3'", "", false, {"found gem"}, false},
        ClickCase{
            "iteraction uses up an object of the list", "exe='iteraction'", kGem, false, {"interaction gem"}, false},
        ClickCase{"iteraction does nothing off the list", "exe='iteraction'", kRock, false, {}, true},
        ClickCase{"tool hands out its tool and goes", "tools='rope'", "", false, {"entries gem"}, false},
        ClickCase{
            "tool stays while clicks are left", "tools='rope;rope2' maxclicks='2'", "", false, {"entries gem"}, true},
        ClickCase{"toolaftertool hands out its tool for a tool",
                  "tools='rope' tool='key'",
                  "",
                  true,
                  {"entries gem", "tool gem", "check 1 0"},
                  false},
        ClickCase{"tooltool hands out a tool per click and stays",
                  "exe='tooltool' tools='rope'",
                  "",
                  false,
                  {"entries gem"},
                  true}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(ToolsRoomTest, AFindItemThatIsNotAnXoItemIsAMissAndStaysInPlace)
{
    RegisterExecuters();
    MakeRoom("<object id='fake' name='red' x='0' y='0' exe='xo'/>",
             "<lists><list type='find'><item objects='fake' xo='0'/></list></lists>");
    mRoom->OnMouseDown(PointerAt(5, 5));
    // Unlike the table test, this reads the first call unfiltered, so the miss must reach the host
    // ahead of the report of the press itself.
    EXPECT_EQ(mOwner.mCalls.front(), "miss fake");
    EXPECT_TRUE(Object("fake")->IsVisible());
}

TEST_F(ToolsRoomTest, AnObjectThatGivesAndNeedsToolsTakesTheToolAfterToolExecuter)
{
    RegisterExecuters();
    MakeRoom("<object id='a' name='red' tools='rope' tool='key'/><object id='b' name='red' tools='rope'/>");
    // Comparing addresses shows that the object points to the registry's own instance. Object "a"
    // has both attributes and "b" has tools alone, so the tool attribute makes the difference.
    EXPECT_EQ(Object("a")->GetExecuter(), gExecuters["toolaftertool"].get());
    EXPECT_EQ(Object("b")->GetExecuter(), gExecuters["tool"].get());
}

TEST_F(ToolsRoomTest, AnExecuterNameTheGameLacksIsLoggedOnceAndLeavesNoExecuter)
{
    // Two objects share the unknown name, so a log line per object would count 2 and fail the last
    // check.
    MakeRoom("<object id='a' name='red' exe='teleport'/><object id='b' name='red' exe='teleport'/>");
    EXPECT_EQ(Object("a")->GetExecuter(), nullptr);
    EXPECT_EQ(Object("b")->GetExecuter(), nullptr);
    EXPECT_EQ(LogLinesWith("executer teleport is unknown"), 1);
}

TEST_F(ToolsRoomTest, AFoundObjectTakesTheTargetHintOnItAway)
{
    RegisterExecuters();
    MakeRoom("<object id='gem' name='red' exe='xodouble'/><object id='rock' name='red' x='40' exe='xodouble'/>");
    mRoom->SetHintEffect(1, new EffectHint(0, 0, Object("gem")));
    // The rock starts at x 40, so 45 hits it and misses the gem. It has to be pressed first: after
    // the gem's press the hint is gone and the rock could prove nothing.
    mRoom->OnMouseDown(PointerAt(45, 5));
    EXPECT_NE(mRoom->GetHintEffect(1), nullptr) << "the hint is on another object";
    mRoom->OnMouseDown(PointerAt(5, 5));
    EXPECT_EQ(mRoom->GetHintEffect(1), nullptr);
}
}  // namespace
