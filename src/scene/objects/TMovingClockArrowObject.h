// A clock hand that needs no player: while it is not locked it advances one division at a time, each
// step a short turn with a tick sound followed by a wait, so a division lasts "time_per_div" seconds.
// It turns the object's own picture.
#pragma once
#include <cstdint>
#include <string>

#include "app/TTimer.h"
#include "gfx/IncValue.h"
#include "scene/TObject.h"

class TMovingClockArrowObject : public TObject {
public:
    static constexpr int32_t kTypeId = 30;
    static constexpr int32_t kDefaultDivisions = 60;
    enum Phase_t : int32_t { kIdle = 0, kTurning = 1, kWaiting = 2 };

    bool Update(float dt) override;
    void Reset() override;    // back on the start division, standing still
    void Restart() override;  // the next tick
    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    // False, with the object as it was, for a record cut short or a phase or division that does not
    // exist.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    bool SavesPosition() override { return true; }

    int32_t GetCount() const { return mCount; }
    int32_t GetDivisions() const { return mDivisions; }
    float GetTickTime() const { return mTickTime; }
    float GetTackTime() const { return mTackTime; }
    int32_t GetPhase() const { return mPhase; }

private:
    void Tick();
    void ReadTimes(const TiXmlElement* element);

    int32_t mCount = 0;
    int32_t mStartCount = 0;
    int32_t mDivisions = kDefaultDivisions;
    float mDivisionAngle = 0.0f;  // radians
    float mTackTime = 0.0f;
    float mTickTime = 0.0f;
    float mTimePerDivision = 1.0f;
    TTimer mTackTimer;
    IncValue_t mTickTween;
    int32_t mPhase = kIdle;
    std::string mTickSound;
};
