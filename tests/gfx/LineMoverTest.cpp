/*
 * Movers and draw lists are driven by hand here, one Update at a time, with no window or renderer.
 * The mover tests set a move or a path, feed it time in steps, and read position, state and return
 * value after each. The list tests put probe objects in a list and read what it did to them from
 * counters kept outside the objects, so a deletion can still be seen afterwards. Listeners count
 * the calls that movers and lists make. Most steps are quarters, halves or whole seconds, which
 * floats hold exactly, so ends and delays land where the test expects.
 */
#include "gfx/LineMover.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/Constants.h"
#include "app/TBufferBin.h"
#include "gfx/DelayedDrawList.h"
#include "gfx/DrawObject.h"

namespace {
class FinishCounter : public TLineMoverListener {
public:
    void OnLineMoverFinished(LineMover_t* mover) override { ++calls; }
    int calls = 0;
};
}  // namespace

// Position follows the share of time gone: 1 s of 2 s puts the mover at half of (100, 50). Update
// returns true on the finishing step alone. A later call returns false though mFinished was set,
// so a caller may act on the result without acting twice.
TEST(LineMoverTest, OneSegmentArrivesExactlyAndOnlyOnce)
{
    LineMover_t mover;
    FinishCounter listener;
    mover.mListener = &listener;
    mover.MoveTo(0, 0, 100, 50, 2.0f, 0.0f, 0, false);
    EXPECT_FALSE(mover.Update(1.0f));
    EXPECT_FLOAT_EQ(mover.mCurrentX, 50.0f);
    EXPECT_FLOAT_EQ(mover.mCurrentY, 25.0f);
    EXPECT_TRUE(mover.Update(1.0f));
    EXPECT_FLOAT_EQ(mover.mCurrentX, 100.0f);
    EXPECT_FLOAT_EQ(mover.mCurrentY, 50.0f);
    EXPECT_TRUE(mover.mFinished);
    EXPECT_FALSE(mover.Update(1.0f));
    EXPECT_EQ(listener.calls, 1);
}

TEST(LineMoverTest, PauseDelaysTheEnd)
{
    LineMover_t mover;
    mover.MoveTo(0, 0, 10, 0, 1.0f, 0.5f, 0, false);
    EXPECT_FALSE(mover.Update(0.5f));
    EXPECT_FALSE(mover.Update(0.5f));
    EXPECT_FLOAT_EQ(mover.mCurrentX, 10.0f);  // arrived; the pause starts now
    EXPECT_FALSE(mover.Update(0.25f));
    EXPECT_TRUE(mover.Update(0.25f));

    // The finished mover is used again: MoveTo must clear the finished state as well as set the
    // new ends.
    mover.MoveTo(0, 0, 10, 0, 1.0f, 0.5f, 0, false);
    EXPECT_FALSE(mover.Update(2.0f));  // a long step does not eat the pause with the move
    EXPECT_TRUE(mover.Update(0.5f));
}

TEST(LineMoverTest, PathPlaysEveryWaypointJumpingToEachStart)
{
    LineMover_t mover;
    FinishCounter listener;
    mover.mListener = &listener;
    // Each waypoint holds start, end, duration and pause. The second starts at (50, 50), not where
    // the first ended at (10, 0), so the jump shows in the position.
    mover.StartPath({{0, 0, 10, 0, 1, 0}, {50, 50, 60, 50, 1, 0}, {60, 50, 60, 70, 1, 0}}, 0.0f);
    EXPECT_FALSE(mover.Update(1.0f));  // first segment done: the second begins at its own start
    EXPECT_FLOAT_EQ(mover.mCurrentX, 50.0f);
    EXPECT_FLOAT_EQ(mover.mCurrentY, 50.0f);
    EXPECT_EQ(mover.mIndex, 1);
    EXPECT_FALSE(mover.Update(0.5f));
    EXPECT_FLOAT_EQ(mover.mCurrentX, 55.0f);
    EXPECT_FALSE(mover.Update(0.5f));
    EXPECT_FALSE(mover.Update(0.5f));
    EXPECT_FLOAT_EQ(mover.mCurrentY, 60.0f);
    EXPECT_TRUE(mover.Update(0.5f));
    EXPECT_FLOAT_EQ(mover.mCurrentY, 70.0f);
    EXPECT_EQ(listener.calls, 1);

    mover.Restart();  // from the first waypoint again
    EXPECT_FLOAT_EQ(mover.mCurrentX, 0.0f);
    EXPECT_TRUE(mover.mActive);
    EXPECT_FALSE(mover.Update(1.0f));
    EXPECT_EQ(mover.mIndex, 1);
}

