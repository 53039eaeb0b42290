// The level-complete window on its shipped layout, as the board opens it: the result each button
// reports, the picture of the board's model in the frame of the level's preview type, and the star
// sequence stepped on exact time steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "FlyRecorder.h"
#include "MapScreenTest.h"
#include "app/TUserInfo.h"
#include "puzzle/EffectChange3One.h"
#include "puzzle/TBoardMahjong.h"
#include "puzzle/TLevelCatalogue.h"
#include "screens/TLevelCompleteWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyImage.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextImage.h"

namespace {
// The panel rests centred on the screen: 840 x 600 from (263, 84).
constexpr int kLeft = 263, kTop = 84;
constexpr float kStep = 0.125f;  // exact in binary: the star pause is four steps

class LevelCompleteTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        WritePicture("a.png");
        LoadCatalogue("<stage>" + Level("a.png") + "</stage>", "<stage>" + Level("a.png") + "</stage>");
        GetUserInfo()->mDifficultyMode = 0;  // the level's first group: three star rules
        // The board's picture, every cell painted.
        WriteProgress("a", {0, 1, 2, 3});
        ASSERT_TRUE(TBoardMahjong::Instance()->GetPaint().Load(1, "textures/pics/a.png", "1"));
        mResult.mCompleted = 1;
        mResult.mScore = 1234;
        mResult.mStars = 2;
        mResult.mPreviewType = 0;
    }

    TLevelCompleteWindow* Open()
    {
        auto* window = new TLevelCompleteWindow(&mResult, TLevelCatalogue::Instance()->GetMosaicLevel(0, 0, 0), &mStats,
                                                &mRecorder);
        mWindows->AddPopup(window, 0.0f);
        return window;
    }

    // Steps until the window has flown in; false when it never does.
    bool FlyIn(TLevelCompleteWindow* window)
    {
        for (int i = 0; i < 100 && window->GetState() == TLevelCompleteWindow::kStateFlyingIn; ++i)
            mWindows->Update(kStep);
        return window->GetState() != TLevelCompleteWindow::kStateFlyingIn;
    }

    // A click on a child button of the resting window.
    void ClickChild(TLevelCompleteWindow* window, const char* name)
    {
        TMyWindow* button = window->FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        Click(window->mX + button->mX + button->mWidth / 2, window->mY + button->mY + button->mHeight / 2);
    }

    static int VisibleStars(const TLevelCompleteWindow* window)
    {
        int count = 0;
        for (const auto& star : window->GetStars()) count += star->IsVisible() ? 1 : 0;
        return count;
    }

    LevelResult_t mResult;
    StarStats_t mStats;
    TFlyRecorder mRecorder;
};

// ---- results ---------------------------------------------------------------------------------

struct ResultCase {
    const char* button;
    int result;
};

void PrintTo(const ResultCase& c, std::ostream* out)
{
    *out << "\"" << c.button << "\" closes with " << c.result;
}

class LevelCompleteResultTest : public LevelCompleteTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(LevelCompleteResultTest, ButtonClosesTheWindowWithItsId)
{
    TLevelCompleteWindow* window = Open();
    ASSERT_TRUE(FlyIn(window));
    EXPECT_EQ(window->mX, kLeft);
    EXPECT_EQ(window->mY, kTop);
    ClickChild(window, GetParam().button);
    Run(3.0f, kStep);
    EXPECT_TRUE(mRecorder.Heard("out done 314 result " + std::to_string(GetParam().result)))
        << JoinJournal(mRecorder.mLines);
    EXPECT_EQ(mWindows->FindWindowById(TLevelCompleteWindow::kWindowId), nullptr) << "removed once flown out";
}

