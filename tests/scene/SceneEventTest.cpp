/*
 * Checks how a posted scene event travels: with a delay it waits in gSceneEventQueue, without one
 * it goes at once to gSceneEventReceiver. Names already queued or listed in gSceneEventFilter hold
 * back a post unless it is forced. Queue, filter and receiver are globals that outlive a test, so
 * the fixture clears up before and after each one. It also runs on a virtual clock starting at
 * 5000, which makes the time stamps exact.
 */
#include "scene/SceneEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "app/TClock.h"
#include "scene/ObjectReactions.h"

namespace {

// Writes down what it is told.
class TRecordingReceiver : public TSceneEventReceiver {
public:
    void OnSceneEvent(const SceneEvent_t& event, const std::string& name) override
    {
        // Both lists grow together, so the same index in each belongs to one call. The event is
        // copied and can be examined after the post has returned.
        mNames.push_back(name);
        mEvents.push_back(event);
    }
    std::vector<std::string> mNames;
    std::vector<SceneEvent_t> mEvents;
};

class SceneEventTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        TClock::SetVirtual(true, 5000);
        ClearSceneEvents();
    }
    void TearDown() override
    {
        ClearSceneEvents();
        // The receiver is a member of the fixture and dies with it; the global pointer must not
        // outlast it.
        gSceneEventReceiver = nullptr;
        THeadlessTest::TearDown();
    }
    std::vector<std::string> QueuedNames() const
    {
        std::vector<std::string> names;
        for (const SceneEvent_t& event : gSceneEventQueue) names.push_back(event.mName);
        return names;
    }
    // Not installed by SetUp: a test that wants it sets the pointer itself, so that posting
    // without a receiver can be tested too.
    TRecordingReceiver mReceiver;
};

TEST_F(SceneEventTest, EventsAreStampedWithTheClockAndTakeAFlagsFields)
{
    const SceneEvent_t plain("dialog", 300, "intro");
    EXPECT_EQ(plain.mId, -1);
    EXPECT_EQ(plain.mPostTicks, 5000u);
    EXPECT_EQ(plain.mDelayMs, 300);
    EXPECT_EQ(plain.mParams[0], "intro");
    EXPECT_TRUE(plain.mParams[1].empty() && plain.mParams[2].empty());
    EXPECT_EQ(plain.mReserved, 0);
    EXPECT_EQ(plain.mUser, nullptr);

    // The stamp is taken when an event is constructed, so only the one made after this step reads
    // 5025.
    TClock::Advance(25);
    const SceneEvent_t fromFlag(FlagEntry_t::Parse("door.40.hall"));
    EXPECT_EQ(fromFlag.mName, "door");
    EXPECT_EQ(fromFlag.mDelayMs, 40);
    EXPECT_EQ(fromFlag.mParams[0], "hall");
    EXPECT_EQ(fromFlag.mPostTicks, 5025u);
}

TEST_F(SceneEventTest, OneUnforcedEventOfANameWaitsAndAForcedOneJoinsIt)
{
    PostSceneEvent(SceneEvent_t("findtool", 500));
    PostSceneEvent(SceneEvent_t("findtool", 500, "second"));
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"findtool"}));
    EXPECT_TRUE(gSceneEventQueue[0].mParams[0].empty()) << "the first one stays";

    SceneEvent_t close("closepocket", 350);
    close.mReserved = 1;
    PostSceneEvent(SceneEvent_t("closepocket", 150));
    PostSceneEvent(close, true);
    // Forcing skips the check for a queued namesake and appends at the end, so the queue keeps
    // posting order, duplicates included.
    PostSceneEvent(SceneEvent_t("findtool", 500), true);
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"findtool", "closepocket", "closepocket", "findtool"}));
    EXPECT_EQ(gSceneEventQueue[2].mReserved, 1) << "the forced one keeps its mark";
    PostSceneEvent(SceneEvent_t("closepocket", 150));
    EXPECT_EQ(gSceneEventQueue.size(), 4u) << "an unforced one still waits for those queued";
    EXPECT_TRUE(IsSceneEventQueued(SceneEvent_t("closepocket")));
    // Names are compared with case.
    EXPECT_FALSE(IsSceneEventQueued(SceneEvent_t("Closepocket")));
}

TEST_F(SceneEventTest, FilteredNamesAreDroppedUnlessForced)
{
    // With a receiver in place, the silence of the undelayed post below can only come from the
    // filter.
    gSceneEventReceiver = &mReceiver;
    gSceneEventFilter = {"closepocket"};
    PostSceneEvent(SceneEvent_t("closepocket", 150));
    PostSceneEvent(SceneEvent_t("closepocket", 0));
    EXPECT_TRUE(gSceneEventQueue.empty());
    EXPECT_TRUE(mReceiver.mNames.empty());
    PostSceneEvent(SceneEvent_t("closepocket", 350), true);
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"closepocket"}));
}

TEST_F(SceneEventTest, UndelayedEventsGoStraightToTheReceiverOrVanish)
{
    PostSceneEvent(SceneEvent_t("runminigame", 0, "safe"));
    EXPECT_TRUE(gSceneEventQueue.empty()) << "no receiver: gone without a trace";

    gSceneEventReceiver = &mReceiver;
    PostSceneEvent(SceneEvent_t("runminigame", 0, "safe"));
    ASSERT_EQ(mReceiver.mNames, (std::vector<std::string>{"runminigame"}));
    EXPECT_EQ(mReceiver.mEvents[0].mParams[0], "safe");
    EXPECT_TRUE(gSceneEventQueue.empty());
}

TEST_F(SceneEventTest, TheQueueIsBoundedAndSaysSoOnce)
{
    // Each name is different, so the rule of one waiting event a name drops none of them and only
    // the limit does.
    for (size_t i = 0; i < kSceneEventQueueLimit + 5; ++i) PostSceneEvent(SceneEvent_t("e" + std::to_string(i), 50));
    EXPECT_EQ(gSceneEventQueue.size(), kSceneEventQueueLimit);
    // A full queue refuses the newcomers and keeps the oldest; the last one in is number limit -
    // 1.
    EXPECT_EQ(gSceneEventQueue.back().mName, "e" + std::to_string(kSceneEventQueueLimit - 1));
    gSceneEventReceiver = &mReceiver;
    PostSceneEvent(SceneEvent_t("now", 0));
    EXPECT_EQ(mReceiver.mNames, (std::vector<std::string>{"now"})) << "undelayed events need no room";

    int dropLines = 0;
    for (const std::string& line : ReadLogLines()) dropLines += line.find("dropped") != std::string::npos;
    // Five events were refused, yet the log has one line for them all.
    EXPECT_EQ(dropLines, 1);

    ClearSceneEvents();
    PostSceneEvent(SceneEvent_t("after", 50));
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"after"}));
}

}  // namespace
