// Named messages delivered after an optional delay to the listeners registered for the name.
// One message of a name can be pending at a time; a second post of it is dropped.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/TMyMessage.h"
#include "common/TSingleton.h"

class TMyMessageListener;

// The listeners of one message name, in registration order, each once. Shared like messages: its
// holders are counted in gMessageSlotRefs.
struct MessageSlot_t {
    std::string mName;
    std::vector<TMyMessageListener*> mListeners;

    std::string GetName() const { return mName; }
    bool Has(const TMyMessageListener* listener) const;
    // Every listener gets one holder of the message. The walk goes over the list as it was when the
    // delivery began, skipping any listener unregistered (perhaps deleted) meanwhile.
    void Deliver(TMyMessage* message);
};

extern std::map<const MessageSlot_t*, int> gMessageSlotRefs;

void AddRefMessageSlot(MessageSlot_t* slot);
void ReleaseMessageSlot(MessageSlot_t* slot);

class MessageSlotRef {
public:
    MessageSlotRef() = default;
    explicit MessageSlotRef(MessageSlot_t* slot) : mSlot(slot)
    {
        if (mSlot) AddRefMessageSlot(mSlot);
    }
    MessageSlotRef(const MessageSlotRef& other) : MessageSlotRef(other.mSlot) {}
    MessageSlotRef& operator=(const MessageSlotRef& other)
    {
        MessageSlotRef copy(other);
        std::swap(mSlot, copy.mSlot);
        return *this;
    }
    ~MessageSlotRef()
    {
        if (mSlot) ReleaseMessageSlot(mSlot);
    }

    MessageSlot_t* Get() const { return mSlot; }
    MessageSlot_t* operator->() const { return mSlot; }
    explicit operator bool() const { return mSlot != nullptr; }

private:
    MessageSlot_t* mSlot = nullptr;
};

class TMyMessageManager : public TSingleton<TMyMessageManager> {
    friend class TSingleton<TMyMessageManager>;

public:
    static void Destroy();  // from a listener, the manager goes when the delivery walk ends

    TMyMessageManager(const TMyMessageManager&) = delete;
    TMyMessageManager& operator=(const TMyMessageManager&) = delete;
    ~TMyMessageManager();

    bool Post(float delay, const std::string& name);  // false when dropped (empty or already pending)
    bool Enqueue(TMyMessage* message);                // takes over the caller's holder in every case
    // Steps every pending message by dt and delivers the due ones. Messages posted meanwhile join
    // the same walk.
    void Update(float dt);

    bool Register(TMyMessageListener* listener, const std::string& name);
    void Unregister(TMyMessageListener* listener);
    MessageSlotRef FindSlot(const std::string& name) const;

    bool IsPending(const std::string& name) const;
    size_t GetPendingCount() const { return mPending.size(); }

private:
    TMyMessageManager() = default;

    std::vector<MessageSlot_t*> mSlots;  // one holder each
    std::vector<TMyMessage*> mPending;   // in posting order, one holder each
    bool mUpdating = false;
    bool mDestroyWhenDone = false;  // Destroy was called by a listener during Update
};
