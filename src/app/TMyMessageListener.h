// The receiver of named messages. A listener takes itself off the manager when it is destroyed, so
// no message ever reaches a deleted listener.
#pragma once
#include <string>

class TMyMessage;

class TMyMessageListener {
public:
    virtual ~TMyMessageListener();

    // The listener receives one holder of the message and must release it (ReleaseMessage), as this
    // default does.
    virtual void OnMessage(TMyMessage* message);
    virtual std::string GetListenerName() { return "unknown"; }
};