TEST(LineMoverTest, StartDelayThatLandsOnZeroCostsOneMoreUpdate)
{
    LineMover_t mover;
    // Two steps of 0.25 use up the 0.5 delay with nothing left over, so the mover is still at 0.
    // The third step moves it by its whole length: 0.25 of 100 is 25.
    mover.StartPath({{0, 0, 100, 0, 1, 0}}, 0.5f);
    EXPECT_FALSE(mover.Update(0.25f));
    EXPECT_FALSE(mover.Update(0.25f));
    EXPECT_FLOAT_EQ(mover.mCurrentX, 0.0f);
    EXPECT_FALSE(mover.Update(0.25f));
    EXPECT_FLOAT_EQ(mover.mCurrentX, 25.0f);
}

TEST(LineMoverTest, PlacedMoverStandsStill)
{
    LineMover_t mover;
    mover.MoveTo(0, 0, 10, 10, 1, 0, 0, true);
    EXPECT_EQ(mover.mWaypoints.size(), 1u);
    // The end moves with the position, so the Update that follows has nowhere to carry the mover.
    mover.SetPosition(7, 8);
    EXPECT_FALSE(mover.Update(1.0f));
    EXPECT_FLOAT_EQ(mover.mCurrentX, 7.0f);
    EXPECT_FLOAT_EQ(mover.mEndY, 8.0f);
    EXPECT_FALSE(mover.mActive);
}

TEST(LineMoverTest, SavedMoverGoesOnFromItsSegment)
{
    const std::vector<LineMoverWaypoint_t> path{{0, 0, 10, 0, 1, 0}, {10, 0, 10, 20, 2, 0}, {10, 20, 0, 20, 1, 0}};
    LineMover_t mover;
    mover.StartPath(path, 0.0f);
    mover.Update(1.0f);
    // Now 0.5 s into the 2 s second segment: a quarter of the way from y 0 to 20, hence the 5
    // expected after loading.
    mover.Update(0.5f);
    TBufferBin stream;
    mover.Save(stream);
    LineMover_t loaded;
    // The path is set before Load, which then restores how far along it the mover had come.
    loaded.mWaypoints = path;
    EXPECT_TRUE(loaded.Load(stream));
    EXPECT_FLOAT_EQ(loaded.mCurrentY, 5.0f);
    // 2.5 s of path remain, so the fifth step finishes both movers and the sixth checks that they
    // agree after the end too.
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(mover.Update(0.5f), loaded.Update(0.5f)) << i;
        ASSERT_NEAR(mover.mCurrentX, loaded.mCurrentX, 0.01f) << i;
        ASSERT_NEAR(mover.mCurrentY, loaded.mCurrentY, 0.01f) << i;
    }
    EXPECT_TRUE(loaded.mFinished);

    TBufferBin cut;
    // A stream that ends after one integer makes Load fail, and the mover must still take an
    // Update afterwards.
    cut.WriteInt32(5);
    LineMover_t bad;
    EXPECT_FALSE(bad.Load(cut));
    bad.Update(0.1f);
}

// ---- DelayedDrawList

namespace {
struct Probe {
    int updates = 0;
    int draws = 0;
    bool deleted = false;
};

class ProbeObject : public DrawObject {
public:
    ProbeObject(Probe* probe, int lifeUpdates) : mProbe(probe), mLife(lifeUpdates) {}
    ~ProbeObject() override { mProbe->deleted = true; }
    bool Update(float) override
    {
        ++mProbe->updates;
        // The life is counted in updates: an object with a life of 1 finishes on its first. The
        // flag and the return value always agree.
        mFinished = mProbe->updates >= mLife;
        return mFinished;
    }
    void Draw(float alpha) override { ++mProbe->draws; }

private:
    Probe* mProbe;
    int mLife;
};

class ListRecorder : public ObjectsManagerListener {
public:
    void OnObjectAdded(DrawObject*) override { ++added; }
    void OnObjectFinished(DrawObject*) override { ++finished; }
    void OnListEmpty(DelayedDrawList*) override { ++empty; }
    int added = 0, finished = 0, empty = 0;
};
}  // namespace

