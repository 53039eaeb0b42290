// The base of a game board: the operations its hosting window forwards to it (drawing, updating,
// mouse, keys and pause) and the flags the host keeps while the board is attached. The host window
// attaches a board when it is shown and detaches it when it is hidden.
#pragma once
#include <cstdint>

#include "ui/MouseEvent.h"

class TGameBaseListener;

class TGameBase {
public:
    TGameBase() = default;
    TGameBase(const TGameBase&) = delete;
    TGameBase& operator=(const TGameBase&) = delete;
    virtual ~TGameBase() = default;

    virtual int32_t GetKind() const { return 0; }
    // The first call runs OnFirstActivation; every call counts mActivationCount.
    virtual void Activate();
    virtual void Layout() {}  // lays the board out and starts the current level
    virtual void Deactivate() {}
    // Once a frame before Draw, which only reads what this made (Draw may run several times a frame).
    virtual void Prepare() {}
    virtual void Draw() {}
    virtual void DrawOverlay() {}
    virtual void Update(float dt) {}
    // Mouse records arrive in the host window's coordinates, as the window manager gave them.
    virtual void OnMouseMove(MouseEvent_t* event) {}
    virtual void OnMouseUp(MouseEvent_t* event) {}
    virtual void OnMouseDown(MouseEvent_t* event) {}
    virtual void OnMouseDrag(MouseEvent_t* event) {}
    virtual void OnMouseWheel(MouseEvent_t* event) {}
    virtual void OnDoubleClick(MouseEvent_t* event) {}
    virtual void OnKeyUp(KeyEvent_t* event) {}
    virtual void SetPaused(bool paused) {}
    virtual void OnFirstActivation() {}
    virtual void ForceComplete() { mForceCompleted = 1; }

    // What the host does when it is shown: the board takes it as its listener, is activated when it
    // was not active, and is laid out (which starts the current level).
    void Attach(TGameBaseListener* host);
    // What the host does when it is hidden.
    void Detach();
    bool IsPaused() const { return mPauseCount > 0; }

    uint8_t mActive = 0;  // set by the host while the board is attached
    uint8_t mForceCompleted = 0;
    int32_t mActivationCount = 0;
    int32_t mPauseCount = 0;                 // above 0 the board is paused
    TGameBaseListener* mListener = nullptr;  // the host; not owned
};
