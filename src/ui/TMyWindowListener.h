// How an owner observes any window without deriving from it. Every operation has a default body.
#pragma once
#include <cstdint>

#include "ui/MouseEvent.h"

class TMyWindow;

class TMyWindowListener {
public:
    virtual ~TMyWindowListener() = default;
    virtual void OnWindowEnter(TMyWindow* window) {}
    virtual void OnWindowLeave(TMyWindow* window) {}
    virtual void OnWindowMouseDown(TMyWindow* window, MouseEvent_t* event) {}
    virtual void OnWindowMouseUp(TMyWindow* window, MouseEvent_t* event) {}
    virtual void OnWindowMouseMove(TMyWindow* window, MouseEvent_t* event) {}
    // False makes the window transparent to the pointer at that point of its own coordinates.
    virtual bool AcceptWindowHit(TMyWindow* window, int32_t localX, int32_t localY) { return true; }
    virtual void OnWindowAdded(TMyWindow* window) {}    // it became a screen or a popup
    virtual void OnWindowRemoved(TMyWindow* window) {}  // it left the window manager's lists
};
