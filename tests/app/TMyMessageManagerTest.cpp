/*
 * Posts named messages with delays and checks which listeners get them, in which order, and who
 * holds each message afterwards. Post queues a message, Update counts the delays down and hands
 * due messages to the listeners registered for that name, and the recording listener writes each
 * delivery to one shared list. Several tests change the manager from inside a delivery, by
 * posting, registering, unregistering or destroying it. Messages and slots are counted in global
 * tables, which must be empty once the manager and the listeners' own holders are gone.
 */
#include "app/TMyMessageManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "app/TMyMessage.h"
#include "app/TMyMessageListener.h"

namespace {
// Every delivery, in order, as "listener:message".
std::vector<std::string> gDeliveries;

// Notes a delivery before running its action, so the record is there even when the action destroys
// the manager or another listener.
class RecordingListener : public TMyMessageListener {
public:
    explicit RecordingListener(std::string name) : mName(std::move(name)) {}
    void OnMessage(TMyMessage* message) override
    {
        gDeliveries.push_back(mName + ":" + message->GetName());
        // The action runs while this listener still holds the message, so the pointer stays valid
        // for it.
        if (mAction) mAction(message);
        // Each delivery gives the listener a holder of its own. It has to be released here or
        // kept; a kept one must be released by the test, or the check in TearDown fails.
        if (mKeep)
            mKept = message;
        else
            ReleaseMessage(message);
    }
    std::string GetListenerName() override { return mName; }

    std::string mName;
    std::function<void(TMyMessage*)> mAction;
    bool mKeep = false;
    TMyMessage* mKept = nullptr;
};
}  // namespace

class MessageTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        // Drops a manager left from before, so the next call to Instance builds an empty one for
        // this test.
        TMyMessageManager::Destroy();
        gDeliveries.clear();
    }
    void TearDown() override
    {
        // The manager must go first: pending messages and registered slots are still counted in
        // the tables while it exists.
        TMyMessageManager::Destroy();
        // Every message and slot must have been let go by then.
        EXPECT_TRUE(gMessageRefs.empty());
        EXPECT_TRUE(gMessageSlotRefs.empty());
        THeadlessTest::TearDown();
    }
    TMyMessageManager* Manager() { return TMyMessageManager::Instance(); }
    // Runs one update and returns just the deliveries made in it; those of earlier steps are
    // cleared first.
    std::vector<std::string> Step(float dt)
    {
        gDeliveries.clear();
        Manager()->Update(dt);
        return gDeliveries;
    }
    using List = std::vector<std::string>;
};

TEST_F(MessageTest, DeliversInPostingOrderOnceTheDelayHasRunOut)
{
    RecordingListener a("a");
    for (const char* name : {"late", "soon", "now"}) Manager()->Register(&a, name);
    EXPECT_TRUE(Manager()->Post(0.5f, "late"));
    EXPECT_TRUE(Manager()->Post(0.25f, "soon"));
    EXPECT_TRUE(Manager()->Post(0.0f, "now"));
    // After 0.25 both "soon" and "now" are due, and "soon" comes first because it was posted
    // earlier, although its delay was longer. "late" has 0.25 left and needs the two steps of
    // 0.125. These fractions are exact as floats, so no rounding shifts a delivery.
    EXPECT_EQ(Step(0.25f), (List{"a:soon", "a:now"}));
    EXPECT_EQ(Step(0.125f), List{});
    EXPECT_EQ(Step(0.125f), (List{"a:late"}));
    EXPECT_EQ(Manager()->GetPendingCount(), 0u);
}

TEST_F(MessageTest, NameAlreadyPendingIsDroppedUntilDelivered)
{
    RecordingListener a("a");
    Manager()->Register(&a, "ping");
    EXPECT_TRUE(Manager()->Post(1.0f, "ping"));
    EXPECT_FALSE(Manager()->Post(0.0f, "ping"));
    EXPECT_EQ(Step(0.5f), List{});  // the drop did not bring the first one forward
    EXPECT_EQ(Step(0.5f), (List{"a:ping"}));
    EXPECT_TRUE(Manager()->Post(0.0f, "ping"));
    EXPECT_EQ(Step(0.0f), (List{"a:ping"}));
}

TEST_F(MessageTest, EmptyNameIsNeitherPostedNorRegistered)
{
    RecordingListener a("a");
    EXPECT_FALSE(Manager()->Register(&a, ""));
    EXPECT_FALSE(Manager()->Post(0.0f, ""));
    EXPECT_EQ(Manager()->GetPendingCount(), 0u);
}

