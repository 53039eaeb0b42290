// The spinner's drum turning a step per click on the virtual clock, drawn through its window; the
// push buttons going in and out with their sound, popping out by themselves and on unlock; the click
// button's pressed picture; and the drum's saved position. Then the spinner puzzles: a panel of
// drums solved by the right combination, and a picture that follows a drum in a pocket.
#include <gtest/gtest.h>

#include <ostream>

#include "ControlsTestSupport.h"
#include "scene/TRoom.h"
#include "scene/objects/TClickButtonObject.h"
#include "scene/objects/TLCBResetOnUnlockObject.h"
#include "scene/objects/TLightCheckButtonObject.h"
#include "scene/objects/TSpinnerEchoObject.h"
#include "scene/objects/TSpinnerObject.h"
#include "scene/objects/TSpinnerSequenceObject.h"

namespace {
// Builds drums and buttons from XML, presses them at screen points, moves the clock with RunFrame
// and checks state, recorded rows, sounds, log lines and single drawn pixels. The fixtures stack
// up: ButtonTest saves three coloured pictures and makes lone controls, SpinnerPanelTest puts two
// drums in a panel, and SpinnerEchoTest puts a drum in a room's pocket with an echo outside it. A
// drum's 200 ms step has to be run to its end before another press can turn it. On the drums,
// picture index and colour go together: 0 red, 1 green, 2 blue.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kBackground = 0x000000;

class ButtonTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        SaveSolidPng("textures/a.png", 20, 20, kRed);
        SaveSolidPng("textures/b.png", 20, 20, kGreen);
        SaveSolidPng("textures/c.png", 20, 20, kBlue);
    }
    // A drum of a, b, c at (10, 10) seen through a 20 x 20 window there; a step scrolls 20 pixels.
    std::unique_ptr<TRowsRecorder<TSpinnerObject>> Drum(const std::string& attributes = "")
    {
        // The step dy equals the height of both the picture and the window, so at rest one picture
        // fills the window exactly. time='0.2' is a turn of 200 ms, which the frames of 100, 200
        // and 250 ms in the tests are measured against.
        auto drum = Make<TSpinnerObject>("<object type='spinner' id='drum' dy='20' time='0.2' rect='10,10,20,20' " +
                                         attributes +
                                         ">"
                                         "<img image='textures/a.png' x='10' y='10'/>"
                                         "<img image='textures/b.png' x='10' y='10'/>"
                                         "<img image='textures/c.png' x='10' y='10'/>"
                                         "</object>");
        drum->LoadResources();
        return drum;
    }
    // T picks the class that is built, while the type text goes into the XML; the caller keeps the
    // two in step. The red picture is the button out, the green one the button pushed in.
    template <class T>
    std::unique_ptr<TRowsRecorder<T>> PushButton(const std::string& type, const std::string& attributes)
    {
        auto button = Make<T>("<object type='" + type + "' id='push' sound='clack' " + attributes +
                              ">"
                              "<normal_image image='textures/a.png' x='50' y='50'/>"
                              "<pushed_image image='textures/b.png' x='50' y='50'/>"
                              "</object>");
        button->LoadResources();
        return button;
    }
    uint32_t DrawnAt(TObject& object, int x, int y)
    {
        const auto draw = [&object] { object.Draw(1.0f); };
        // This method hides the base one of the same name, so the base has to be named in full.
        return THeadlessTest::DrawnAt(kBackground, draw, x, y);
    }
};

