// Presses, moves and tool uses on small fixture objects, as a scene hands them over: what is
// counted, what the listener hears and which sounds are asked for.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "TSoundTest.h"
#include "media/TSoundManager.h"
#include "scene/TExecuter.h"
#include "scene/TTool.h"

namespace {
// A 10 x 10 square at (0, 0) hit by its bounds.
const std::string kSquare = "id='box' x='0' y='0' w='10' h='10' cob='1' ";

// Holds one object with its scene and listener; the tests send input straight to the object's
// handlers and then read what the two recorders collected. Both recorders keep their entries for
// the whole test, even when Make loads another object, so a check at the end covers everything
// since the start.
class ObjectInputTest : public ::testing::Test {
protected:
    // Attaches the listener only after loading, so nothing reported during the load reaches it. A
    // second call replaces mObject and destroys the former object, which leaves pointers returned
    // earlier dangling.
    TRecordingObject* Make(const std::string& attributes, const std::string& children = "")
    {
        mObject = LoadObjectXml("<object " + attributes + ">" + children + "</object>", &mScene);
        EXPECT_TRUE(mObject) << attributes;
        mObject->SetListener(&mListener);
        return mObject.get();
    }
    // Passes on OnMouseDown's answer, which says whether the press was taken. The default point
    // (5, 5) is the middle of kSquare, so a plain Press() is a hit unless the object's state bars
    // it.
    bool Press(int32_t x = 5, int32_t y = 5, TTool* tool = nullptr)
    {
        return mObject->OnMouseDown(PointerAt(x, y, tool));
    }

