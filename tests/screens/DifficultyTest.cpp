// The difficulty choice on its shipped layout: the three presets and the custom sliders written
// into the profile's preset block, the choice of a player who never chose, cancel, the description
// lines, a range of one value, and no ranges at all.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "DialogTest.h"
#include "FlyRecorder.h"
#include "app/TBaseUserInfo.h"
#include "screens/TGameMenuWindow.h"
#include "screens/TSelectDifficultyModeWindow.h"
#include "ui/TMyButton.h"
#include "ui/TSimpleTextImage.h"

namespace {
// The profile data of a new player: the 24 bytes of the engine's part before the difficulty byte;
// the preset block is the last 16 bytes.
constexpr size_t kDifficultyOffset = 24;
// Four int32 fields of 4 bytes each. Counting back from the end of the data spares the tests from
// knowing what lies between the difficulty byte and the block.
constexpr size_t kPresetBlock = 16;
// Ranges 30..120, 1..15 and 2..10; casual, normal, expert and the custom start values.
constexpr char kRanges[] = R"(<settings fillcolorrechargemin="30" fillcolorrechargemax="120" errorsmin="1"
    errorsmax="15" secsperonecellmin="2" secsperonecellmax="10">
    <settings usetimer="0" fillcolorrecharge="30" maxerrorscount="0" secsperonecell="4"/>
    <settings usetimer="0" fillcolorrecharge="60" maxerrorscount="10" secsperonecell="3"/>
    <settings usetimer="1" fillcolorrecharge="90" maxerrorscount="3" secsperonecell="2"/>
    <settings usetimer="1" fillcolorrecharge="60" maxerrorscount="5" secsperonecell="3"/></settings>)";

// Counts the preset notices it gets. One instance stands for the board and another for the
// profile's listener, so a test can tell which of the two was told.
class TPresetRecorder : public TBaseUserInfoListener {
public:
    void OnPresetChanged() override { ++mCount; }
    int mCount = 0;
};

// Gives each test a new player and the helpers to drive the choice window, then compares the
// profile in memory with the bytes in its file. Both are turned into the same four-number text, so
// one expected string serves for the two.
class DifficultyTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The base has just made fresh settings, so this first player gets id 1 and the file user1
        // that the helpers read. GetUserInfo is used in TearDown too, so a player has to exist in
        // every test.
        gSettings->AddUser("Ann");
    }
    void TearDown() override
    {
        // The recorders are members of this fixture, while the board listener is static and would
        // outlive them. Both pointers are cleared before the base destroys the settings that
        // GetUserInfo needs.
        TSelectDifficultyModeWindow::SetBoardListener(nullptr);
        GetUserInfo()->SetListener(nullptr);
        DialogTest::TearDown();
    }
    // The ranges and presets of the file, the board and the profile listening.
    void LoadRanges(const std::string& path = "ranges.xml")
    {
        // This file is written even when another path is loaded. A test with ranges of its own
        // writes them first and passes their name.
        WriteAssetFile("ranges.xml", kRanges);
        // A failed load leaves this helper before the listeners are set, but the calling test goes
        // on.
        ASSERT_TRUE(LoadDifficultyRanges(path));
        TSelectDifficultyModeWindow::SetBoardListener(&mBoard);
        GetUserInfo()->SetListener(&mProfile);
    }
    // Returns the window after the second that Open grants for flying in, so its controls are at
    // rest and can be clicked.
    TSelectDifficultyModeWindow* OpenChoice() { return Open(new TSelectDifficultyModeWindow(&mListener)); }
    TMyWindow* Child(const TMyWindow* window, const char* name) const { return window->FindChild(name); }
    // Gives null when the child is missing or is not a button. The tests use the result unchecked,
    // so the layout in use must hold the box.
    TMyButton* Box(const TMyWindow* window, const char* name) const
    {
        return dynamic_cast<TMyButton*>(window->FindChild(name));
    }
    std::string Label(const TMyWindow* window, const char* name) const
    {
        auto* label = dynamic_cast<TSimpleTextImage*>(window->FindChild(name));
        return label ? std::string(label->mText.begin(), label->mText.end()) : "<none>";
    }
    // Clicks the middle of the named child and runs a second for the effect to play out. It hides
    // the inherited Press that takes coordinates, but SlideTo is written in the base class and
    // still reaches that one.
    void Press(const TMyWindow* window, const char* name)
    {
        ClickOn(Child(window, name));
        Run(1.0f);
    }
    // The four fields of the profile's preset block, as the file holds them.
    std::string FileBlock() const
    {
        // Reads the saved file again on each call, so a match proves that the preset was written
        // and not just set in memory.
        const std::string data = ProfileData(1);
        if (data.size() < kPresetBlock) return "<short>";
        const std::string block = data.substr(data.size() - kPresetBlock);
        return std::to_string(Int32At(block, 0)) + " " + std::to_string(Int32At(block, 4)) + " " +
               std::to_string(Int32At(block, 8)) + " " + std::to_string(Int32At(block, 12));
    }
    int FileDifficulty() const
    {
        // The offset counts from after the 4-byte checksum, which ProfileData has cut off. With 24
        // bytes or fewer there is no such byte and the answer is -1, which no stored byte can
        // equal.
        const std::string data = ProfileData(1);
        return data.size() > kDifficultyOffset ? static_cast<unsigned char>(data[kDifficultyOffset]) : -1;
    }
    // Writes the fields in the order of the file block, with the seconds in thousandths: recharge
    // 60, no clock, 10 mistakes and 3 seconds become "60 0 10 3000".
    static std::string Preset(const TBasePaintByNumberSettings& p)
    {
        return std::to_string(p.mFillColorRecharge) + " " + std::to_string(p.mUseTimer) + " " +
               std::to_string(p.mMaxErrorsCount) + " " + std::to_string(static_cast<int>(p.mSecsPerOneCell * 1000));
    }

    TFlyRecorder mListener;
    TPresetRecorder mBoard;
    TPresetRecorder mProfile;
};