TEST_F(MessageTest, NegativeDelayIsNeverDueAndKeepsItsNameTaken)
{
    RecordingListener a("a");
    Manager()->Register(&a, "neg");
    // A negative delay is accepted but not treated as run out, unlike zero. The message stays
    // queued through the steps below, and its name stays blocked for new posts.
    EXPECT_TRUE(Manager()->Post(-1.0f, "neg"));
    EXPECT_EQ(Step(0.0f), List{});
    EXPECT_EQ(Step(10.0f), List{});
    EXPECT_EQ(Manager()->GetPendingCount(), 1u);
    EXPECT_FALSE(Manager()->Post(0.0f, "neg"));
    EXPECT_EQ(Step(0.1f), List{});
}

TEST_F(MessageTest, ListenersOfANameInRegistrationOrderEachOnce)
{
    RecordingListener first("first"), second("second"), other("other");
    EXPECT_TRUE(Manager()->Register(&first, "go"));
    EXPECT_TRUE(Manager()->Register(&second, "go"));
    // A repeated registration reports success but adds nothing, so "first" appears once below and
    // keeps its place ahead of "second".
    EXPECT_TRUE(Manager()->Register(&first, "go"));
    EXPECT_TRUE(Manager()->Register(&other, "stop"));
    Manager()->Post(0.0f, "go");
    EXPECT_EQ(Step(0.1f), (List{"first:go", "second:go"}));
}

TEST_F(MessageTest, MessageWithoutListenersIsDroppedWhenDue)
{
    EXPECT_TRUE(Manager()->Post(0.1f, "nobody"));
    Step(0.1f);
    EXPECT_EQ(Manager()->GetPendingCount(), 0u);
    // Neither posting nor dropping the message may leave a slot behind for a name without
    // listeners.
    EXPECT_FALSE(Manager()->FindSlot("nobody"));
}

TEST_F(MessageTest, PostFromADeliveryOfTheSameNameIsDroppedOtherNamesJoinTheWalk)
{
    RecordingListener a("a");
    a.mAction = [](TMyMessage*) {
        // A message still occupies its name while it is being delivered, so posting the same name
        // is refused. Another name with no delay joins the end of the queue and is reached in the
        // same Update, which is why one step returns both deliveries.
        EXPECT_FALSE(TMyMessageManager::Instance()->Post(0.0f, "again"));
        EXPECT_TRUE(TMyMessageManager::Instance()->Post(0.0f, "next"));
    };
    Manager()->Register(&a, "again");
    RecordingListener b("b");
    Manager()->Register(&b, "next");
    Manager()->Post(0.0f, "again");
    EXPECT_EQ(Step(0.0f), (List{"a:again", "b:next"}));
    EXPECT_EQ(Manager()->GetPendingCount(), 0u);
}

// Locks a departure: a listener that left during the delivery is skipped; walked from the copy
// alone, a deleted one was called after it was freed.
TEST_F(MessageTest, UnregisteringOrDeletingAListenerDuringDeliveryIsSafe)
{
    RecordingListener first("first");
    auto doomed = std::make_unique<RecordingListener>("doomed");
    RecordingListener last("last");
    // Deletes the second of three listeners while the first is being called. The walk has to skip
    // it and still reach the third.
    first.mAction = [&](TMyMessage*) { doomed.reset(); };  // its destructor unregisters it
    Manager()->Register(&first, "bang");
    Manager()->Register(doomed.get(), "bang");
    Manager()->Register(&last, "bang");
    Manager()->Post(0.0f, "bang");
    EXPECT_EQ(Step(0.0f), (List{"first:bang", "last:bang"}));
}

TEST_F(MessageTest, LastListenerLeavingDuringDeliveryRemovesTheSlotAfterwards)
{
    RecordingListener a("a"), b("b");
    a.mAction = [&](TMyMessage*) {
        TMyMessageManager::Instance()->Unregister(&a);
        TMyMessageManager::Instance()->Unregister(&b);
    };
    Manager()->Register(&a, "once");
    Manager()->Register(&b, "once");
    Manager()->Post(0.0f, "once");
    // "b" left before its turn and is skipped. The slot has lost its last listener by then, but it
    // has to last until the walk over it is finished.
    EXPECT_EQ(Step(0.0f), (List{"a:once"}));
    EXPECT_FALSE(Manager()->FindSlot("once"));
    Manager()->Post(0.0f, "once");
    EXPECT_EQ(Step(0.0f), List{});
}

