// An effector that also sets up the sheet animation of a frame object it is bound to: the frame
// size and count, the sheet size and the time per frame. Other targets get the key tracks alone.
#pragma once
#include <cstdint>

#include "scene/TEffector.h"

class TCadrEffector : public TEffector {
public:
    TCadrEffector() = default;

    bool Load(const TiXmlElement* element) override;
    void SetTarget(DrawObject* target) override;
    TEffector* Clone() const override { return new TCadrEffector(*this); }

    int32_t GetCadrWidth() const { return mCadrWidth; }
    int32_t GetCadrHeight() const { return mCadrHeight; }
    int32_t GetFrames() const { return mFrames; }
    int32_t GetSheetWidth() const { return mSheetWidth; }
    int32_t GetSheetHeight() const { return mSheetHeight; }
    float GetSpeed() const { return mSpeed; }

protected:
    TCadrEffector(const TCadrEffector& other) = default;

private:
    int32_t mCadrWidth = -1;
    int32_t mCadrHeight = -1;
    int32_t mFrames = -1;
    int32_t mSheetWidth = 0;   // "tw"
    int32_t mSheetHeight = 0;  // "th"
    float mSpeed = 0.0f;       // seconds per frame
};