TEST(DelayedDrawListTest, DelayedEntryWaitsUnseenAndUnstepped)
{
    DelayedDrawList list;
    list.mOwns = true;
    Probe now, later;
    list.Add(0.0f, new ProbeObject(&now, 100));
    list.Add(1.0f, new ProbeObject(&later, 100));
    list.Draw();
    EXPECT_EQ(now.draws, 1);
    // Four steps of 0.25 use up the delay of 1. The fourth starts the later object without
    // stepping it, and the Draw right after shows it, hence one draw and no updates.
    for (int i = 0; i < 4; ++i) {
        list.Update(0.25f);
        list.Draw();
    }
    EXPECT_EQ(later.updates, 0);  // the update that starts it does not step it
    EXPECT_EQ(later.draws, 1);    // drawn once it has started
    list.Update(0.25f);
    EXPECT_EQ(later.updates, 1);
    EXPECT_EQ(now.updates, 5);
}

TEST(DelayedDrawListTest, FinishedOwnedNeighboursGoInOnePass)
{
    DelayedDrawList list;
    list.mOwns = true;
    ListRecorder recorder;
    list.mListener = &recorder;
    Probe a, b, c;
    list.Add(0.0f, new ProbeObject(&a, 1));
    list.Add(0.0f, new ProbeObject(&b, 1));
    list.Add(0.0f, new ProbeObject(&c, 2));
    EXPECT_EQ(recorder.added, 3);
    // The first two finish side by side in the same pass: taking one out must not make the list
    // skip its neighbour. The third has a life of 2 and stays, so the list is not yet reported
    // empty.
    list.Update(0.1f);
    EXPECT_TRUE(a.deleted);
    EXPECT_TRUE(b.deleted);
    EXPECT_FALSE(c.deleted);
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(recorder.finished, 2);
    EXPECT_EQ(recorder.empty, 0);
    list.Update(0.1f);
    EXPECT_TRUE(c.deleted);
    EXPECT_EQ(recorder.empty, 1);
}

TEST(DelayedDrawListTest, ListThatDoesNotOwnNeverDeletes)
{
    Probe probe;
    auto object = std::make_unique<ProbeObject>(&probe, 1);
    {
        DelayedDrawList list;
        list.Add(0.0f, object.get());
        list.Update(0.1f);
        list.Update(0.1f);
        EXPECT_EQ(list.GetCount(), 1u);  // finished but not owned: it stays
        list.Clear();
        EXPECT_EQ(list.GetCount(), 0u);
        // Left in the list on purpose as the scope ends: the list's destructor must not delete it
        // either, since the unique_ptr still owns it.
        list.Add(0.0f, object.get());
    }
    EXPECT_FALSE(probe.deleted);
}

TEST(DelayedDrawListTest, RemoveHandsBackAndClearDeletesOwned)
{
    DelayedDrawList list;
    list.mOwns = true;
    ListRecorder recorder;
    list.mListener = &recorder;
    Probe kept, owned, other;
    auto keptObject = std::make_unique<ProbeObject>(&kept, 100);
    ProbeObject stranger(&other, 100);
    EXPECT_FALSE(list.Remove(&stranger));
    EXPECT_EQ(recorder.finished + recorder.empty, 0);
    // For the moment both the list and the unique_ptr count as owners. Remove has to take the
    // object out without deleting it, or it would be freed twice. The listener hears of it as
    // finished, though its life is not over, and then of the empty list.
    list.Add(0.0f, keptObject.get());
    EXPECT_TRUE(list.Remove(keptObject.get()));
    EXPECT_FALSE(kept.deleted);
    EXPECT_EQ(recorder.finished, 1);
    EXPECT_EQ(recorder.empty, 1);
    list.Add(0.5f, new ProbeObject(&owned, 100));
    // The entry is still waiting out its 0.5 delay, and Clear deletes it all the same.
    list.Clear();
    EXPECT_TRUE(owned.deleted);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(DelayedDrawListTest, MarkerIsFoundByItsName)
{
    DelayedDrawList list;
    DrawObject plain, marker;
    marker.mName = kDrawListMarker;
    EXPECT_EQ(list.FindMarker(), nullptr);
    list.Add(0.0f, &plain);
    // The search finds the marker although its delay of 2 has not begun to run down, and passes
    // over the plain object before it.
    list.Add(2.0f, &marker);
    EXPECT_EQ(list.FindMarker(), &marker);
}