TEST_F(ButtonTest, SpinnerTurnsToThePreviousPictureOnEachPress)
{
    auto drum = Drum();
    EXPECT_EQ(drum->GetCurrent(), 0);
    EXPECT_TRUE(Press(*drum, 15, 15));
    EXPECT_EQ(drum->GetCurrent(), 2) << "the first wraps to the last";
    // At the start of the turn the incoming picture stands one step up, from y -10 to 10, so (15,
    // 5) hits it although the window begins at y 10.
    EXPECT_TRUE(Press(*drum, 15, 5)) << "a press on the incoming picture while turning is taken";
    EXPECT_EQ(drum->GetCurrent(), 2) << "and ignored";
    RunFrame(*drum, 100);
    // Half of the 200 ms has passed: the new picture has gone from -10 to 0, the old one from 10
    // to 20.
    EXPECT_FLOAT_EQ(drum->GetImage(2).mY, 0.0f) << "the new picture half way in from above";
    EXPECT_FLOAT_EQ(drum->GetImage(0).mY, 20.0f) << "the old one half way out below";
    RunFrame(*drum, 100);
    EXPECT_FALSE(drum->IsTurning());
    EXPECT_FALSE(drum->GetImage(0).IsVisible());
    EXPECT_FLOAT_EQ(drum->GetImage(2).mY, 10.0f);
    EXPECT_TRUE(Press(*drum, 15, 15));
    RunFrame(*drum, 200);
    EXPECT_EQ(drum->GetCurrent(), 1);
    EXPECT_EQ(drum->GetClickCount(), 2) << "the press during the turn still counted as a click";
    EXPECT_FALSE(Press(*drum, 50, 50)) << "a press beside the picture";
}

TEST_F(ButtonTest, SpinnerDrawsThroughItsWindow)
{
    auto drum = Drum();
    EXPECT_TRUE(Near(DrawnAt(*drum, 15, 15), kRed));
    Press(*drum, 15, 15);
    RunFrame(*drum, 100);
    // Half way, blue covers y 0 to 20 and red 20 to 40, while the window shows 10 to 30. The
    // sample at y 35 lies on the red picture, so background there proves the clipping.
    EXPECT_TRUE(Near(DrawnAt(*drum, 15, 15), kBlue)) << "incoming in the upper half";
    EXPECT_TRUE(Near(DrawnAt(*drum, 15, 25), kRed)) << "outgoing in the lower half";
    EXPECT_TRUE(Near(DrawnAt(*drum, 15, 35), kBackground)) << "nothing outside the window";
    RunFrame(*drum, 100);
    EXPECT_TRUE(Near(DrawnAt(*drum, 15, 25), kBlue));
}

// As written, a drum of one picture would scroll that picture in over itself and then hide it as
// the outgoing one: the window would stay empty.
TEST_F(ButtonTest, SpinnerOfOnePictureKeepsShowingIt)
{
    auto drum = Make<TSpinnerObject>("<object type='spinner' id='drum' dy='20' time='0.2' rect='10,10,20,20'>"
                                     "<img image='textures/a.png' x='10' y='10'/></object>");
    drum->LoadResources();
    EXPECT_TRUE(Press(*drum, 15, 15));
    RunFrame(*drum, 300);
    EXPECT_EQ(drum->GetCurrent(), 0);
    EXPECT_TRUE(drum->GetImage(0).IsVisible());
    EXPECT_TRUE(Near(DrawnAt(*drum, 15, 15), kRed));
}

TEST_F(ButtonTest, SpinnerRefusedPressDoesNotTurn)
{
    auto drum = Drum("maxclicks='1'");
    EXPECT_TRUE(Press(*drum, 15, 15));
    RunFrame(*drum, 200);
    drum->Lock();
    EXPECT_FALSE(Press(*drum, 15, 15));
    EXPECT_EQ(drum->GetCurrent(), 2);
}

TEST_F(ButtonTest, SpinnerStartPictureOutsideTheDrumIsTheFirst)
{
    auto drum = Drum("cur='7'");
    EXPECT_EQ(drum->GetCurrent(), 0);
    EXPECT_TRUE(drum->GetImage(0).IsVisible());
    EXPECT_EQ(LogLinesWith("\"cur\" 7"), 1);
    auto lone = Make<TSpinnerObject>("<object type='spinner' id='lone' dy='20'>"
                                     "<img image='textures/a.png' x='10' y='10'/></object>");
    lone->LoadResources();
    EXPECT_TRUE(Press(*lone, 15, 15));
    RunFrame(*lone, 300);
    EXPECT_TRUE(lone->GetImage(0).IsVisible()) << "a drum of one picture keeps it";
    auto empty = Make<TSpinnerObject>("<object type='spinner' id='none' x='0' y='0' w='10' h='10' cob='1'/>");
    EXPECT_TRUE(Press(*empty, 5, 5));
    EXPECT_EQ(empty->GetCurrent(), TSpinnerObject::kNone);
}

