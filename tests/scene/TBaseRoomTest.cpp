// The base room's frame: the objects it steps, what layer 0 draws (read back from the renderer),
// the timed drawables, the reports it turns into scene events and owner calls, the tip shown with
// the room, and what it leaves behind when it goes.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "RoomTestSupport.h"
#include "SceneTestSupport.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/THopaBaseUserInfo.h"
#include "app/TUserInfo.h"
#include "gfx/StaticImage.h"
#include "scene/TSceneTipWindow.h"
#include "scene/TTool.h"

namespace {
// Tests here may install a THopaBaseUserInfo; putting a plain TUserInfo back before the base
// teardown keeps that profile from reaching the next test.
class BaseRoomTest : public RoomTest {
protected:
    void TearDown() override
    {
        InstallUserInfo(std::make_unique<TUserInfo>());
        RoomTest::TearDown();
    }
};

TEST_F(BaseRoomTest, LayerZeroDrawsItsObjectsOnlyButEveryObjectMoves)
{
    // The blue square sits on layer 1 and slides right by its effector.
    auto room = LoadRoom(
        "<object id='red' name='red' x='10' y='10'/>"
        "<object id='blue' name='blue' x='60' y='10' drawz='1' effector='slide'/>",
        "", "<effector name='slide'><key id='x' time='0' value='60'/><key id='x' time='1' value='100'/></effector>");
    room->SetOpened(true);
    room->Show();
    // Half of the one-second slide from 60 to 100: 60 + 40 * 0.5 = 80.
    room->Update(0.5f);
    EXPECT_FLOAT_EQ(room->FindObject("blue")->GetX(), 80.0f) << "layer 1 objects are updated too";

    room->DrawLayer0();
    EXPECT_TRUE(Near(ReadPixel(15, 15), 0xFFFF0000)) << Hex(ReadPixel(15, 15));
    // This pixel lies five to the right of the blue square's left edge at 80. It has to be read
    // before DrawLayer1, as the same pixel turns blue once layer 1 is drawn.
    EXPECT_TRUE(Near(ReadPixel(85, 15), 0xFF000000)) << "layer 0 leaves the blue square out";
    room->DrawLayer1();
    EXPECT_TRUE(Near(ReadPixel(85, 15), 0xFF0000FF)) << Hex(ReadPixel(85, 15));
}

TEST_F(BaseRoomTest, LayerZeroDrawsInsideTheClipRectangleOnly)
{
    // The clip's right edge at 15 cuts through the square that starts at x 10, so the pixel at 12
    // is drawn and the one at 20 stays black.
    auto room = LoadRoom("<object id='red' name='red' x='10' y='10'/>", "cliprect='0.0.15.200'");
    room->DrawLayer0();
    EXPECT_TRUE(Near(ReadPixel(12, 12), 0xFFFF0000));
    EXPECT_TRUE(Near(ReadPixel(20, 12), 0xFF000000)) << Hex(ReadPixel(20, 12));
    // Clipping is off again after the layer.
    SDL_Rect clip{1, 1, 1, 1};
    // SDL reports an empty rectangle while clipping is disabled. Starting from 1, 1, 1, 1 means
    // the check below can't pass on a value SDL did not write.
    SDL_RenderGetClipRect(gRenderer->renderer, &clip);
    EXPECT_TRUE(SDL_RectEmpty(&clip));
}

TEST_F(BaseRoomTest, ShowDropsTheToolInHandAndTheMarkerOfTheTimedDrawables)
{
    auto room = LoadRoom("<object id='red' name='red' x='0' y='0'/>");
    TTool key;
    // The press carries the tool and lands on the object, which puts the tool in the room's hand;
    // without this, the null check after Show would prove nothing.
    room->OnMouseDown(PointerAt(5, 5, &key));
    ASSERT_EQ(room->GetToolInHand(), &key);
    auto marker = std::make_unique<StaticImage>();
    marker->mName = TBaseRoom::kShowMarkerName;
    auto other = std::make_unique<StaticImage>();
    // The list is given raw pointers while the test's unique_ptrs keep ownership.
    room->GetDelayedDraws().Add(0.0f, other.get());
    room->GetDelayedDraws().Add(0.0f, marker.get());
    room->Show();
    EXPECT_EQ(room->GetToolInHand(), nullptr);
    // The marker is taken out, not deleted; the other drawable stays.
    ASSERT_EQ(room->GetDelayedDraws().GetCount(), 1u);
    EXPECT_EQ(room->GetDelayedDraws().GetEntries()[0].mObject, other.get());
    EXPECT_EQ(marker->mName, TBaseRoom::kShowMarkerName);
    // The room is declared before the tool and the drawables, so at the end of the scope it would
    // be destroyed after them, with its list still pointing at a deleted drawable. The explicit
    // reset turns that order round.
    room.reset();
}

TEST_F(BaseRoomTest, FlagsAndObjectEventsBecomeSceneEventsNowOrQueued)
{
    TRecordingReceiver events;
    auto room = LoadRoom("<object id='red' name='red'/>");
    TObject* object = room->GetObjects()[0];
    EXPECT_FALSE(room->RaiseFlag(FlagEntry_t::Parse("found"), object));
    // The part after the dot is the delay: "later.400" becomes the event "later" queued with 400.
    EXPECT_FALSE(room->RaiseFlag(FlagEntry_t::Parse("later.400"), object));
    EXPECT_FALSE(room->PostObjectEvent("ring", 0, object));
    EXPECT_FALSE(room->PostObjectEvent("knock", 250, object));
    // A delay of 0 counts as none, so "ring" is delivered at once, just like the flag without a
    // delay; 400 and 250 go to the queue, listed in the order they were raised.
    EXPECT_EQ(events.mEvents, (std::vector<std::string>{"found", "ring"}));
    EXPECT_EQ(TRecordingReceiver::Queued(), (std::vector<std::string>{"later 400", "knock 250"}));
    for (const SceneEvent_t& event : gSceneEventQueue) EXPECT_EQ(event.mUser, object) << event.mName;
}

TEST_F(BaseRoomTest, HoverPressesAndUpdatesReachTheOwner)
{
    auto room = LoadRoom("<object id='red' name='red' x='0' y='0' cob='1' w='20' h='20'/>");
    TRecordingOwner owner;
    room->SetOwnerListener(&owner);
    room->Update(0.1f);
    room->Update(0.1f);
    EXPECT_EQ(owner.mUpdates, 2);
    TObject* object = room->GetObjects()[0];
    room->OnObjectEnter(object, PointerAt(1, 1));
    // The press is given only a position, so the room has to find the object under 5, 5 by its 20
    // by 20 area; enter and notify are handed the object directly.
    room->OnMouseDown(PointerAt(5, 5));
    room->OnObjectNotify(object);
    EXPECT_EQ(owner.mCalls, (std::vector<std::string>{"enter red", "down red", "notify red"}));
}

TEST_F(BaseRoomTest, AGoneRoomLeavesItsUsedToolEntriesListed)
{
    TTool kept;
    auto other = LoadRoom("<object id='chest' tools='coin'/>");
    other->GetObjects()[0]->MarkToolUsed(0, other->GetObjects()[0]->GetToolEntries());
    // A semicolon separates tools, so the box has entries 0 and 1, and the nested lid has its own
    // entry 0.
    auto room = LoadRoom("<object id='box' tools='key;gem'><object id='lid' tools='pin'/></object>");
    TObject* box = room->GetObjects()[0];
    box->MarkToolUsed(0, box->GetToolEntries());
    box->MarkToolUsed(1, box->GetToolEntries());
    TObject* lid = box->GetChildren()[0].get();
    lid->MarkToolUsed(0, lid->GetToolEntries());
    // One coin from the other room, key and gem from the box, and pin from the lid make four, in
    // the order they were marked.
    ASSERT_EQ(gUsedToolEntries.size(), 4u);
    EXPECT_EQ(gUsedToolEntries[0]->mName, "coin");
    room.reset();
    EXPECT_EQ(gUsedToolEntries.size(), 4u) << "nothing takes entries out of the list";
    // The list is global, so it is emptied here to keep these entries out of later tests.
    gUsedToolEntries.clear();
}

TEST_F(BaseRoomTest, TheFirstHideOfAHiddenObjectProfileIsLoggedOnce)
{
    // The profile has to be in place before the room is shown and hidden, since the log line
    // belongs to this kind of profile.
    InstallUserInfo(std::make_unique<THopaBaseUserInfo>());
    auto room = LoadRoom("");
    room->Show();
    room->Hide();
    room->Show();
    room->Hide();
    // Compared letter for letter, spelling and spacing included. All three time parts are 0
    // because the test hides the room at once.
    const std::string line = "==============  hall First Hide : 0 hours, 0 minutes, 0 secundes";
    const std::string log = ReadLog();
    const size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    // The search goes on one character past the first match, so a second Hide that logged again
    // would be found. If the line is missing altogether, npos + 1 wraps to 0 and just the check
    // above fails.
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "once";
}

// Stands in for the host's tip window and notes its three calls as text, so that a case can
// compare both the calls and their order.
class TRecordingTipWindow : public TSceneTipWindow {
public:
    void BeginHide() override { mCalls.push_back("hide"); }
    void SetText(const std::string& text) override { mCalls.push_back("text " + text); }
    // The fade is cut to whole seconds: 0 and 0.5 would both be noted as "show 0".
    void ResetShow(float fadeSeconds) override { mCalls.push_back("show " + std::to_string(int(fadeSeconds))); }
    std::vector<std::string> mCalls;
};

// One profile and hint with the calls expected from Show. tipsOn has an effect only when hopa is
// true, because a plain profile is not given the setting.
struct TipCase {
    const char* name;
    bool hopa;
    bool tipsOn;
    // Pasted between single quotes into the room's XML, so it can't hold an apostrophe.
    std::string hint;
    std::vector<std::string> calls;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const TipCase& c, std::ostream* out)
{
    *out << c.name;
}

// Built on BaseRoomTest so that its TearDown also removes the profile a case installs; the
// parameter comes in through the interface because the fixture already has a test base.
class TipTest : public BaseRoomTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TipTest, AShownRoomPutsItsTipInTheHostsTipWindow)
{
    const TipCase& c = GetParam();
    if (c.hopa) {
        auto profile = std::make_unique<THopaBaseUserInfo>();
        profile->SetTipsOn(c.tipsOn);
        InstallUserInfo(std::move(profile));
    }
    TRecordingTipWindow tips;
    // The global points at a local, so it is set just for the Show and cleared before the window
    // leaves scope.
    gSceneTipWindow = &tips;
    auto room = LoadRoom("", "hint_on_show='" + c.hint + "'");
    room->Show();
    gSceneTipWindow = nullptr;
    EXPECT_EQ(tips.mCalls, c.calls);
}

// An empty hint still reaches the window, as a hide. With tips off, or without a hidden object
// profile, the window gets no call at all, so whatever it shows is left alone.
INSTANTIATE_TEST_SUITE_P(Cases, TipTest,
                         ::testing::Values(TipCase{"a tip", true, true, "roomtip", {"text roomtip", "show 0"}},
                                           TipCase{"no tip hides the window", true, true, "", {"hide"}},
                                           TipCase{"tips off", true, false, "roomtip", {}},
                                           TipCase{"not a hidden object profile", false, true, "roomtip", {}}),
                         [](const auto& info) { return CaseName(info.param.name); });
}  // namespace
