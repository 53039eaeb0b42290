/*
 * Steps a list of drawables in which Update counts each entry's delay down before stepping its
 * object. An owning list tells the listener about a finished object, then erases and deletes it.
 * Callbacks may change the list meanwhile, so Update walks by index and rechecks its place.
 */
#include "gfx/DelayedDrawList.h"

#include "app/Constants.h"
#include "gfx/DrawObject.h"

DelayedDrawList::~DelayedDrawList()
{
    if (mOwns) Clear();
}

void DelayedDrawList::Add(float startDelay, DrawObject* object)
{
    mEntries.push_back({0.0f, startDelay, object, startDelay <= 0.0f});
    if (mListener) mListener->OnObjectAdded(object);
}

bool DelayedDrawList::Remove(DrawObject* object)
{
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
        if (it->mObject != object) continue;
        // Erased before the listener hears of it, so the callback sees the list without the
        // object.
        mEntries.erase(it);
        if (mListener) {
            mListener->OnObjectFinished(object);
            if (mEntries.empty()) mListener->OnListEmpty(this);
        }
        return true;
    }
    return false;
}

void DelayedDrawList::Update(float dt)
{
    for (size_t i = 0; i < mEntries.size();) {
        DelayedDrawEntry_t& entry = mEntries[i];
        if (entry.mStartDelay > 0.0f && entry.mStartDelay > entry.mElapsed) {
            entry.mElapsed += dt;
            // With delay 1 and dt 0.4 the third step reaches 1.2 and starts the entry; its object
            // is first updated on the fourth.
            if (entry.mElapsed >= entry.mStartDelay) entry.mStarted = true;
            ++i;
            continue;
        }
        DrawObject* object = entry.mObject;
        if (object) object->Update(dt);
        // The object or the listener may change the list: make sure the entry is still where it was.
        auto stillHere = [&] { return i < mEntries.size() && mEntries[i].mObject == object; };
        // The index stays put, because another entry may now occupy this slot and still need its
        // step.
        if (!stillHere()) continue;
        if (!mOwns || !object || !object->IsFinished()) {
            ++i;
            continue;
        }
        if (mListener) mListener->OnObjectFinished(object);
        if (!stillHere()) continue;
        mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(i));
        delete object;
        if (mEntries.empty() && mListener) mListener->OnListEmpty(this);
    }
}

void DelayedDrawList::Draw()
{
    for (const DelayedDrawEntry_t& entry : mEntries)
        if (entry.mStarted && entry.mObject) entry.mObject->Draw(1.0f);
}

void DelayedDrawList::Clear()
{
    std::vector<DelayedDrawEntry_t> entries;
    // Emptied first, so a destructor that reaches this list finds no entries being deleted.
    entries.swap(mEntries);
    if (mOwns)
        for (DelayedDrawEntry_t& entry : entries) delete entry.mObject;
}

DrawObject* DelayedDrawList::FindMarker() const
{
    for (const DelayedDrawEntry_t& entry : mEntries)
        if (entry.mObject && entry.mObject->mName == kDrawListMarker) return entry.mObject;
    return nullptr;
}