TEST_F(ButtonTest, SpinnerPositionIsSavedAndAnUnknownOneRefused)
{
    auto drum = Drum();
    for (int turn = 0; turn < 3; ++turn) {
        Press(*drum, 15, 15);
        RunFrame(*drum, 200);
    }
    ASSERT_EQ(drum->GetCurrent(), 0);
    const std::vector<uint8_t> record = SaveRecord(*drum);
    auto twin = Drum();
    Press(*twin, 15, 15);  // "c" slides in; "a" ends below the window
    RunFrame(*twin, 200);
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(twin->LoadState(in));
    EXPECT_EQ(twin->GetCurrent(), 0);
    // The twin was on picture 2 with picture 0 hidden below, so restoring the index alone would
    // not do: visibility and y have to be set again as well.
    EXPECT_TRUE(twin->GetImage(0).IsVisible());
    EXPECT_FALSE(twin->GetImage(2).IsVisible());
    EXPECT_FLOAT_EQ(twin->GetImage(0).mY, 10.0f) << "back at rest in the window";
    EXPECT_TRUE(Near(DrawnAt(*twin, 15, 15), kRed));

    std::vector<uint8_t> spoilt = record;
    // The valid indices are 0 to 2, so 3 is the first one too large. The refusing drum stands on
    // 2, which tells an untouched drum from one reset to 0.
    spoilt[spoilt.size() - 4] = 3;  // the index, little-endian, is the record's last four bytes
    auto other = Drum();
    Press(*other, 15, 15);
    RunFrame(*other, 200);
    TBufferBin bad = RecordStream(spoilt);
    EXPECT_FALSE(other->LoadState(bad));
    EXPECT_EQ(other->GetCurrent(), 2);
}

TEST_F(ButtonTest, PushButtonPopsOutByItselfAndFiresItsEventRow)
{
    auto button = PushButton<TLightCheckButtonObject>("light_checkbutton", "unpushtime='0.5'");
    EXPECT_TRUE(Press(*button, 55, 55));
    EXPECT_TRUE(button->IsPushed());
    EXPECT_EQ(button->GetClickCount(), 0);
    // Two frames of 250 ms add up to the half second of unpushtime, so the button is still in
    // after the first and pops out at the end of the second. The row comes with the popping out,
    // not with the press.
    RunFrame(*button, 250);
    EXPECT_TRUE(button->IsPushed());
    EXPECT_TRUE(button->mRows.empty());
    RunFrame(*button, 250);
    EXPECT_FALSE(button->IsPushed());
    EXPECT_EQ(button->mRows, (std::vector<int32_t>{0}));
    EXPECT_TRUE(Near(DrawnAt(*button, 55, 55), kRed)) << "the normal picture again";
}

TEST_F(ButtonTest, PushButtonStaysInUntilPressedAgainWithItsSoundBothWays)
{
    auto button = PushButton<TLightCheckButtonObject>("light_checkbutton", "");
    EXPECT_TRUE(Press(*button, 55, 55));
    const size_t down = mScene.mSounds.size();
    EXPECT_GE(down, 1u);
    RunFrame(*button, 5000);
    EXPECT_TRUE(button->IsPushed());
    EXPECT_TRUE(Near(DrawnAt(*button, 55, 55), kGreen));
    EXPECT_TRUE(Press(*button, 55, 55));
    EXPECT_FALSE(button->IsPushed());
    EXPECT_EQ(mScene.mSounds.size(), down + 1) << "the way up sounds too";
    EXPECT_EQ(button->GetClickCount(), 0) << "only the way down is a click";
    EXPECT_TRUE(button->mRows.empty());
    EXPECT_FALSE(Press(*button, 75, 55)) << "beside the picture";
    button->Lock();
    EXPECT_FALSE(Press(*button, 55, 55));
    EXPECT_EQ(mScene.mSounds.size(), down + 1) << "refused presses are silent";
}

