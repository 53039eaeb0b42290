// A scene object that travels along an arc of the ellipse inscribed in a rectangle, from a start to
// an end angle (degrees; 0 left of the centre, 90 above it, growing clockwise on the screen) in a
// given time, for a number of passes, with a sound while it is active. Arriving runs its event
// reactions.
#pragma once
#include <cstdint>
#include <string>

#include "scene/TObject.h"

struct ArcMover_t {
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mW = 0;
    int32_t mH = 0;
    float mStartAngle = 0.0f;
    float mEndAngle = 0.0f;
    float mAngle = 0.0f;
    float mElapsed = 0.0f;
    float mTime = 0.0f;
    bool mActive = false;
    bool mDone = false;
    bool mClockwise = true;
    int32_t mPointX = 0;
    int32_t mPointY = 0;
    int32_t mCentreX = 0;
    int32_t mCentreY = 0;
    int32_t mLoops = 1;  // passes per activation, -1 without end
    int32_t mPasses = 0;

    // A rectangle with a side that is not positive has no ellipse: the point then stays put.
    bool HasEllipse() const { return mW > 0 && mH > 0; }
    float Radius(float degrees) const;
    // True when a pass ended in this step.
    bool Step(float dt);
    void Save(TBaseBuffer& out) const;
    bool Load(TBaseBuffer& in);  // false, with the record unchanged, when it is short or no angle
    void PlacePoint();           // the point of the present angle, to the nearest pixel
};

class TArcMoverObject : public TObject {
public:
    static constexpr int32_t kTypeId = 13;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    void Deactivate(int32_t n, int32_t x, int32_t y) override;
    bool SavesPosition() override { return true; }

    const ArcMover_t& GetArc() const { return mArc; }

private:
    ArcMover_t mArc;
    std::string mPlaySound;
};
