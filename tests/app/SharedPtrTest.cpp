/*
 * Checks reference-counted handles, and a helper that deletes the objects behind a vector of raw
 * pointers, with small classes that report their own destruction. The use counts live in a
 * registry for each type and not in the handle, which is why a raw pointer already held can be
 * wrapped again. The tests therefore watch three things together: the use count, the number of
 * registered objects and the number still alive.
 */
#include "common/SharedPtr.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "common/PtrVector.h"
#include "common/TUncopyable.h"

namespace {
// Raises the caller's counter while it lives, so the counter must outlast the object.
struct Counted : TUncopyable {
    explicit Counted(int* alive) : mAlive(alive) { ++*mAlive; }
    ~Counted() { --*mAlive; }
    int* mAlive;
};

// Owns a handle to another object: releasing the owner releases that one too.
struct Holder {
    SharedPtr<Holder> mNext;
    int* mAlive = nullptr;
    ~Holder()
    {
        // A holder given no counter dies unrecorded.
        if (mAlive) --*mAlive;
    }
};
}  // namespace

TEST(SharedPtrTest, CountsLiveInOneRegistryPerType)
{
    int alive = 0;
    // The registry outlives a single test, so only the change from this starting value is
    // meaningful.
    const size_t before = SharedPtr<Counted>::GetRegisteredCount();
    {
        SharedPtr<Counted> a(new Counted(&alive));
        EXPECT_EQ(a.GetUseCount(), 1);
        SharedPtr<Counted> b = a;
        SharedPtr<Counted> c;
        c = b;
        EXPECT_EQ(a.GetUseCount(), 3);
        // A second handle made from the raw pointer shares the same count.
        SharedPtr<Counted> d(a.Get());
        EXPECT_EQ(SharedPtr<Counted>::CountOf(a.Get()), 4);
        EXPECT_EQ(SharedPtr<Counted>::GetRegisteredCount(), before + 1);
        d.Release();
        b.Reset();
        EXPECT_FALSE(b);
        EXPECT_EQ(a.GetUseCount(), 2);
        // Moving hands over c's share: the count stays 2 and c is left empty.
        SharedPtr<Counted> moved = std::move(c);
        EXPECT_FALSE(c);
        EXPECT_EQ(moved.GetUseCount(), 2);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0) << "the last handle deletes the object";
    EXPECT_EQ(SharedPtr<Counted>::GetRegisteredCount(), before) << "and removes its entry";
}

TEST(SharedPtrTest, AssigningOverTheLastHandleOfTheOwnerKeepsTheNewObject)
{
    // Holder only counts down, so the two objects made here are entered beforehand.
    int alive = 2;
    SharedPtr<Holder> handle(new Holder);
    handle->mAlive = &alive;
    Holder* second = new Holder;
    second->mAlive = &alive;
    handle->mNext.Reset(second);
    // The only other use of the second object lives inside the first, which this assignment frees.
    SharedPtr<Holder> next = handle->mNext;
    // Brings the second object back to one use, the handle inside the first.
    next.Release();
    // The right-hand side is a member of the object being let go. The new object must be taken up
    // before the old one is released, or both would die; here alive drops from 2 to 1.
    handle = handle->mNext;
    EXPECT_EQ(alive, 1);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle.Get(), second);
    EXPECT_EQ(handle.GetUseCount(), 1);
    handle.Release();
    EXPECT_EQ(alive, 0);
}

TEST(SharedPtrTest, UncopyableForbidsCopies)
{
    EXPECT_FALSE(std::is_copy_constructible_v<Counted>);
    EXPECT_FALSE(std::is_copy_assignable_v<Counted>);
    // As an empty base without virtual functions it brings no data and no virtual table.
    EXPECT_TRUE(std::is_empty_v<TUncopyable>);
    EXPECT_FALSE(std::is_polymorphic_v<TUncopyable>);
}

namespace {
// Appends its number to the list on deletion, which makes the order visible.
struct Ordered {
    Ordered(int id, std::vector<int>* deleted) : mId(id), mDeleted(deleted) {}
    ~Ordered() { mDeleted->push_back(mId); }
    int mId;
    std::vector<int>* mDeleted;
};
}  // namespace

TEST(PtrVectorTest, DeleteAllDeletesInOrderAndLeavesTheListEmptyWithoutStorage)
{
    std::vector<int> deleted;
    std::vector<Ordered*> list;
    for (int id = 1; id <= 3; ++id) list.push_back(new Ordered(id, &deleted));
    PtrVector_t::DeleteAll(list);
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(list.empty());
    // Zero capacity shows that the storage is given back too, which clear() alone does not
    // promise.
    EXPECT_EQ(list.capacity(), 0u);
}
