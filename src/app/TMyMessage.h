// A named message that becomes due once its delay in seconds has counted down.
//
// Messages are shared by the manager's queue, the delivery in progress and any listener that keeps
// one; every holder is counted in gMessageRefs and the last ReleaseMessage deletes the message.
#pragma once
#include <map>
#include <string>
#include <utility>

class TMyMessage {
public:
    TMyMessage(const std::string& name, float delay);  // a negative (or NaN) delay is never due
    TMyMessage(const TMyMessage&) = delete;
    TMyMessage& operator=(const TMyMessage&) = delete;
    virtual ~TMyMessage() = default;

    virtual bool Update(float dt);  // counts the delay down; true once it is due

    std::string GetName() const { return mName; }
    float GetDelay() const { return mDelay; }

private:
    std::string mName;
    float mDelay = 0.0f;
};

extern std::map<const TMyMessage*, int> gMessageRefs;  // holders per live message

void AddRefMessage(TMyMessage* message);            // one holder more; a new message starts at 1
void ReleaseMessage(TMyMessage* message);           // one holder less; the last one deletes the message
int GetMessageRefCount(const TMyMessage* message);  // 0 when not held

// One holder that lets go when it goes out of scope.
class TMyMessageRef {
public:
    TMyMessageRef() = default;
    explicit TMyMessageRef(TMyMessage* message) : mMessage(message)
    {
        if (mMessage) AddRefMessage(mMessage);
    }
    TMyMessageRef(const TMyMessageRef& other) : TMyMessageRef(other.mMessage) {}
    TMyMessageRef& operator=(const TMyMessageRef& other)
    {
        TMyMessageRef copy(other);
        std::swap(mMessage, copy.mMessage);
        return *this;
    }
    ~TMyMessageRef()
    {
        if (mMessage) ReleaseMessage(mMessage);
    }

    TMyMessage* Get() const { return mMessage; }
    TMyMessage* operator->() const { return mMessage; }
    explicit operator bool() const { return mMessage != nullptr; }

private:
    TMyMessage* mMessage = nullptr;
};
