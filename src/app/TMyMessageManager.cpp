#include "app/TMyMessageManager.h"

#include <algorithm>

#include "app/TLog.h"
#include "app/TMyMessageListener.h"

std::map<const MessageSlot_t*, int> gMessageSlotRefs;

bool MessageSlot_t::Has(const TMyMessageListener* listener) const
{
    return std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end();
}

void MessageSlot_t::Deliver(TMyMessage* message)
{
    // A listener may register, unregister or delete listeners from inside OnMessage: walk a copy,
    // and ask the live list before each call so that nobody who left meanwhile is reached.
    const std::vector<TMyMessageListener*> listeners = mListeners;
    for (TMyMessageListener* listener : listeners) {
        if (!Has(listener)) continue;
        listener->GetListenerName();
        AddRefMessage(message);
        listener->OnMessage(message);
    }
}

void AddRefMessageSlot(MessageSlot_t* slot)
{
    if (slot) ++gMessageSlotRefs[slot];
}

void ReleaseMessageSlot(MessageSlot_t* slot)
{
    if (!slot) return;
    auto it = gMessageSlotRefs.find(slot);
    if (it == gMessageSlotRefs.end()) {
        TLog::Instance()->Write("message slot released without a holder");
        return;
    }
    if (--it->second > 0) return;
    gMessageSlotRefs.erase(it);
    delete slot;
}

void TMyMessageManager::Destroy()
{
    TMyMessageManager* manager = TakeInstance();
    if (!manager) return;
    if (manager->mUpdating) {
        // Called from a listener: the walk in progress still uses the manager, so it is deleted when
        // the walk ends. Its listeners are dropped now, as they will no longer unregister.
        for (MessageSlot_t* slot : manager->mSlots) {
            slot->mListeners.clear();
            ReleaseMessageSlot(slot);
        }
        manager->mSlots.clear();
        manager->mDestroyWhenDone = true;
        return;
    }
    delete manager;
}

TMyMessageManager::~TMyMessageManager()
{
    Forget(this);
    for (TMyMessage* message : mPending) ReleaseMessage(message);
    for (MessageSlot_t* slot : mSlots) ReleaseMessageSlot(slot);
}

bool TMyMessageManager::Post(float delay, const std::string& name)
{
    TMyMessage* message = new TMyMessage(name, delay);
    AddRefMessage(message);
    return Enqueue(message);
}

bool TMyMessageManager::Enqueue(TMyMessage* message)
{
    if (!message) return false;
    bool queued = false;
    const std::string name = message->GetName();
    if (!name.empty() && !IsPending(name)) {
        AddRefMessage(message);
        mPending.push_back(message);
        queued = true;
    }
    ReleaseMessage(message);
    return queued;
}

bool TMyMessageManager::IsPending(const std::string& name) const
{
    for (const TMyMessage* message : mPending)
        if (message->GetName() == name) return true;
    return false;
}

void TMyMessageManager::Update(float dt)
{
    // Stepping again from inside a delivery would deliver the message being delivered a second time.
    if (mUpdating) return;
    mUpdating = true;
    // The end is read anew at every step: messages posted by listeners are stepped in this same walk.
    for (size_t i = 0; i < mPending.size() && !mDestroyWhenDone;) {
        TMyMessage* message = mPending[i];
        if (!message->Update(dt)) {
            ++i;
            continue;
        }
        TLog::Instance()->Debug("SENDING MESSAGE: %s", message->GetName().c_str());
        {
            MessageSlotRef slot = FindSlot(message->GetName());
            if (slot) slot->Deliver(message);
        }
        // Only this walk removes pending messages, so the message is still at i. It leaves the
        // queue after its delivery, so a listener cannot post the same name again from OnMessage.
        mPending.erase(mPending.begin() + static_cast<std::ptrdiff_t>(i));
        ReleaseMessage(message);
    }
    mUpdating = false;
    if (mDestroyWhenDone) delete this;
}

bool TMyMessageManager::Register(TMyMessageListener* listener, const std::string& name)
{
    if (!listener || name.empty()) return false;
    for (MessageSlot_t* slot : mSlots) {
        if (slot->mName != name) continue;
        if (!slot->Has(listener)) slot->mListeners.push_back(listener);
        return true;
    }
    MessageSlot_t* slot = new MessageSlot_t{name, {listener}};
    AddRefMessageSlot(slot);
    mSlots.push_back(slot);
    return true;
}

void TMyMessageManager::Unregister(TMyMessageListener* listener)
{
    for (size_t i = 0; i < mSlots.size();) {
        MessageSlot_t* slot = mSlots[i];
        std::erase(slot->mListeners, listener);
        if (!slot->mListeners.empty()) {
            ++i;
            continue;
        }
        mSlots.erase(mSlots.begin() + static_cast<std::ptrdiff_t>(i));
        ReleaseMessageSlot(slot);
    }
}

MessageSlotRef TMyMessageManager::FindSlot(const std::string& name) const
{
    for (MessageSlot_t* slot : mSlots)
        if (slot->mName == name) return MessageSlotRef(slot);
    return MessageSlotRef();
}