INSTANTIATE_TEST_SUITE_P(Buttons, LevelCompleteResultTest,
                         ::testing::Values(ResultCase{"repeat", 1}, ResultCase{"mainmenu", 2},
                                           ResultCase{"nextlevel", 3}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(LevelCompleteTest, DisabledNextButtonDoesNotClose)
{
    TLevelCompleteWindow* window = Open();
    window->SetNextLevelDisabled(true);
    ASSERT_TRUE(FlyIn(window));
    ClickChild(window, "nextlevel");
    Run(3.0f, kStep);
    EXPECT_FALSE(mRecorder.Heard("out done 314 result 3"));
    EXPECT_EQ(mWindows->FindWindowById(TLevelCompleteWindow::kWindowId), window) << "still open";
}

// The score is taken and kept with the player's results; the window shows the picture and its stars.
TEST_F(LevelCompleteTest, ShowsNoScore)
{
    TLevelCompleteWindow* window = Open();
    ASSERT_TRUE(FlyIn(window));
    std::vector<const TMyWindow*> open(window->mChildren.begin(), window->mChildren.end());
    while (!open.empty()) {
        const TMyWindow* child = open.back();
        open.pop_back();
        if (const auto* text = dynamic_cast<const TSimpleTextImage*>(child)) {
            EXPECT_EQ(text->mText.find(L"1234"), std::wstring::npos) << child->mName;
        }
        open.insert(open.end(), child->mChildren.begin(), child->mChildren.end());
    }
}

// ---- the picture -----------------------------------------------------------------------------

struct PreviewCase {
    int previewType;
    const char* shown;  // the one picture child that shows, "" for none
    int width, height;  // the screenshot's size
};

void PrintTo(const PreviewCase& c, std::ostream* out)
{
    *out << "preview type " << c.previewType;
}

class LevelCompletePreviewTest : public LevelCompleteTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(LevelCompletePreviewTest, ShowsThePictureInTheFrameOfItsType)
{
    const PreviewCase& c = GetParam();
    mResult.mPreviewType = c.previewType;
    TLevelCompleteWindow* window = Open();
    const std::vector<std::vector<std::string>> rows = {{"image", "imageback", "imageframe"},
                                                        {"imagebig", "imagebackbig", "imageframebig"},
                                                        {"imagebig15", "imagebackbig15", "imageframebig15"}};
    for (const auto& row : rows)
        for (const std::string& name : row) {
            TMyWindow* child = window->FindChild(name);
            ASSERT_NE(child, nullptr) << name;
            EXPECT_EQ(child->mVisible, row[0] == c.shown) << name;
        }
    TMyImage* picture = window->GetPictureChild();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->mImage.GetTexture());
    EXPECT_EQ(picture->mImage.GetWidth(), c.width);
    EXPECT_EQ(picture->mImage.GetHeight(), c.height);
    if (*c.shown == '\0') return;
    ASSERT_TRUE(FlyIn(window));
    mWindows->Draw();
    // The top-left cell (red) of the square picture, fitted and centred in the child.
    const int side = std::min(c.width, c.height);
    const int x = kLeft + picture->mX + (c.width - side) / 2 + side / 4;
    const int y = kTop + picture->mY + (c.height - side) / 2 + side / 4;
    EXPECT_TRUE(Near(ReadPixel(x, y), 0xFFC82828u)) << Hex(ReadPixel(x, y));
    SaveShot("levelcomplete_type" + std::to_string(c.previewType));
}

INSTANTIATE_TEST_SUITE_P(Types, LevelCompletePreviewTest,
                         ::testing::Values(PreviewCase{0, "image", 280, 280}, PreviewCase{1, "imagebig", 400, 300},
                                           PreviewCase{2, "imagebig15", 440, 300}, PreviewCase{5, "", 440, 300}),
                         [](const auto& info) { return "type" + std::to_string(info.param.previewType); });

// ---- stars -----------------------------------------------------------------------------------

TEST_F(LevelCompleteTest, ShowsEachGainedStarAfterTheFlyInHalfASecondApart)
{
    TLevelCompleteWindow* window = Open();
    ASSERT_EQ(window->GetStars().size(), 3u) << "one per rule of the level's group";
    ASSERT_EQ(window->GetStarShapes().size(), 3u);
    EXPECT_EQ(VisibleStars(window), 0);
    ASSERT_TRUE(FlyIn(window));
    // The first star comes with the frame that ends the flight.
    EXPECT_EQ(VisibleStars(window), 1);
    EXPECT_EQ(window->GetBursts().GetCount(), 2u);
    for (int i = 0; i < 3; ++i) mWindows->Update(kStep);
    EXPECT_EQ(VisibleStars(window), 1) << "not before half a second";
    mWindows->Update(kStep);
    EXPECT_EQ(VisibleStars(window), 2);
    EXPECT_EQ(window->GetBursts().GetCount(), 4u);
    EXPECT_EQ(window->GetState(), TLevelCompleteWindow::kStateStarsDone);
    Run(2.0f, kStep);
    EXPECT_EQ(VisibleStars(window), 2) << "the third rule was not passed";
    EXPECT_TRUE(window->GetStars()[0]->IsVisible() && window->GetStars()[1]->IsVisible());
    // Each burst stays on its star: the star's centre plus the window's corner.
    for (const DelayedDrawEntry_t& entry : window->GetBursts().GetEntries()) {
        auto* burst = dynamic_cast<EffectChange3One*>(entry.mObject);
        ASSERT_NE(burst, nullptr);
        const StaticImage& star = *window->GetStars()[static_cast<size_t>(burst->mStarIndex)];
        EXPECT_EQ(burst->mDrawX, static_cast<float>(static_cast<int>(star.mX) + window->mX));
        EXPECT_EQ(burst->mDrawY, static_cast<float>(static_cast<int>(star.mY) + window->mY));
        EXPECT_EQ(burst->mRepeats, -1);
    }
    mWindows->Draw();
    SaveShot("levelcomplete_stars");
}

TEST_F(LevelCompleteTest, UnfinishedLevelShowsNoStars)
{
    mResult.mCompleted = 0;
    TLevelCompleteWindow* window = Open();
    ASSERT_TRUE(FlyIn(window));
    EXPECT_EQ(window->GetState(), TLevelCompleteWindow::kStateIdle);
    Run(2.0f, kStep);
    EXPECT_EQ(VisibleStars(window), 0);
    EXPECT_EQ(window->GetBursts().GetCount(), 0u);
}

// Stars past the rules of the player's group still have entries, three, the level's longest group
// of rules, and all show.
struct StarsCase {
    const char* name;
    int difficulty;
    int32_t stars;
};

void PrintTo(const StarsCase& c, std::ostream* out)
{
    *out << c.stars << " stars at difficulty " << c.difficulty;
}

class LevelCompleteStarsTest : public LevelCompleteTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(LevelCompleteStarsTest, ShowsAtMostTheLevelsLongestGroup)
{
    const StarsCase& c = GetParam();
    GetUserInfo()->mDifficultyMode = c.difficulty;
    mResult.mStars = c.stars;
    TLevelCompleteWindow* window = Open();
    ASSERT_EQ(window->GetStars().size(), 3u);
    EXPECT_EQ(window->GetStarShapes().size(), 3u);
    ASSERT_TRUE(FlyIn(window));
    Run(3.0f, kStep);
    EXPECT_EQ(VisibleStars(window), 3);
    EXPECT_EQ(window->GetState(), TLevelCompleteWindow::kStateStarsDone);
}

INSTANTIATE_TEST_SUITE_P(Counts, LevelCompleteStarsTest,
                         ::testing::Values(
                             // A best earned at another difficulty: three stars where the custom group has one rule.
                             StarsCase{"earned_at_another_difficulty", 3, 3},
                             // Locks a departure: a star count no level can earn (a forged profile) made one picture
                             // per star, 2^31 of them, and the game hung past 1 GB.
                             StarsCase{"five", 0, 5}, StarsCase{"a_million", 0, 1000000},
                             StarsCase{"int32_max", 0, 0x7FFFFFFF}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCompleteTest, ClosingRemovesTheBurstsAtTheStartOfTheFlyOut)
{
    TLevelCompleteWindow* window = Open();
    ASSERT_TRUE(FlyIn(window));
    ASSERT_GT(window->GetBursts().GetCount(), 0u);
    ClickChild(window, "repeat");
    EXPECT_EQ(window->GetBursts().GetCount(), 0u);
    EXPECT_TRUE(mRecorder.Heard("out start 314"));
}

TEST_F(LevelCompleteTest, LayoutWithoutItsChildrenIsLoggedAndStillCloses)
{
    WriteAssetFile("ui/levelcomplete.xml", "<layout><object name=\"window\" type=\"flywindow\" x1=\"683\" y1=\"-300\" "
                                           "x2=\"683\" y2=\"1000\" time=\"0.8\" stay=\"-1\"/></layout>");
    TLevelCompleteWindow* window = Open();
    window->SetNextLevelDisabled(true);
    EXPECT_EQ(window->GetPictureChild(), nullptr);
    EXPECT_TRUE(window->GetStars().empty());
    ASSERT_TRUE(FlyIn(window));
    Run(2.0f, kStep);
    mWindows->Draw();
    EXPECT_EQ(window->GetBursts().GetCount(), 0u);
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"no button \"nextlevel\"", "no picture \"image\"", "\"stars\""}));
    window->Close(TLevelCompleteWindow::kButtonMainMenu);
    Run(3.0f, kStep);
    EXPECT_TRUE(mRecorder.Heard("out done 314 result 2"));
}
}  // namespace
