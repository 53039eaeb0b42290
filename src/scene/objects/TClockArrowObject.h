// A clock hand the player turns about its pivot (the draw origin): one press picks it up, it follows
// the pointer, and the next press puts it down. Put down within 15 degrees of its right angle it
// snaps onto it, is marked and runs its event reactions of row 0.
#pragma once
#include <cstdint>
#include <string>

#include "scene/TObject.h"

class TClockArrowObject : public TObject {
public:
    static constexpr int32_t kTypeId = 20;
    static constexpr float kSnapDegrees = 15.0f;

    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override { return false; }
    // False, with the hand as it was, for a record cut short or angles that are no numbers.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    bool HitTestTree(int32_t x, int32_t y, bool respectLock) override;
    bool SavesPosition() override { return true; }
    virtual void SnapToRightAngle();
    virtual void BeginDrag(int32_t x, int32_t y);
    virtual void RotateToPoint(int32_t x, int32_t y);

    float GetRightAngle() const { return mRightAngle; }
    bool IsDragging() const { return mDragging; }
    void StopDrag() { mDragging = false; }
    // Whether the hand lies within the snap distance of its right angle, measured round the dial.
    bool IsNearRightAngle() const;

protected:
    // The angle, in whole degrees, that the pointer at (x, y) turns the hand to.
    int32_t DegreesToPoint(int32_t x, int32_t y);

    float mRightAngle = 0.0f;  // radians
    bool mDragging = false;
    float mStartAngle = 0.0f;
    int32_t mGrabX = 0;
    int32_t mGrabY = 0;
    std::string mSlideSound;

private:
    bool PressWhileIdle(const SceneMouseEvent_t& event);
    bool PutDown(const SceneMouseEvent_t& event);
};
