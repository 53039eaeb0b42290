// A frame animation that, once activated, counts its "time" down while it plays, keeps the clock's
// ticking going and is drawn only while time is left: the score bonus's countdown.
#pragma once
#include <cstdint>
#include <string>

#include "scene/objects/TCadrObject.h"

class TDoubleHOCadrObject : public TCadrObject {
public:
    static constexpr int32_t kTypeId = 69;
    static constexpr const char* kTickingSound = "clockticking";

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    // False, with the object as it was, for a record cut short or holding a negative time left.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    void Deactivate(int32_t n, int32_t x, int32_t y) override;
    bool IsActivated() override { return mRemaining > 0.0f; }

    float GetRemaining() const { return mRemaining; }

private:
    void StopTicking();

    float mRemaining = 0.0f;
    float mTime = 0.0f;
};