// One preset box with the index it selects and the block it should leave in both the profile and
// the file.
struct PresetCase {
    const char* name;
    const char* box;
    int32_t index;
    const char* block;  // recharge, timer, mistakes, seconds per cell x 1000
};
// Lets a failed case print its name. The test library finds it by argument lookup, so it has to
// stay in the namespace of PresetCase.
void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << c.name;
}

class DifficultyPresetTest : public DifficultyTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(DifficultyPresetTest, PresetBoxCopiesItsPresetIntoTheProfileAndSavesIt)
{
    const PresetCase& c = GetParam();
    LoadRanges();
    TSelectDifficultyModeWindow* window = OpenChoice();
    Press(window, c.box);
    EXPECT_TRUE(Box(window, c.box)->mChecked);
    EXPECT_EQ(window->GetSelected(), c.index);
    // Drops the closing "cb" of the box name to get the stem of the text key: "casualcb" gives
    // "casual", and the first line then needs "dif_casual1".
    const std::string base = std::string(c.box).substr(0, std::string(c.box).size() - 2);
    auto* line = dynamic_cast<TSimpleTextImage*>(Child(window, "usual1"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->mTextKey, "dif_" + base + "1");
    EXPECT_TRUE(line->mVisible);

    Press(window, "ok");
    // OK ends with result -1 and cancel with -2; the recorder keeps the line as text.
    EXPECT_TRUE(mListener.Heard("out done 11 result -1"));
    EXPECT_EQ(Preset(GetUserInfo()->GetPreset()), c.block);
    EXPECT_EQ(GetUserInfo()->mDifficultyMode, c.index);
    EXPECT_EQ(FileBlock(), c.block);
    EXPECT_EQ(FileDifficulty(), c.index);
    EXPECT_EQ(mProfile.mCount, 1) << "a preset is told to the profile's listener";
    // The custom choice is the other way round: there the board is told and the profile's listener
    // is not.
    EXPECT_EQ(mBoard.mCount, 0);
}

// Each block is the row of kRanges at that index, so a change to the ranges text has to be
// repeated here.
INSTANTIATE_TEST_SUITE_P(Presets, DifficultyPresetTest,
                         ::testing::Values(PresetCase{"casual", "casualcb", 0, "30 0 0 4000"},
                                           PresetCase{"normal", "normalcb", 1, "60 0 10 3000"},
                                           PresetCase{"expert", "expertcb", 2, "90 1 3 2000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DifficultyTest, APlayerWhoNeverChoseSeesCasualAndTheCustomStartValues)
{
    LoadRanges();
    ASSERT_EQ(GetUserInfo()->mDifficultyMode, TUserInfo::kDifficultyNotChosen);
    TSelectDifficultyModeWindow* window = OpenChoice();
    // Not chosen is shown as casual, though opening the window is not what stores it. The profile
    // takes mode 0 when OK is pressed below.
    EXPECT_EQ(window->GetSelected(), 0);
    EXPECT_TRUE(Box(window, "casualcb")->mChecked);
    EXPECT_FALSE(Box(window, "customcb")->mChecked);
    EXPECT_FALSE(Child(window, "colorfillrechargesld")->mVisible) << "custom controls wait for custom";
    EXPECT_FALSE(Child(window, "usetimerbtn")->mVisible);
    // Preset 3 of the file: recharge 60, mistakes 5, the clock on at 3 seconds per cell.
    EXPECT_EQ(Label(window, "colorfillrechargelbl"), "60");
    EXPECT_EQ(Label(window, "errorlblvle"), "5");
    EXPECT_EQ(Label(window, "usetimerlblvle"), "3");
    EXPECT_TRUE(Box(window, "usetimerbtn")->mChecked);
    Shot("difficulty_casual");

    Press(window, "ok");
    EXPECT_EQ(GetUserInfo()->mDifficultyMode, 0);
    EXPECT_EQ(FileBlock(), "30 0 0 4000");
}

TEST_F(DifficultyTest, CustomPresetComesFromTheSlidersAndTheirButtons)
{
    LoadRanges();
    TSelectDifficultyModeWindow* window = OpenChoice();
    Press(window, "customcb");
    EXPECT_EQ(window->GetSelected(), TSelectDifficultyModeWindow::kCustom);
    EXPECT_FALSE(Child(window, "usual1")->mVisible);
    // These are hidden under a preset, so this also shows that the sliders can be grabbed: SlideTo
    // asserts that its slider is visible.
    for (const char* name : {"colorfillrechargebtn", "colorfillrechargelbl", "colorfillrechargesld", "errorsbtn",
                             "errorlblvle", "errorssld", "usetimerbtn", "usetimerlblvle", "usetimersld"})
        EXPECT_TRUE(Child(window, name)->mVisible) << name;

    Press(window, "errorsbtn");  // off
    EXPECT_FALSE(Box(window, "errorsbtn")->mChecked);
    EXPECT_FALSE(Child(window, "errorssld")->mVisible);
    EXPECT_EQ(Label(window, "errorlblvle"), "Off");
    // The end of the track is the maximum of 30..120. Half of the timer's 2..10 below is 2 + 8 x
    // 0.5 = 6 seconds, stored as 6000.
    SlideTo(dynamic_cast<TBaseSlider*>(Child(window, "colorfillrechargesld")), 1.0f);
    EXPECT_EQ(Label(window, "colorfillrechargelbl"), "120");
    SlideTo(dynamic_cast<TBaseSlider*>(Child(window, "usetimersld")), 0.5f);
    EXPECT_EQ(Label(window, "usetimerlblvle"), "6");
    Shot("difficulty_custom");

    Press(window, "ok");
    // The third number is 0 because the mistakes button was switched off; the start value of 5 is
    // not kept.
    EXPECT_EQ(Preset(GetUserInfo()->GetPreset()), "120 1 0 6000");
    EXPECT_EQ(FileBlock(), "120 1 0 6000");
    EXPECT_EQ(FileDifficulty(), 3);
    EXPECT_EQ(mBoard.mCount, 1) << "the board hears of a custom preset at once";
    EXPECT_EQ(mProfile.mCount, 0);
}

// Locks in a departure: the written timer slider, ranged in seconds per cell, writes its number
// into the on/off field and never into the seconds per cell, so moving it changes no time at all.
TEST_F(DifficultyTest, UntouchedCustomValuesComeBackAsTheyWereAndTheClockButtonOnlySwitchesTheClock)
{
    LoadRanges();
    TUserInfo* profile = GetUserInfo();
    // With mode 3 already in the profile, the window has to show the player's own values. All of
    // those set here except the clock switch differ from the file's custom row of 60, 5 and 3, so
    // a mix-up would show in the labels.
    profile->mDifficultyMode = 3;
    profile->GetPreset().mFillColorRecharge = 47;
    profile->GetPreset().mMaxErrorsCount = 7;
    profile->GetPreset().mUseTimer = 1;
    profile->GetPreset().mSecsPerOneCell = 5.0f;
    TSelectDifficultyModeWindow* window = OpenChoice();
    EXPECT_TRUE(Box(window, "customcb")->mChecked);
    EXPECT_EQ(Label(window, "colorfillrechargelbl"), "47");
    EXPECT_EQ(Label(window, "errorlblvle"), "7");
    EXPECT_EQ(Label(window, "usetimerlblvle"), "5");

    Press(window, "usetimerbtn");  // the clock off
    EXPECT_EQ(Label(window, "usetimerlblvle"), "Off");
    Press(window, "ok");
    // The clock has a switch field of its own, so turning it off can leave the 5 seconds alone.
    // Mistakes have no such field, and there off is stored as a count of 0.
    EXPECT_EQ(Preset(profile->GetPreset()), "47 0 7 5000") << "seconds per cell stay while the clock is off";
}

TEST_F(DifficultyTest, AValueReadBackFromASliderIsTheWholeValueItShows)
{
    // 0 + 23 x (7 / 23) comes out a hair under 7 in floats. (Locks in a departure: the written
    // truncation stores 6 for the 7 on show, and OK without a change lowers the setting.)
    WriteAssetFile("odd.xml", R"(<settings errorsmin="0" errorsmax="23"><settings/><settings/><settings/>
        <settings/></settings>)");
    LoadRanges("odd.xml");
    GetUserInfo()->mDifficultyMode = 3;
    // Seven of the 23 steps is a position that floats cannot hold exactly, so the value has to
    // survive the way to the slider and back.
    GetUserInfo()->GetPreset().mMaxErrorsCount = 7;
    TSelectDifficultyModeWindow* window = OpenChoice();
    EXPECT_EQ(Label(window, "errorlblvle"), "7");
    Press(window, "ok");
    EXPECT_EQ(GetUserInfo()->GetPreset().mMaxErrorsCount, 7);
}

TEST_F(DifficultyTest, CancelLeavesThePresetTheChoiceAndTheFileAsTheyWere)
{
    LoadRanges();
    GetUserInfo()->mDifficultyMode = 1;
    GetUserInfo()->GetPreset() = DifficultyRanges_t::Instance()->mPresets[1];
    // Saved first so that the file already holds the normal preset. The comparison at the end then
    // covers its bytes, not an absent or older profile.
    ASSERT_TRUE(gSettings->SaveCurrentUser());
    const std::string before = ReadUserFile("user1");
    TSelectDifficultyModeWindow* window = OpenChoice();
    EXPECT_TRUE(Box(window, "normalcb")->mChecked);
    Press(window, "customcb");
    // The slider is visible only after the custom box is pressed, so the order of these steps
    // matters. The walk through custom and expert gives cancel both kinds of change to drop.
    SlideTo(dynamic_cast<TBaseSlider*>(Child(window, "colorfillrechargesld")), 0.9f);
    Press(window, "expertcb");
    Press(window, "cancel");
    EXPECT_TRUE(mListener.Heard("out done 11 result -2"));
    EXPECT_EQ(GetUserInfo()->mDifficultyMode, 1);
    EXPECT_EQ(Preset(GetUserInfo()->GetPreset()), "60 0 10 3000");
    EXPECT_EQ(ReadUserFile("user1"), before);
    // The counters only go up, so a sum of 0 means that neither listener was told.
    EXPECT_EQ(mBoard.mCount + mProfile.mCount, 0);
}

TEST_F(DifficultyTest, EveryDescriptionLineTakesTheKeyOfItsNumber)
{
    LoadRanges();
    // Replaces the shipped layout, so it has to be written before the window is opened. It holds a
    // single choice box and leaves out usual6, which makes the gap that the last check relies on.
    WriteAssetFile("ui/selectdifficultymode.xml", R"(<layout>
        <object name="window" type="flywindow" image="textures/gui/windows/panel_large" stay="-1"/>
        <object name="expertcb" type="button" image="textures/gui/checkbox" states="4" checkbox="1" id="3" x="60" y="60"/>
        <object name="usual1" type="imagetext" rect="300.60.400.30"/>
        <object name="usual2" type="imagetext" rect="300.100.400.30"/>
        <object name="usual3" type="imagetext" rect="300.140.400.30"/>
        <object name="usual4" type="imagetext" rect="300.180.400.30"/>
        <object name="usual5" type="imagetext" rect="300.220.400.30"/>
        <object name="usual7" type="imagetext" rect="300.260.400.30"/>
    </layout>)");
    TSelectDifficultyModeWindow* window = OpenChoice();
    Press(window, "expertcb");
    for (int k = 1; k <= 5; ++k) {
        auto* line = dynamic_cast<TSimpleTextImage*>(Child(window, ("usual" + std::to_string(k)).c_str()));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->mTextKey, "dif_expert" + std::to_string(k));
    }
    // The numbering stops at the missing usual6, so this line is present in the layout but gets no
    // key.
    auto* after = dynamic_cast<TSimpleTextImage*>(Child(window, "usual7"));
    EXPECT_TRUE(after->mTextKey.empty()) << "the lines end at the first missing number";
}

TEST_F(DifficultyTest, ARangeOfOneValueGivesThatValue)
{
    // Both the recharge and the timer range have equal ends, so their length is 0 and a position
    // cannot be found by dividing by it.
    WriteAssetFile("one.xml", R"(<settings fillcolorrechargemin="40" fillcolorrechargemax="40" errorsmin="1"
        errorsmax="15" secsperonecellmin="3" secsperonecellmax="3"><settings/><settings/><settings/>
        <settings usetimer="1" fillcolorrecharge="40" maxerrorscount="2" secsperonecell="3"/></settings>)");
    LoadRanges("one.xml");
    TSelectDifficultyModeWindow* window = OpenChoice();
    // Custom has to be chosen before the slide, as the timer slider is hidden until then.
    Press(window, "customcb");
    auto* timer = dynamic_cast<TBaseSlider*>(Child(window, "usetimersld"));
    ASSERT_NE(timer, nullptr);
    // An exact comparison also catches a division of 0 by 0, since NaN is not equal to 0.
    EXPECT_EQ(timer->GetPosition(), 0.0f);
    EXPECT_EQ(Label(window, "usetimerlblvle"), "3");
    EXPECT_EQ(Label(window, "colorfillrechargelbl"), "40");
    // Even at the far end the value is 3 + 0 x 1 = 3.
    SlideTo(timer, 1.0f);
    EXPECT_EQ(Label(window, "usetimerlblvle"), "3") << "the slider has nowhere to go";
    Press(window, "ok");
    EXPECT_EQ(Preset(GetUserInfo()->GetPreset()), "40 1 2 3000");
}

TEST_F(DifficultyTest, WithoutASettingsFileTheChoiceIsStoredAndThePresetStays)
{
    // LoadRanges is left out on purpose here. SetUp has destroyed the ranges, so there is no
    // normal preset to copy: OK stores index 1 while the four preset fields keep what the new
    // player had.
    TSelectDifficultyModeWindow* window = OpenChoice();
    EXPECT_TRUE(Box(window, "casualcb")->mChecked);
    Press(window, "normalcb");
    Press(window, "ok");
    EXPECT_EQ(GetUserInfo()->mDifficultyMode, 1);
    EXPECT_EQ(Preset(GetUserInfo()->GetPreset()), "30 0 0 2000") << "the new player's defaults";
}
}  // namespace

namespace {
// The in-game menu stays open beneath the difficulty choice: on the shipped layouts the choice,
// at rest, covers the whole of the menu, its ribbon included.
TEST_F(DifficultyTest, TheChoiceHidesTheWholeInGameMenuBeneathIt)
{
    // The menu's layout is not among the files that the base fixture brings in, so it is added
    // before the menu is built.
    UseShippedAssets({"ui/gamemenu.xml"});
    TMyWindow* menu = Open(new TGameMenuWindow("ui/gamemenu.xml", nullptr));
    // Opened second, so it lies above the menu. Open has let both fly in, and the positions read
    // below are those at rest.
    TMyWindow* choice = OpenChoice();
    ASSERT_TRUE(menu->mVisible);
    int32_t cx = 0, cy = 0;
    choice->GetAbsolutePosition(cx, cy);
    const SDL_Rect cover{cx, cy, choice->GetWidth(), choice->GetHeight()};
    // The menu's own rectangle is not enough, because a child such as the ribbon may reach beyond
    // it. Direct children are measured too, but not their children.
    std::vector<const TMyWindow*> parts = {menu};
    for (const TMyWindow* child : menu->mChildren) parts.push_back(child);
    for (const TMyWindow* part : parts) {
        // A hidden part cannot show past the choice, so it may lie anywhere.
        if (!part->mVisible) continue;
        int32_t x = 0, y = 0;
        part->GetAbsolutePosition(x, y);
        // Compares rectangles in absolute coordinates, with touching edges allowed. It says
        // nothing of transparent pixels in the choice's picture, which the saved shot below lets a
        // person look at.
        EXPECT_GE(x, cover.x) << part->mName;
        EXPECT_GE(y, cover.y) << part->mName;
        EXPECT_LE(x + part->GetWidth(), cover.x + cover.w) << part->mName;
        EXPECT_LE(y + part->GetHeight(), cover.y + cover.h) << part->mName;
    }
    Shot("difficulty-over-menu");
}
}  // namespace
