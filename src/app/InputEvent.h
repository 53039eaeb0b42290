// The engine's own input record: every mouse, key, text and window event reaches the windows as one.
#pragma once
#include <cstdint>

enum InputEventType : int32_t {
    kInputNone = -1,
    kInputQuit = 0,
    kInputLeftDown = 1,
    kInputRightButton = 2,  // value 1 pressed, 0 released
    kInputDoubleClick = 3,  // value 1 for the left button, 0 for any other
    kInputWheel = 4,        // value +1 or -1
    kInputLeftUp = 5,
    kInputMouseMove = 6,  // value 1 left held, 2 right held, 0 otherwise
    kInputMouseLeave = 7,
    kInputKeyDown = 9,
    kInputKeyUp = 10,
    kInputText = 11,
    kInputFocus = 14,  // value 1 gained, 0 lost
};

struct InputEvent_t {
    int32_t mType = kInputNone;
    int32_t mValue = 0;
    int32_t mX = 0;  // window coordinates when made, layout coordinates after dispatch
    int32_t mY = 0;
    int32_t mModifiers = 0;
};
