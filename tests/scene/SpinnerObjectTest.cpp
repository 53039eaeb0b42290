// The spinner's drum turning a step per click on the virtual clock, drawn through its window; the
// push buttons going in and out with their sound, popping out by themselves and on unlock; the click
// button's pressed picture; and the drum's saved position.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "scene/objects/TClickButtonObject.h"
#include "scene/objects/TLCBResetOnUnlockObject.h"
#include "scene/objects/TLightCheckButtonObject.h"
#include "scene/objects/TSpinnerObject.h"

namespace {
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
        ClearScreen(kBackground);
        object.Draw(1.0f);
        return ReadPixel(x, y);
    }
};

TEST_F(ButtonTest, SpinnerTurnsToThePreviousPictureOnEachPress)
{
    auto drum = Drum();
    EXPECT_EQ(drum->GetCurrent(), 0);
    EXPECT_TRUE(Press(*drum, 15, 15));
    EXPECT_EQ(drum->GetCurrent(), 2) << "the first wraps to the last";
    EXPECT_TRUE(Press(*drum, 15, 5)) << "a press on the incoming picture while turning is taken";
    EXPECT_EQ(drum->GetCurrent(), 2) << "and ignored";
    RunFrame(*drum, 100);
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
    EXPECT_TRUE(Near(DrawnAt(*drum, 15, 15), kBlue)) << "incoming in the upper half";
    EXPECT_TRUE(Near(DrawnAt(*drum, 15, 25), kRed)) << "outgoing in the lower half";
    EXPECT_TRUE(Near(DrawnAt(*drum, 15, 35), kBackground)) << "nothing outside the window";
    RunFrame(*drum, 100);
    EXPECT_TRUE(Near(DrawnAt(*drum, 15, 25), kBlue));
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
    EXPECT_TRUE(twin->GetImage(0).IsVisible());
    EXPECT_FALSE(twin->GetImage(2).IsVisible());
    EXPECT_FLOAT_EQ(twin->GetImage(0).mY, 10.0f) << "back at rest in the window";
    EXPECT_TRUE(Near(DrawnAt(*twin, 15, 15), kRed));

    std::vector<uint8_t> spoilt = record;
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
}  // namespace
