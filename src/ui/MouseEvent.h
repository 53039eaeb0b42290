// The records the window manager hands to window handlers.
#pragma once
#include <cstdint>

struct MouseEvent_t {
    int32_t mX = 0;  // in the receiving window's coordinates
    int32_t mY = 0;
    int32_t mReserved0 = 0;
    int32_t mReserved1 = 0;
    int32_t mScreenX = 0;  // in virtual-screen coordinates
    int32_t mScreenY = 0;
    int32_t mReservedFlag = 0;
    int32_t mButtons = 0;  // 1 left, 2 right; the wheel step for the wheel
    int32_t mReserved2 = 0;
    int32_t mModifiers = 0;
};

struct KeyEvent_t {
    int32_t mKey = 0;
    int32_t mModifiers = 0;
};
