// The input record a scene hands to its objects: scene coordinates, buttons and the tool in hand.
// A record an object builds for itself is zero apart from the fields it sets.
#pragma once
#include <cstdint>

class TTool;

struct SceneMouseEvent_t {
    int32_t mX = 0;  // scene coordinates
    int32_t mY = 0;
    int32_t mScreenX = 0;  // the window's mouse record; scene objects do not read these
    int32_t mScreenY = 0;
    int32_t mReserved[2] = {0, 0};
    int32_t mButtons = 0;  // 1 = left button
    TTool* mTool = nullptr;
};
