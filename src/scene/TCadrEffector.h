// An effector that also sets up the sheet animation of a frame object it is bound to: the frame
// size and count, the sheet size and the time per frame. Only the settings its element gives, and
// that can be used, replace the frame object's own. Other targets get the key tracks alone.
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
    enum GivenKey : uint32_t {
        kGivesCadrWidth = 1u << 0,
        kGivesCadrHeight = 1u << 1,
        kGivesFrames = 1u << 2,
        kGivesSheetWidth = 1u << 3,
        kGivesSheetHeight = 1u << 4,
        kGivesSpeed = 1u << 5,
    };
    // A count or size the element gives, or its default: a value below 1 is logged and not given.
    int32_t ReadPositive(const TiXmlElement* element, const char* key, int32_t defaultValue, uint32_t given);
    bool Gives(uint32_t given) const { return (mGiven & given) != 0; }

    uint32_t mGiven = 0;  // GivenKey bits
    int32_t mCadrWidth = -1;
    int32_t mCadrHeight = -1;
    int32_t mFrames = -1;
    int32_t mSheetWidth = 0;   // "tw"
    int32_t mSheetHeight = 0;  // "th"
    float mSpeed = 0.0f;       // seconds per frame
};
