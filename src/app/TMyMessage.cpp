/*
 * Counts message delays down and keeps the holder counts in one shared map, where the last release
 * deletes the message.
 */
#include "app/TMyMessage.h"

#include "app/TLog.h"

std::map<const TMyMessage*, int> gMessageRefs;

TMyMessage::TMyMessage(const std::string& name, float delay) : mName(name), mDelay(delay) {}

bool TMyMessage::Update(float dt)
{
    if (mDelay > 0.0f) {
        mDelay -= dt;
        // Clamped to exactly 0 for the equality test below: 0.05 stepped by 0.1 is due at once.
        if (mDelay < 0.0f) mDelay = 0.0f;
    }
    return mDelay == 0.0f;
}

void AddRefMessage(TMyMessage* message)
{
    if (message) ++gMessageRefs[message];
}

void ReleaseMessage(TMyMessage* message)
{
    if (!message) return;
    auto it = gMessageRefs.find(message);
    if (it == gMessageRefs.end()) {
        // Deleting a message nobody holds would free it twice or free somebody else's object.
        TLog::Instance()->Write("message released without a holder");
        return;
    }
    if (--it->second > 0) return;
    // The entry goes before the object, so no stale count meets a later message at the same
    // address.
    gMessageRefs.erase(it);
    delete message;
}

int GetMessageRefCount(const TMyMessage* message)
{
    auto it = gMessageRefs.find(message);
    return it == gMessageRefs.end() ? 0 : it->second;
}
