// A scene object whose image is stretched by a tweened factor; the direction is the subclass's.
// Its scale operation means (target stretch, time): a negative time takes the loaded "time".
#pragma once
#include <cstdint>
#include <string>

#include "gfx/IncValue.h"
#include "scene/TObject.h"

class TFlexibleObject : public TObject {
public:
    static constexpr int32_t kTypeId = 25;

    using TObject::SetScale;
    bool Update(float dt) override;
    void SetScale(float stretch, float time) override;
    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnSceneShow() override;
    bool SavesPosition() override { return true; }

    virtual void SetStretch(float stretch) = 0;
    virtual float StretchRatio(int32_t height) = 0;
    virtual int32_t StretchedHeight() = 0;

    float GetStretch() const { return mStretch; }
    const Rect_t& GetCurrentRect() const { return mCurrent; }

protected:
    Rect_t mBase;
    Rect_t mCurrent;
    float mStretch = 1.0f;
    float mStretchTime = 0.1f;
    IncValue_t mTween;
};
