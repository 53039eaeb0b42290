// The records of "style" elements: reusable settings that complete the objects naming them. The
// plain style gives a size, anchors, a tint, a font, flags and sounds; the text, button and slider
// styles add what those widgets need.
#pragma once
#include <tinyxml.h>

#include <climits>
#include <cstdint>
#include <string>

#include "common/Color.h"
#include "gfx/DrawState.h"

class TUIStyle {
public:
    virtual ~TUIStyle() = default;
    virtual void Load(const TiXmlElement* element);

    int32_t mW = 0;  // given to objects that have no width
    int32_t mH = 0;
    int32_t mVAlign = INT32_MAX;  // INT32_MAX: not set
    int32_t mHAlign = INT32_MAX;
    Color_t mColor;  // all zero: no colour
    std::string mFont;
    int32_t mFlags = 0;       // texts: the horizontal alignment; buttons: their flags value
    bool mFinger = false;     // texts: the hand cursor over them
    std::string mSoundEnter;  // each replaces the object's sound when not empty
    std::string mSoundLeave;
    std::string mSoundDown;
};

class TUITextStyle : public TUIStyle {
public:
    void Load(const TiXmlElement* element) override;

    bool mWrapped = false;
    Color_t mOverColor;  // the style's colour unless given
    Color_t mSelectedColor;
};

class TUIButtonStyle : public TUIStyle {
public:
    void Load(const TiXmlElement* element) override;

    std::string mImage;  // the state strip
    Rect_t mNormalRect;
    Rect_t mOverRect;
    Rect_t mDownRect;
    Rect_t mDisabledRect;
    int32_t mDownTextOffset = 2;  // pixels the caption moves while pressed
    int32_t mCaptionOffsetX = 0;
    int32_t mCaptionOffsetY = 0;
    float mMinAlpha = 0.0f;
    int32_t mStates = 3;
    Rect_t mTextRect;
    int32_t mVW = 0;
    int32_t mVH = 0;
    bool mCheckbox = false;
    bool mWrapped = false;
    float mScale = 1.0f;
};

// The look of a slider, read alike from a "slider" object and a slider style.
struct SliderLook_t {
    void LoadLook(const TiXmlElement* element);

    std::string mImage;  // the track
    std::string mThumb;
    int32_t mYOffset = 0;
    int32_t mXOffset = 0;
    int32_t mThumbYOffset = 0;
    int32_t mThumbW = 0;
    int32_t mThumbH = 0;
    float mValue = 0.0f;
};

class TUISliderStyle : public TUIStyle, public SliderLook_t {
public:
    void Load(const TiXmlElement* element) override;
};
