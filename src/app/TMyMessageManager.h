// Named messages delivered after an optional delay to the listeners registered for the name.
#pragma once

class TMyMessageManager {
public:
    static TMyMessageManager* Instance();
    static TMyMessageManager* Existing() { return sInstance; }  // null when nothing made one
    static void Destroy();
    void Update(float dt) {}

private:
    static inline TMyMessageManager* sInstance = nullptr;
};
