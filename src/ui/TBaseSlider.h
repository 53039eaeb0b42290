// A horizontal slider whose position runs from 0 to 1 along a track picture, reported to its
// listener mapped to the range the owner sets (volumes, difficulty settings).
#pragma once
#include <cstdint>

#include "gfx/StaticImage.h"
#include "ui/TBaseSliderListener.h"
#include "ui/TMyWindow.h"

class TUIBaseSlider;

class TBaseSlider : public TMyWindow {
public:
    explicit TBaseSlider(TMyWindow* parent);  // appended to the parent's children

    int32_t GetType() const override { return kPlainWindow; }
    void DrawSelf() override;
    void OnMouseDown(MouseEvent_t* event) override;  // on the thumb: drag it; elsewhere: jump there
    void OnMouseDrag(MouseEvent_t* event) override;
    void OnMouseUp(MouseEvent_t* event) override;
    void OnMouseMove(MouseEvent_t* event) override;
    void OnMouseLeave() override;

    virtual void SetValue(float value);  // clamped to 0..1; no notice
    float GetValue() const;              // mapped to mMin..mMax, or the position when they are equal
    float GetPosition() const { return mValue; }

    void ApplyInfo(TUIBaseSlider* info);
    int32_t GetTrackLength() const { return mWidth - 2 * mMargin; }
    int32_t GetThumbOffset() const;  // from the margin
    bool IsOnThumb(int32_t localX);  // one thumb wide, centred on the drawn thumb

    TBaseSliderListener* mSliderListener = nullptr;  // not owned
    float mValue = 0.0f;
    int32_t mTrackOffsetY = 0;
    int32_t mMargin = 0;  // at both ends of the track
    int32_t mThumbOffsetY = 0;
    StaticImage mTrack;
    StaticImage mThumb;
    bool mDragging = false;  // the press landed on the thumb
    float mMin = 0.0f;
    float mMax = 0.0f;
    int32_t mThumbWidth = 0;
    int32_t mThumbHeight = 0;

private:
    bool PositionAt(int32_t localX, float* value) const;  // false for a track without length
};

TBaseSlider* CreateBaseSlider(TUIBaseSlider* info, TMyWindow* parent);
