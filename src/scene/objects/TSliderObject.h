// A thumb the player moves along a straight track to set a value from 0 to 1. The plain slider is
// picked up by one press on the thumb, follows the pointer and is put down by the next press.
#pragma once
#include <cstdint>
#include <string>

#include "gfx/StaticImage.h"
#include "scene/TObject.h"

class TSliderObject : public TObject {
public:
    static constexpr int32_t kTypeId = 35;

    void Draw(float alphaFactor) override;
    void Reset() override;  // back to the default value, unless the thumb is held
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    void LoadResources() override;
    void FreeResources() override;
    // False, with the object as it was, for a record cut short.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    bool HitTestTree(int32_t x, int32_t y, bool respectLock) override;
    bool SavesPosition() override { return true; }

    // A value outside 0 to 1 is ignored.
    void SetValue(float value);
    float GetValue() const { return mValue; }
    bool IsDragging() const { return mDragging; }
    StaticImage& GetThumb() { return mThumb; }
    StaticImage& GetTrack() { return mTrack; }

protected:
    // The press as every slider takes it: the base press, then a primary press on the thumb picks
    // it up and any other press puts it down.
    bool HandlePress(const SceneMouseEvent_t& event);
    bool HandleMove(const SceneMouseEvent_t& event, bool* hoverTaken);

    std::string mSlideSound;
    int32_t mGrabOffset = 0;
    int32_t mLength = 0;
    float mValue = 0.0f;
    float mDefaultValue = 0.0f;
    bool mDragging = false;
    bool mHorizontal = true;
    StaticImage mTrack;
    StaticImage mThumb;

private:
    void PlaySlideSound();
    void FollowPointer(int32_t along);
};