TEST_F(ButtonTest, OnlyTheResettingButtonPopsOutWhenUnlocked)
{
    auto plain = PushButton<TLightCheckButtonObject>("light_checkbutton", "pushed='1'");
    auto resetting = PushButton<TLCBResetOnUnlockObject>("light_checkbutton2", "pushed='1'");
    // The casts give the list one element type, since the buttons are of different classes. Unlock
    // goes through the base pointer, so the resetting button's own reaction is reached by a
    // virtual call.
    for (TObject* button : {static_cast<TObject*>(plain.get()), static_cast<TObject*>(resetting.get())}) {
        button->Lock();
        button->Unlock();
        EXPECT_FALSE(button->IsLocked());
    }
    EXPECT_TRUE(plain->IsPushed());
    EXPECT_FALSE(resetting->IsPushed());
    EXPECT_TRUE(Near(DrawnAt(*resetting, 55, 55), kRed));
}

TEST_F(ButtonTest, ClickButtonShowsItsPressedPictureUntilTheRelease)
{
    auto button = Make<TClickButtonObject>("<object type='click_button' id='click'>"
                                           "<img image='textures/a.png' x='50' y='50'/>"
                                           "<img image='textures/b.png' x='50' y='50'/></object>");
    button->LoadResources();
    EXPECT_TRUE(Near(DrawnAt(*button, 55, 55), kRed));
    EXPECT_TRUE(Press(*button, 55, 55));
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(Near(DrawnAt(*button, 55, 55), kGreen));
    Release(*button, 200, 150);
    EXPECT_FALSE(button->IsPressed()) << "a release anywhere lets it out";
    EXPECT_FALSE(Press(*button, 200, 150));
    EXPECT_FALSE(button->IsPressed());
}

// ---- The spinner panel: drums "left" at (10, 10) and "right" at (40, 10), pictures a, b, c each.

std::string DrumXml(const char* id, int x, const std::string& attributes = "")
{
    const std::string at = "x='" + std::to_string(x) + "' y='10'";
    return std::string("<object type='spinner' id='") + id + "' dy='20' time='0.2' rect='" + std::to_string(x) +
           ",10,20,20' " + attributes + "><img image='textures/a.png' " + at + "/><img image='textures/b.png' " + at +
           "/><img image='textures/c.png' " + at + "/></object>";
}

class SpinnerPanelTest : public ButtonTest {
protected:
    std::unique_ptr<TRowsRecorder<TSpinnerSequenceObject>> Panel(const std::string& correct)
    {
        // The entries of correct are matched to the drums in the order in which they are nested
        // here, left before right.
        auto panel = Make<TSpinnerSequenceObject>("<object type='spinner_seq' id='panel' correct='" + correct + "'>" +
                                                  DrumXml("left", 10) + DrumXml("right", 40) + "</object>");
        panel->LoadResources();
        return panel;
    }
    // Turns a drum through the panel, letting each step end.
    static void Turn(TObject& panel, int x, int times)
    {
        // 250 ms outlasts the 200 ms step. With a frame shorter than the step the next press would
        // come in mid-turn and be ignored, leaving the drum short of the wanted steps. The frame
        // runs on the panel so that it also looks at the combination.
        for (int i = 0; i < times; ++i) {
            Press(panel, x + 5, 15);
            RunFrame(panel, 250);
        }
    }
    static TSpinnerObject& Drum(TObject& panel, size_t index)
    {
        // The cast is unchecked and holds because DrumXml supplies both children of the panel,
        // left at 0 and right at 1.
        return static_cast<TSpinnerObject&>(Child(panel, index));
    }
};

struct CombinationCase {
    const char* name;
    const char* correct;
    int leftTurns, rightTurns;  // each turn shows the picture before: 0 -> 2 -> 1 -> 0
    bool opens;
    const char* logged;  // a load complaint, or ""
};

// gtest finds this operator by itself and prints a failing case with it, instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const CombinationCase& c)
{
    return out << c.name << ": correct " << c.correct << ", turns " << c.leftTurns << "/" << c.rightTurns;
}

class SpinnerPanelCombinationTest : public SpinnerPanelTest, public ::testing::WithParamInterface<CombinationCase> {};

