// The sequence object: its children shown one after another with gaps between, at chosen times on
// the virtual clock, for its cycles; how it starts, the sounds of each show, and times that are none.
#include <gtest/gtest.h>

#include <ostream>

#include "FrameTestSupport.h"
#include "SceneTestSupport.h"
#include "THeadlessTest.h"
#include "scene/objects/TShowSequenceObject.h"

namespace {
class ShowSequenceTest : public THeadlessTest {
protected:
    // "signs" with the attributes given and that many plain children, all visible as loaded.
    std::unique_ptr<TShowSequenceObject> Signs(const std::string& attributes, int children = 2)
    {
        std::string xml = "<object type='seq_show' id='signs' " + attributes + ">";
        for (int i = 0; i < children; ++i) xml += "<object id='sign" + std::to_string(i) + "'/>";
        return LoadTree<TShowSequenceObject>(xml + "</object>", &mScene);
    }

    TRecordingScene mScene;
};

struct SequenceCase {
    const char* name;
    const char* attributes;
    std::vector<int> shown;  // once loaded, then after each step of 250 ms
    int phaseAtEnd;
};

void PrintTo(const SequenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShowSequenceTimelineTest : public ShowSequenceTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ShowSequenceTimelineTest, ShowsEachChildInTurnWithAGapBetween)
{
    const SequenceCase& c = GetParam();
    auto signs = Signs(c.attributes);
    std::vector<int> shown{ShownChild(*signs)};
    while (shown.size() < c.shown.size()) {
        RunFrame(*signs, 250);
        shown.push_back(ShownChild(*signs));
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(signs->GetPhase(), c.phaseAtEnd);
}

// The gap is stepped in the update that ends a show, so with these steps it ends one step early.
// Started at load, only the first child shows once the children are there: as written, the start
// comes before they are read, and every child would show through the first show time.
INSTANTIATE_TEST_SUITE_P(
    Timelines, ShowSequenceTimelineTest,
    ::testing::Values(SequenceCase{"one cycle of two",
                                   "showtime='1' delaytime='0.5' count='1' active='1'",
                                   {0, 0, 0, 0, -1, 1, 1, 1, 1, -1, -1, -1},
                                   TShowSequenceObject::kStopped},
                      SequenceCase{"two cycles",
                                   "showtime='1' delaytime='0.5' count='2' active='1'",
                                   {0, 0, 0, 0, -1, 1, 1, 1, 1, -1, 0, 0},
                                   TShowSequenceObject::kShowing},
                      SequenceCase{"endless",
                                   "showtime='1' delaytime='0.5' count='-1' active='1'",
                                   {0, 0, 0, 0, -1, 1, 1, 1, 1, -1, 0, 0, 0, 0, -1, 1},
                                   TShowSequenceObject::kShowing},
                      SequenceCase{"no gap",
                                   "showtime='1' delaytime='0' count='1' active='1'",
                                   {0, 0, 0, 0, 1, 1, 1, 1, -1, -1},
                                   TShowSequenceObject::kStopped},
                      SequenceCase{"not started", "showtime='1'", {-2, -2, -2}, TShowSequenceObject::kStopped},
                      SequenceCase{
                          "locked", "showtime='1' active='1' l='1'", {-2, -2, -2}, TShowSequenceObject::kStopped}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(ShowSequenceTest, EachShowOfAChildPlaysTheObjectsSounds)
{
    auto signs = Signs("showtime='0.5' delaytime='0.25' sounda='tick,tock'");
    EXPECT_TRUE(mScene.mSounds.empty());
    signs->ActivateNow();
    EXPECT_EQ(mScene.mSounds, (std::vector<std::string>{"tick", "tock"}));
    for (int i = 0; i < 8; ++i) RunFrame(*signs, 250);
    EXPECT_EQ(signs->GetPhase(), TShowSequenceObject::kStopped);
    EXPECT_EQ(mScene.mSounds, (std::vector<std::string>{"tick", "tock", "tick", "tock"}))
        << "one show per child; the end of the cycle is silent";
}

TEST_F(ShowSequenceTest, ActivatingAgainStartsOverFromTheFirstChild)
{
    auto signs = Signs("showtime='0.5' delaytime='0.25' count='1'");
    signs->ActivateNow();
    for (int i = 0; i < 3; ++i) RunFrame(*signs, 250);
    ASSERT_EQ(ShownChild(*signs), 1);
    signs->ActivateNow();
    EXPECT_EQ(ShownChild(*signs), 0);
    EXPECT_EQ(signs->GetCycles(), 0);
    EXPECT_FALSE(signs->IsActivated()) << "only the object's own activation sets its flag";
    signs->Lock();
    for (int i = 0; i < 6; ++i) RunFrame(*signs, 250);
    EXPECT_EQ(signs->GetPhase(), TShowSequenceObject::kStopped) << "a lock does not stop a running sequence";
    signs->ActivateNow();
    EXPECT_EQ(ShownChild(*signs), -1) << "a locked sequence does not start";
}

TEST_F(ShowSequenceTest, TimesThatAreNoTimesAreLoggedOnceAndReplaced)
{
    struct Case {
        const char* attributes;
        float showTime, delayTime;
        const char* log;
    } cases[] = {
        {"showtime='nan'", 1.0f, 0.5f, "\"showtime\" nan is not a time in seconds"},
        {"delaytime='-1'", 1.0f, 0.5f, "\"delaytime\" -1 is not a time in seconds"},
        {"showtime='0'", 0.0f, 0.5f, "\"showtime\" is 0, so it steps once per update"},
        {"showtime='2' delaytime='0'", 2.0f, 0.0f, nullptr},
    };
    for (const Case& c : cases) {
        const size_t before = ReadLogLines().size();
        auto signs = Signs(std::string(c.attributes) + " count='-1' active='1'");
        for (int i = 0; i < 12; ++i) RunFrame(*signs, 250);
        EXPECT_FLOAT_EQ(signs->GetShowTime(), c.showTime) << c.attributes;
        EXPECT_FLOAT_EQ(signs->GetDelayTime(), c.delayTime) << c.attributes;
        EXPECT_NE(signs->GetPhase(), TShowSequenceObject::kStopped) << c.attributes;
        const std::vector<std::string> lines = ReadLogLines();
        ASSERT_EQ(lines.size(), before + (c.log ? 1 : 0)) << c.attributes;
        if (c.log) {
            EXPECT_NE(lines.back().find(c.log), std::string::npos) << lines.back();
        }
    }
}
}  // namespace
