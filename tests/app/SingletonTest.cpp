/*
 * Checks when a TSingleton class makes its object, when it deletes it and what its accessors
 * answer in between. Three classes cover the ways of making one: on first use, by Create alone,
 * and through a maker of the class's own. The instances are static and would carry over from test
 * to test, so the fixture destroys them after each test and zeroes the counters before the next.
 */
#include <gtest/gtest.h>

#include "common/TSingleton.h"

namespace {
int gMade = 0;
int gDeleted = 0;

// Made on first use; its value shows whether an object is fresh.
class Lazy : public TSingleton<Lazy> {
    // The base needs this to reach the private constructor.
    friend class TSingleton<Lazy>;

public:
    ~Lazy() { ++gDeleted; }
    int mValue = 0;

private:
    Lazy() { ++gMade; }
};

// Made only by Create; records what Existing() answered while it was being deleted.
class Started : public TSingleton<Started, SingletonMaking::kByCreate> {
public:
    // Only the address is kept, so comparing it after the deletion touches no dead object.
    ~Started() { mSeenWhileDying = Existing(); }
    static inline const Started* mSeenWhileDying = nullptr;
};

// Set up by a maker of its own, and deleted by an owner as well as by Destroy.
class Owned : public TSingleton<Owned> {
    friend class TSingleton<Owned>;

public:
    // Clears the stored instance when an owner deletes the object directly; otherwise Existing()
    // would go on answering a dead pointer.
    ~Owned() { Forget(this); }
    bool mPrepared = false;
    // Passes ownership to the caller, who then has to delete the object.
    static Owned* Detach() { return TakeInstance(); }

private:
    // Used by the base in place of plain construction, so the object is prepared before anyone
    // receives it.
    static Owned* MakeInstance()
    {
        auto* owned = new Owned();
        owned->mPrepared = true;
        return owned;
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { gMade = gDeleted = 0; }
    void TearDown() override
    {
        Lazy::Destroy();
        Started::Destroy();
        Owned::Destroy();
    }
};
}  // namespace

TEST_F(SingletonTest, FirstUseMakesOneObjectThatEveryCallShares)
{
    EXPECT_EQ(Lazy::Existing(), nullptr);
    Lazy* first = Lazy::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Lazy::Create(), first) << "a second Create answers the first object";
    EXPECT_EQ(Lazy::Instance(), first);
    EXPECT_EQ(Lazy::Existing(), first);
    EXPECT_EQ(gMade, 1);
}

TEST_F(SingletonTest, DestroyThenUseGivesAFreshObject)
{
    Lazy::Instance()->mValue = 7;
    Lazy::Destroy();
    EXPECT_EQ(gDeleted, 1);
    EXPECT_EQ(Lazy::Existing(), nullptr);
    // Destroying twice must be harmless, and the counter must not move.
    Lazy::Destroy();  // nothing left to delete
    EXPECT_EQ(gDeleted, 1);
    // Both accessors must be able to start afresh. One object from above and one from each pass
    // give 3 made and 3 deleted.
    for (Lazy* (*make)() : {&Lazy::Instance, &Lazy::Create}) {
        Lazy* again = make();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->mValue, 0) << "not the destroyed object's state";
        again->mValue = 7;
        Lazy::Destroy();
    }
    EXPECT_EQ(gMade, 3);
    EXPECT_EQ(gDeleted, 3);
}

TEST_F(SingletonTest, MadeByCreateIsAbsentUntilStartUpAndAfterShutdown)
{
    EXPECT_EQ(Started::Instance(), nullptr) << "Instance never makes one";
    Started* made = Started::Create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Started::Create(), made);
    EXPECT_EQ(Started::Instance(), made);
    Started::Destroy();
    EXPECT_EQ(Started::mSeenWhileDying, made) << "still reachable from its own destructor";
    EXPECT_EQ(Started::Instance(), nullptr);
    // Making works again after shutdown; TearDown deletes this one.
    EXPECT_NE(Started::Create(), nullptr);
}

TEST_F(SingletonTest, OwnMakerAndOwnerDeletionLeaveNoDanglingInstance)
{
    Owned* owned = Owned::Instance();
    EXPECT_TRUE(owned->mPrepared) << "made by the class's own maker";
    delete owned;  // as an owner would, without Destroy
    EXPECT_EQ(Owned::Existing(), nullptr);
    Owned* next = Owned::Instance();
    EXPECT_TRUE(next->mPrepared);
    EXPECT_EQ(Owned::Detach(), next);
    EXPECT_EQ(Owned::Existing(), nullptr) << "let go of without deleting";
    // Once detached, Destroy no longer knows the object, so the test frees it.
    delete next;
}
