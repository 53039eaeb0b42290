// The clock hands that turn only while the button is held: the held moves come as other input and
// plain moves only hover. Never made by itself.
#pragma once
#include "scene/objects/TClockArrowObject.h"

class TDragClockArrowObject : public TClockArrowObject {
protected:
    TDragClockArrowObject() = default;
};
