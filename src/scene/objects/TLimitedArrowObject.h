// A clock hand that turns only while the button is held and only between "lbound" and "ubound"
// degrees; bounds with the upper below the lower wrap through 0. Let go, it stays; only a press made
// while it is held can put it on its right angle.
#pragma once
#include <cstdint>
#include <string>

#include "scene/objects/TDragClockArrowObject.h"

class TLimitedArrowObject : public TDragClockArrowObject {
public:
    static constexpr int32_t kTypeId = 29;

    int32_t GetType() const override { return kTypeId; }
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    bool OnInputOther(const SceneMouseEvent_t& event) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void RotateToPoint(int32_t x, int32_t y) override;

    int32_t GetLowerBound() const { return mLowerBound; }
    int32_t GetUpperBound() const { return mUpperBound; }
    // A balance moves the goal of its pointer when it is armed.
    void SetRightAngle(float radians) { mRightAngle = radians; }

private:
    bool WithinBounds(int32_t degrees) const;

    int32_t mLowerBound = 0;
    int32_t mUpperBound = 359;
};