TEST_F(MessageTest, ListenerRegisteredDuringDeliveryGetsOnlyTheNextMessage)
{
    RecordingListener a("a"), late("late");
    a.mAction = [&](TMyMessage*) { TMyMessageManager::Instance()->Register(&late, "tick"); };
    Manager()->Register(&a, "tick");
    Manager()->Post(0.0f, "tick");
    // "late" joined while "tick" was being delivered and must wait for the next one. On the second
    // delivery the action registers it again, which does not double it.
    EXPECT_EQ(Step(0.0f), (List{"a:tick"}));
    Manager()->Post(0.0f, "tick");
    EXPECT_EQ(Step(0.0f), (List{"a:tick", "late:tick"}));
}

TEST_F(MessageTest, DestroyedListenerReceivesNothing)
{
    RecordingListener stays("stays");
    Manager()->Register(&stays, "m");
    {
        // The inner scope ends this listener's life early; its destructor takes it out of both
        // names. "only" then has no listener and loses its slot, while "m" keeps the other one.
        RecordingListener gone("gone");
        Manager()->Register(&gone, "m");
        Manager()->Register(&gone, "only");
    }
    EXPECT_FALSE(Manager()->FindSlot("only"));
    Manager()->Post(0.0f, "m");
    EXPECT_EQ(Step(0.0f), (List{"stays:m"}));
}

TEST_F(MessageTest, ListenerThatKeepsTheMessageKeepsItAlive)
{
    RecordingListener keeper("keeper");
    keeper.mKeep = true;
    Manager()->Register(&keeper, "keep");
    Manager()->Post(0.0f, "keep");
    Step(0.0f);
    ASSERT_NE(keeper.mKept, nullptr);
    // The queue has let go of the message, so the one remaining holder is the listener's.
    EXPECT_EQ(GetMessageRefCount(keeper.mKept), 1);
    EXPECT_EQ(keeper.mKept->GetName(), "keep");
    ReleaseMessage(keeper.mKept);
    EXPECT_TRUE(gMessageRefs.empty());
}

TEST_F(MessageTest, EnqueueTakesTheCallersHolderEvenWhenItDrops)
{
    auto* first = new TMyMessage("dup", 1.0f);
    // A new message starts without a holder. This adds the one that Enqueue takes over, so the
    // caller must not release it afterwards, even when Enqueue returns false as it does for the
    // second message.
    AddRefMessage(first);
    EXPECT_TRUE(Manager()->Enqueue(first));
    EXPECT_EQ(GetMessageRefCount(first), 1);  // only the queue holds it now
    auto* second = new TMyMessage("dup", 0.0f);
    AddRefMessage(second);
    EXPECT_FALSE(Manager()->Enqueue(second));
    EXPECT_EQ(gMessageRefs.size(), 1u);  // the dropped one is gone
}

TEST_F(MessageTest, DestroyingTheManagerReleasesPendingMessagesAndSlots)
{
    RecordingListener a("a");
    Manager()->Register(&a, "x");
    Manager()->Post(5.0f, "x");
    Manager()->Post(5.0f, "y");
    TMyMessageManager::Destroy();
    // Existing only looks; Instance would create a new manager and hide that the old one is gone.
    EXPECT_EQ(TMyMessageManager::Existing(), nullptr);
    EXPECT_TRUE(gMessageRefs.empty());
    EXPECT_TRUE(gMessageSlotRefs.empty());
}

// Locks a departure: a manager destroyed from inside a delivery goes when the walk ends.
TEST_F(MessageTest, DestroyFromInsideADeliveryStopsTheWalkSafely)
{
    RecordingListener first("first"), second("second");
    first.mAction = [](TMyMessage*) { TMyMessageManager::Destroy(); };
    Manager()->Register(&first, "quit");
    Manager()->Register(&second, "quit");
    Manager()->Post(0.0f, "quit");
    Manager()->Post(0.0f, "after");
    // After the destroying listener returns, nothing more is delivered: neither "second" for the
    // same message nor "after", which was also due.
    EXPECT_EQ(Step(0.0f), (List{"first:quit"}));
    EXPECT_EQ(TMyMessageManager::Existing(), nullptr);
}

TEST_F(MessageTest, MessageDelayCountsDownAndStopsAtZero)
{
    // This message lives on the stack and is never given a holder, so it does not enter the
    // reference table.
    TMyMessage message("m", 1.0f);
    EXPECT_FALSE(message.Update(0.75f));
    EXPECT_FLOAT_EQ(message.GetDelay(), 0.25f);
    EXPECT_TRUE(message.Update(0.5f));
    // 0.25 minus 0.5 is held at zero instead of turning negative, which allows the exact
    // comparison. A message that is due stays due on later updates.
    EXPECT_EQ(message.GetDelay(), 0.0f);
    EXPECT_TRUE(message.Update(0.5f));
}