TEST_P(SpinnerPanelCombinationTest, OpensOnlyOnTheRightCombination)
{
    const CombinationCase& c = GetParam();
    auto panel = Panel(c.correct);
    Turn(*panel, 10, c.leftTurns);
    Turn(*panel, 40, c.rightTurns);
    RunFor(*panel, 500);
    // Opening means one row 0 and a lock on the panel and both its drums; a panel that stays shut
    // has no row and locks nothing.
    EXPECT_EQ(panel->mRows, c.opens ? std::vector<int32_t>{0} : std::vector<int32_t>{});
    EXPECT_EQ(panel->IsLocked(), c.opens);
    EXPECT_EQ(Drum(*panel, 0).IsLocked(), c.opens);
    EXPECT_EQ(Drum(*panel, 1).IsLocked(), c.opens);
    if (*c.logged) {
        EXPECT_EQ(LogLinesWith(c.logged), 1);
    }
}

// Five turns from 0 go 2, 1, 0, 2, 1 and two go 2, 1, which meets "1,1". One turn on each drum
// gives 2 and 2, so "2,1" fails on the right drum. A list longer than the drums still opens, while
// a shorter one or a position outside 0 to 2 keeps the panel shut and is logged. The last argument
// names the cases, so a name may hold just letters, digits and underscores and has to be unique.
INSTANTIATE_TEST_SUITE_P(Combinations, SpinnerPanelCombinationTest,
                         ::testing::Values(CombinationCase{"right", "2,0", 1, 0, true, ""},
                                           CombinationCase{"right_after_a_full_turn", "1,1", 5, 2, true, ""},
                                           CombinationCase{"wrong", "2,0", 0, 1, false, ""},
                                           CombinationCase{"swapped", "0,2", 1, 0, false, ""},
                                           CombinationCase{"one_right_one_wrong", "2,1", 1, 1, false, ""},
                                           CombinationCase{"longer_list_ignores_the_rest", "2,0,1", 1, 0, true, ""},
                                           CombinationCase{"shorter_list_never_opens", "2", 1, 0, false,
                                                           "it never opens"},
                                           CombinationCase{"empty_list_never_opens", "", 0, 0, false, "it never opens"},
                                           CombinationCase{"position_no_drum_has", "5,0", 1, 0, false, "\"correct\" 5"},
                                           CombinationCase{"negative_position", "-1,0", 1, 0, false, "\"correct\" -1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpinnerPanelTest, OpensOnceAndKeepsTheCombination)
{
    auto panel = Panel("2,0");
    Press(*panel, 15, 15);
    RunFrame(*panel, 100);
    // GetPosition differs from GetCurrent during a turn: GetCurrent moves to 2 at the press,
    // GetPosition stays at 0 until the step ends. The panel likewise opens after the turn, not at
    // the press.
    EXPECT_EQ(Drum(*panel, 0).GetPosition(), 0) << "a drum still turning counts as the picture going out";
    EXPECT_TRUE(panel->mRows.empty());
    RunFrame(*panel, 150);
    EXPECT_EQ(panel->mRows, std::vector<int32_t>{0});
    EXPECT_FALSE(Press(*panel, 15, 15)) << "the solved drums take no more turns";
    RunFor(*panel, 1000);
    EXPECT_EQ(panel->mRows.size(), 1u);
    EXPECT_EQ(Drum(*panel, 0).GetPosition(), 2);
}

TEST_F(SpinnerPanelTest, PanelWithoutDrumsOpensAtOnce)
{
    // With no drums there is nothing that could be wrong, so the first update opens the panel;
    // with drums present, an empty list keeps it shut.
    auto panel = Make<TSpinnerSequenceObject>("<object type='spinner_seq' id='bare'/>");
    RunFrame(*panel, 10);
    EXPECT_EQ(panel->mRows, std::vector<int32_t>{0});
    EXPECT_TRUE(panel->GetSpinners().empty());
}

TEST_F(SpinnerPanelTest, SavedPanelComesBackSolvedOrIsSolvedAgain)
{
    auto solved = Panel("2,0");
    Turn(*solved, 10, 1);
    ASSERT_TRUE(solved->IsLocked());
    TBufferBin in = RecordStream(SaveRecord(*solved));
    auto twin = Panel("2,0");
    ASSERT_TRUE(twin->LoadState(in));
    EXPECT_TRUE(twin->IsLocked());
    EXPECT_EQ(Drum(*twin, 0).GetPosition(), 2);
    EXPECT_TRUE(Drum(*twin, 0).IsLocked());
    RunFrame(*twin, 10);
    EXPECT_TRUE(twin->mRows.empty()) << "its lock came back with it: it does not open twice";

    // Saved with the drums set but before the panel looked at them.
    auto unseen = Panel("2,0");
    Press(*unseen, 15, 15);
    // The frame runs on the left drum alone, not on the panel, so the drums stand at 2 and 0
    // without the panel having checked them. Running the panel here would open it before the save.
    RunFrame(Drum(*unseen, 0), 250);
    ASSERT_FALSE(unseen->IsLocked());
    TBufferBin set = RecordStream(SaveRecord(*unseen));
    auto other = Panel("2,0");
    ASSERT_TRUE(other->LoadState(set));
    EXPECT_FALSE(other->IsLocked());
    RunFrame(*other, 10);
    EXPECT_EQ(other->mRows, std::vector<int32_t>{0}) << "the restored combination is seen at the first update";
    EXPECT_TRUE(Drum(*other, 1).IsLocked());
}

// ---- The echo: pictures a, b, c at (60, 60) that follow a drum "dial" in the room's pocket "drawer".

class TObjectsRoom : public TRoom {
public:
    explicit TObjectsRoom(const std::string& name) { SetName(name); }
    TObject* AddObject(const std::string& xml)
    {
        TiXmlDocument document;
        document.Parse(("<Objects>" + xml + "</Objects>").c_str());
        LoadObjects(document.RootElement(), nullptr);
        // The newest object is the last one in the list. XML that adds nothing would hand back the
        // object added before it, or null in an empty room.
        return mObjects.empty() ? nullptr : mObjects.back();
    }
    // As a reaction that takes an object out of the room does.
    void DeleteObject(TObject* object)
    {
        // The pointer leaves both lists before the delete, so neither is left holding the address
        // of a freed object.
        std::erase(mObjects, object);
        std::erase(mEffectorUsers, object);
        delete object;
    }
};

class SpinnerEchoTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        auto drawer = std::make_unique<TObjectsRoom>("drawer");
        // mDial is taken before the room is moved into the pocket. Moving the unique_ptr changes
        // the owner but not the address, so the raw pointer stays good for as long as the pocket
        // keeps the drum.
        mDial = static_cast<TSpinnerObject*>(drawer->AddObject(DrumXml("dial", 10)));
        drawer->AddObject("<object id='note' x='0' y='0' w='10' h='10' cob='1'/>");
        mDial->LoadResources();
        mRoom.AddPocket(std::move(drawer));
    }
    TSpinnerEchoObject& Echo(const std::string& name, int pictures = 3)
    {
        std::string xml = "<object type='spinner_echo' id='echo' objname='" + name + "'>";
        const char* textures[] = {"textures/a.png", "textures/b.png", "textures/c.png"};
        for (int i = 0; i < pictures; ++i) xml += std::string("<img image='") + textures[i] + "' x='60' y='60'/>";
        auto* echo = static_cast<TSpinnerEchoObject*>(mRoom.AddObject(xml + "</object>"));
        echo->LoadResources();
        // OnSceneShow is where the echo looks for its drum, so the drum has to be in the room or a
        // pocket by then, or the scene must be shown again. The room keeps the echo; the caller
        // gets a reference.
        echo->OnSceneShow();
        return *echo;
    }
    void TurnDial(int times)
    {
        for (int i = 0; i < times; ++i) {
            // The dial is pressed and run directly, so neither the room nor the echo gets a frame.
            Press(*mDial, 15, 15);
            RunFrame(*mDial, 250);
        }
    }

    TObjectsRoom mRoom{"hall"};
    TSpinnerObject* mDial = nullptr;
};

TEST_F(SpinnerEchoTest, ShowsThePictureOfTheDrumsPosition)
{
    TSpinnerEchoObject& echo = Echo("drawer.dial");
    ASSERT_EQ(echo.GetSpinner(), mDial);
    EXPECT_TRUE(Near(DrawnAt(echo, 65, 65), kRed));
    Press(*mDial, 15, 15);
    RunFrame(*mDial, 100);
    EXPECT_TRUE(Near(DrawnAt(echo, 65, 65), kRed)) << "still the picture going out";
    RunFrame(*mDial, 150);
    EXPECT_TRUE(Near(DrawnAt(echo, 65, 65), kBlue));
    TurnDial(1);
    EXPECT_TRUE(Near(DrawnAt(echo, 65, 65), kGreen));
    echo.SetVisible(false);
    EXPECT_TRUE(Near(DrawnAt(echo, 65, 65), kBackground));
}

TEST_F(SpinnerEchoTest, FollowsTheDrumBackFromASavedRecord)
{
    TSpinnerEchoObject& echo = Echo("drawer.dial");
    const std::vector<uint8_t> record = [&] {
        // Two turns leave the dial on 1 for the record, and a third takes it to 0, so red turns to
        // green by the loading alone. The echo gets no update in between: it has to look at the
        // drum when it is drawn.
        TurnDial(2);
        return SaveRecord(*mDial);
    }();
    TurnDial(1);
    EXPECT_TRUE(Near(DrawnAt(echo, 65, 65), kRed));
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(mDial->LoadState(in));
    EXPECT_TRUE(Near(DrawnAt(echo, 65, 65), kGreen));
}

struct EchoNameCase {
    const char* name;
    const char* objname;
    bool found;
};

class SpinnerEchoNameTest : public SpinnerEchoTest, public ::testing::WithParamInterface<EchoNameCase> {};

TEST_P(SpinnerEchoNameTest, FindsOnlyADrumByItsName)
{
    TSpinnerEchoObject& echo = Echo(GetParam().objname);
    EXPECT_EQ(echo.GetSpinner(), GetParam().found ? mDial : nullptr);
    echo.OnSceneShow();
    EXPECT_EQ(LogLinesWith("no spinner"), GetParam().found ? 0 : 1) << "told once, not on every show";
    EXPECT_TRUE(Near(DrawnAt(echo, 65, 65), GetParam().found ? kRed : kBackground));
}

// A bare drum name is found in a pocket too. The rejected names include an unknown pocket, an
// object of another kind and a pocket with no object named.
INSTANTIATE_TEST_SUITE_P(Names, SpinnerEchoNameTest,
                         ::testing::Values(EchoNameCase{"pocket_and_drum", "drawer.dial", true},
                                           EchoNameCase{"drum_alone", "dial", true},
                                           EchoNameCase{"no_such_pocket", "attic.dial", false},
                                           EchoNameCase{"not_a_drum", "drawer.note", false},
                                           EchoNameCase{"pocket_only", "drawer.", false},
                                           EchoNameCase{"nothing", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpinnerEchoTest, DrumPositionWithoutAPictureShowsNothing)
{
    // Two pictures leave position 2 without one. The first turn goes there and draws nothing; the
    // second goes to 1 and green appears, so the missing picture has no lasting effect.
    TSpinnerEchoObject& echo = Echo("drawer.dial", 2);
    EXPECT_EQ(LogLinesWith("2 pictures for the 3"), 1);
    TurnDial(1);
    EXPECT_EQ(mDial->GetPosition(), 2);
    EXPECT_TRUE(Near(DrawnAt(echo, 65, 65), kBackground));
    TurnDial(1);
    EXPECT_TRUE(Near(DrawnAt(echo, 65, 65), kGreen));
}

TEST_F(SpinnerEchoTest, ForgetsADrumThatIsGone)
{
    // The echo is made before its drum exists, so its first look finds nothing and the second
    // OnSceneShow finds it.
    TSpinnerEchoObject& echo = Echo("hall_dial");
    auto* dial = static_cast<TSpinnerObject*>(mRoom.AddObject(DrumXml("hall_dial", 10)));
    echo.OnSceneShow();
    ASSERT_EQ(echo.GetSpinner(), dial);
    mRoom.DeleteObject(dial);
    // The drum has been freed by now, so the echo must have let go of its pointer before it is
    // asked or drawn.
    EXPECT_EQ(echo.GetSpinner(), nullptr);
    EXPECT_TRUE(Near(DrawnAt(echo, 65, 65), kBackground));
}
}  // namespace