    // Declared before mObject, so the object is destroyed first and its scene and listener outlive
    // it.
    TRecordingScene mScene;
    TRecordingListener mListener;
    std::unique_ptr<TRecordingObject> mObject;
};

// One row of the click table: the attributes are appended to kSquare and the object is pressed the
// given number of times. Steps and clicked stay separate because a frozen click number repeats
// while the reports go on.
struct ClickCase {
    const char* name;
    std::string attributes;
    int presses;
    std::vector<int32_t> steps;  // the click numbers OnClickStep saw
    size_t clicked;              // OnClicked reports
    std::vector<std::string> sounds;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from ObjectInputTest.
class ClickCountTest : public ObjectInputTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickCountTest, CountsAndAppliesClicks)
{
    const ClickCase& c = GetParam();
    Make(kSquare + c.attributes);
    // The result of each press is ignored on purpose of the table: what counts is the sum of
    // steps, reports and sounds after the last one, including presses that add nothing.
    for (int i = 0; i < c.presses; ++i) Press();
    EXPECT_EQ(mObject->mSteps, c.steps);
    EXPECT_EQ(mObject->mClickRows.size(), c.steps.size()) << "one reaction row per applied click";
    EXPECT_EQ(mListener.mClicked.size(), c.clicked);
    EXPECT_EQ(mScene.mSounds, c.sounds);
}

// With maxclicks 3, presses 4 and 5 add no step, report or sound. With fc 2 the number stops at 2,
// yet all five presses are applied and reported. A missing tool asks for its sound on every press
// and blocks the click, unless allowclickwithtool lets the click through; the sound is still asked
// for then. After hideonclick the object is gone, so presses 2 and 3 miss.
INSTANTIATE_TEST_SUITE_P(
    Presses, ClickCountTest,
    ::testing::Values(
        ClickCase{"up to maxclicks", "maxclicks='3' sound='tick'", 5, {1, 2, 3}, 3, {"tick", "tick", "tick"}},
        ClickCase{"freezeclicks holds the number", "maxclicks='5' fc='2'", 5, {1, 2, 2, 2, 2}, 5, {}},
        ClickCase{"onclick off", "onclick='0'", 2, {}, 0, {}},
        ClickCase{"a needed tool asks for it", "tool='key'", 2, {}, 0, {"need_tool", "need_tool"}},
        ClickCase{"its own need-tool sound", "tool='key' soundneedtool='locked'", 1, {}, 0, {"locked"}},
        ClickCase{"click with a needed tool allowed", "tool='key' allowclickwithtool='1'", 1, {1}, 1, {"need_tool"}},
        ClickCase{"hidden by its click", "hideonclick='1'", 3, {1}, 1, {}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "onclick
        // off" becomes "onclick_off". Two names that differ only in punctuation would collide.
        std::string name = info.param.name;
        // The cast matters because isalnum is undefined for a negative char.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The right edge is exclusive: x 0 with width 10 covers 0 to 9, so 10 is outside. The zero-scale
// case presses the object's own corner, the point most likely to count as a hit by mistake. The
// last case leaves out cob, so the hit depends on an image the object does not have.
TEST_F(ObjectInputTest, PressesThatMissOrAreBarredAreNotTaken)
{
    struct Case {
        const char* name;
        std::string attributes;
        int32_t x, y;
    } cases[] = {
        {"outside", kSquare, 10, 5},
        {"locked", kSquare + "l='1'", 5, 5},
        {"invisible", kSquare + "v='0'", 5, 5},
        {"transparent", kSquare + "a='0'", 5, 5},
        {"scaled to nothing", kSquare + "scale='0'", 0, 0},
        {"no image to test its alpha", "x='0' y='0' w='10' h='10'", 5, 5},
    };
    for (const Case& c : cases) {
        Make(c.attributes);
        EXPECT_FALSE(Press(c.x, c.y)) << c.name;
        EXPECT_TRUE(mObject->mSteps.empty()) << c.name;
    }
    // One listener serves all the cases, so this single check covers every press of the loop.
    EXPECT_TRUE(mListener.mDowns.empty());
}

// A press during the delay is dropped, not queued: after two refusals the first accepted press is
// still step 1. The times 0.5 and 0.25 are exact in binary, so two updates bring the delay to
// exactly zero.
TEST_F(ObjectInputTest, APressWaitsOutTheClickDelay)
{
    Make(kSquare);
    mObject->SetDelayLeft(0.5f);
    EXPECT_FALSE(Press());
    mObject->Update(0.25f);
    EXPECT_FALSE(Press());
    mObject->Update(0.25f);
    EXPECT_TRUE(Press());
    EXPECT_EQ(mObject->mSteps, (std::vector<int32_t>{1}));
}

// The point (25, 25) lies in both the group and its child, (5, 5) only in the group. Being
// invisible takes the group out of the test but must not stop the walk down to the child.
TEST_F(ObjectInputTest, AnInvisibleBoundsObjectStillPassesPressesToItsChildren)
{
    Make("id='group' v='0' cob='1' x='0' y='0' w='100' h='100'",
         "<object id='inner' x='20' y='20' w='10' h='10' cob='1'/>");
    EXPECT_TRUE(mObject->HitTestTree(25, 25, true));
    // GetDeepestHit reads the outcome of the HitTestTree call just before it, so it belongs
    // between the two walks.
    EXPECT_EQ(mObject->GetDeepestHit()->mName, "inner");
    EXPECT_FALSE(mObject->HitTestTree(5, 5, true)) << "the group itself is not drawn";
    EXPECT_EQ(mObject->FindChildAt(25, 25, true)->mName, "inner");
}

// Refuses presses until mAllowClick is set, refuses only the tool "coin", and counts the clicks
// that get as far as OnClick. Tests register it under "veto", the name the objects give in their
// exe attribute.
class VetoExecuter : public TExecuter {
public:
    bool CanClick(TObject* object, const SceneMouseEvent_t& event) override { return mAllowClick; }
    bool CanAcceptTool(TObject* object, const std::string& toolName) override { return toolName != "coin"; }
    bool OnClick(TObject* object, const SceneMouseEvent_t& event) override
    {
        ++mClicks;
        return true;
    }
    bool mAllowClick = false;
    int mClicks = 0;
};

TEST_F(ObjectInputTest, AnExecuterCanRefuseThePress)
{
    auto* executer = new VetoExecuter();
    // The registry takes ownership; the raw pointer is kept to switch mAllowClick and is valid
    // only until DestroyExecuters.
    gExecuters["veto"].reset(executer);
    Make(kSquare + "exe='veto'");
    EXPECT_FALSE(Press());
    executer->mAllowClick = true;
    EXPECT_TRUE(Press());
    // Two presses, one count: the refused press never reached OnClick.
    EXPECT_EQ(executer->mClicks, 1);
    // The registry is global, so a "veto" left in it would carry over into later tests.
    DestroyExecuters();
}

// The enter follows the hover: the covered object, never hovered, hears an enter on every move.
TEST_F(ObjectInputTest, HoverGoesToTheFirstObjectAndTheCoveredOneHearsAnEnterOnEveryMove)
{
    // The substr(9) cuts the nine characters "id='box' " off kSquare, so each object can bring its
    // own id without giving the attribute twice.
    auto first =
        LoadObjectXml("<object id='a' " + kSquare.substr(9) + " soundmouseenter='in' soundmouseleave='out'/>", &mScene);
    auto second = LoadObjectXml("<object id='b' " + kSquare.substr(9) + "/>", &mScene);
    first->SetListener(&mListener);
    second->SetListener(&mListener);
    for (int move = 0; move < 2; ++move) {
        // Both objects share the flag within one move and it starts false on the next. The first
        // object called claims the hover, so the call order decides who is hovered; the second
        // still returns true because it is hit.
        bool taken = false;
        EXPECT_TRUE(first->OnMouseMove(PointerAt(5, 5), &taken));
        EXPECT_TRUE(second->OnMouseMove(PointerAt(5, 5), &taken));
    }
    EXPECT_TRUE(first->IsHovered());
    EXPECT_FALSE(second->IsHovered());
    EXPECT_EQ(mListener.mOver, (std::vector<TObject*>{first.get(), first.get()}));
    // The first object enters once, since it is already hovered on the second move. The second
    // never becomes hovered, so both moves count as an enter.
    EXPECT_EQ(mListener.mEntered, (std::vector<TObject*>{first.get(), second.get(), second.get()}));
    bool taken = false;
    EXPECT_FALSE(first->OnMouseMove(PointerAt(50, 50), &taken));
    EXPECT_FALSE(second->OnMouseMove(PointerAt(50, 50), &taken));
    EXPECT_EQ(mListener.mLeft, (std::vector<TObject*>{first.get()})) << "only the hovered one leaves";
    EXPECT_EQ(mScene.mSounds, (std::vector<std::string>{"in", "out"}));
    EXPECT_FALSE(first->IsHovered());
}

// The return value tells whether the release hit, while the listener hears both, the one at x 50
// included.
TEST_F(ObjectInputTest, EveryReleaseIsReported)
{
    Make(kSquare);
    EXPECT_TRUE(mObject->OnMouseUp(PointerAt(5, 5)));
    EXPECT_FALSE(mObject->OnMouseUp(PointerAt(50, 5)));
    EXPECT_EQ(mListener.mUps.size(), 2u);
}

// The press is reported as a down and a click, but the tool is not applied: the tool click count
// keeps its starting -1.
TEST_F(ObjectInputTest, AToolThatOpensAPocketReportsAClickAndCountsNothing)
{
    Make(kSquare + "tooltoopenpocket='key'");
    TTool key;
    key.SetId("key");
    key.SetOwned(true);
    EXPECT_TRUE(Press(5, 5, &key));
    EXPECT_EQ(mListener.mClicked.size(), 1u);
    EXPECT_EQ(mListener.mDowns.size(), 1u);
    EXPECT_EQ(mObject->GetToolClickCount(), -1);
    EXPECT_TRUE(mListener.mToolApplied.empty());
}

// The offset is added to the pointer: 5 + 20 = 25 lies off the square, -15 + 20 = 5 lies on it.
// Moves use it in any state tried here, whereas the press at 5 hits until the state becomes 1.
TEST_F(ObjectInputTest, TheHandToolsPointerOffsetMovesTheTestPoint)
{
    Make(kSquare);
    TTool tool;
    tool.SetPointerOffset({20, 0});
    bool taken = false;
    EXPECT_FALSE(mObject->OnMouseMove(PointerAt(5, 5, &tool), &taken)) << "moved off the square";
    EXPECT_TRUE(mObject->OnMouseMove(PointerAt(-15, 5, &tool), &taken));
    EXPECT_TRUE(Press(5, 5, &tool)) << "a press moves the point only while the tool's state is 1";
    tool.SetState(1);
    EXPECT_FALSE(Press(5, 5, &tool));
}

// Tools are applied with the sound manager's "drop_tool", which the test makes audible.
class ObjectToolTest : public TSoundTest {
protected:
    // The base set-up comes first, and the tones are written before LoadManager reads the entries
    // that name them.
    void SetUp() override
    {
        TSoundTest::SetUp();
        WriteTone("drop", kLong);
        WriteTone("thud", kLong);
        LoadManager("<sound id='drop_tool' name='sounds/drop'/><sound id='thud' name='sounds/thud'/>");
        // Tools of the room are usable whatever their parts.
        mKey.SetId("key");
        mKey.SetOwned(true);
        mCoin.SetId("coin");
        mCoin.SetOwned(true);
    }
    TRecordingObject* Make(const std::string& attributes)
    {
        mObject = LoadObjectXml("<object " + kSquare + attributes + "/>", &mScene);
        mObject->SetListener(&mListener);
        return mObject.get();
    }
    bool Press(TTool* tool) { return mObject->OnMouseDown(PointerAt(5, 5, tool)); }

    TRecordingScene mScene;
    TRecordingListener mListener;
    std::unique_ptr<TRecordingObject> mObject;
    TTool mKey;
    TTool mCoin;
};

// The rows start at 0, so the first use hands over row 0. A file that names a tool without
// maxclickstool allows one use; the second press is still taken as a hit but adds no row and is
// not a refusal.
TEST_F(ObjectToolTest, TheNeededToolIsAppliedOnceWithItsSound)
{
    Make("tool='key'");
    // Set beforehand so that the later state 0 proves the press changed it.
    mKey.SetState(TTool::kStateTaken);
    EXPECT_TRUE(Press(&mKey));
    EXPECT_EQ(mObject->mToolRows, (std::vector<int32_t>{0}));
    EXPECT_EQ(mListener.mToolApplied, (std::vector<TObject*>{mObject.get()}));
    EXPECT_TRUE(mObject->WasToolApplied());
    EXPECT_TRUE(mObject->IsActivated()) << "a tool use activates the object";
    EXPECT_EQ(mKey.GetState(), 0) << "applying puts the tool down";
    EXPECT_TRUE(GetSoundManager()->IsSoundPlaying("drop_tool"));
    EXPECT_TRUE(mObject->IsClicksExhausted());
    EXPECT_TRUE(Press(&mKey)) << "still hit";
    EXPECT_EQ(mObject->mToolRows.size(), 1u) << "one tool use by default";
    EXPECT_FALSE(mObject->IsToolRejected());
}

// A wrong tool still counts as a taken press and is reported as a down. It only sets the rejected
// flag, which GetWrongToolText clears when it hands out the text, so the flag has to be checked
// before the text is fetched.
TEST_F(ObjectToolTest, AnotherToolIsRefusedInSilence)
{
    Make("tool='key'");
    EXPECT_TRUE(Press(&mCoin));
    EXPECT_TRUE(mObject->IsToolRejected());
    EXPECT_TRUE(mObject->mToolRows.empty());
    EXPECT_TRUE(mListener.mToolApplied.empty());
    EXPECT_FALSE(GetSoundManager()->IsSoundPlaying("drop_tool"));
    EXPECT_EQ(mListener.mDowns.size(), 1u);
    EXPECT_EQ(mObject->GetWrongToolText(&mCoin), "WrongTool1");
    EXPECT_FALSE(mObject->IsToolRejected()) << "the wrong-tool text is given once";
}

TEST_F(ObjectToolTest, AnUnfinishedToolIsNeitherAppliedNorRefused)
{
    Make("tool='key'");
    // Takes back the ownership given in SetUp; an owned tool would be usable whatever its parts.
    mKey.SetOwned(false);
    mKey.SetParts(3, 2);
    EXPECT_TRUE(Press(&mKey));
    EXPECT_TRUE(mObject->mToolRows.empty());
    EXPECT_FALSE(mObject->IsToolRejected());
}

// Two uses are allowed, so both presses apply and hand over rows 0 and 1. The object's own sound
// replaces drop_tool instead of joining it.
TEST_F(ObjectToolTest, TheObjectsOwnToolSoundAndPowerAreUsed)
{
    Make("tool='key' maxclickstool='2' soundtool='thud' toolpower='0.5'");
    mKey.SetPowerTime(2.0f);
    EXPECT_TRUE(Press(&mKey));
    EXPECT_TRUE(Press(&mKey));
    EXPECT_EQ(mObject->mToolRows, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(GetSoundManager()->IsSoundPlaying("thud"));
    EXPECT_FALSE(GetSoundManager()->IsSoundPlaying("drop_tool"));
    EXPECT_FLOAT_EQ(mKey.GetPower(), 0.5f) << "the power starts at the object's value";
}

// Both tools are listed as needed, so the refusal of "coin" can come only from the executer. No
// tool at all is refused as well.
TEST_F(ObjectToolTest, AnExecuterCanRefuseATool)
{
    gExecuters["veto"] = std::make_unique<VetoExecuter>();
    Make("tool='key,coin' exe='veto'");
    EXPECT_FALSE(mObject->CanAcceptTool(&mCoin));
    EXPECT_TRUE(mObject->CanAcceptTool(&mKey));
    EXPECT_FALSE(mObject->CanAcceptTool(nullptr));
    DestroyExecuters();
}

TEST_F(ObjectToolTest, DeactivationStopsTheActivationSounds)
{
    Make("sounda='thud'");
    mObject->ActivateNow();
    EXPECT_EQ(mScene.mSounds, (std::vector<std::string>{"thud"}));
    // The activation was only noted in the scene's list, so the test starts the sound in the
    // manager itself to give the deactivation something to stop.
    GetSoundManager()->PlaySound("thud");
    // Fatal on purpose: if the sound never played, the final check would pass without proving
    // anything.
    ASSERT_TRUE(GetSoundManager()->IsSoundPlaying("thud"));
    mObject->DeactivateNow();
    EXPECT_FALSE(mObject->IsActivated());
    EXPECT_FALSE(GetSoundManager()->IsSoundPlaying("thud"));
}
}  // namespace
