// The records of buttons: the plain button ("button"), the recharging button ("regenerbutton2"),
// the video recharging button ("regenervideobutton2", built as a plain button) and the button that
// locks the interface ("lockinterfbtn"). A button style decides most of their look.
#pragma once
#include <string>

#include "ui/layout/TUIBaseBox.h"

class TUIMyButton : public TUIBaseBox {
public:
    void Load(const TiXmlElement* element) override;
    // Only a button style applies; any other logs and changes nothing.
    void ApplyStyle(const TUIStyle* style) override;

    std::string mImage;  // the state strip
    bool mDisabled = false;
    bool mVisible = true;
    Rect_t mNormalRect;
    Rect_t mOverRect;
    Rect_t mDownRect;
    Rect_t mDisabledRect;
    int32_t mStates = 3;  // frames in the strip; a value below 1 is the button's to reject
    std::string mTextKey;
    std::string mFont;
    int32_t mDownTextOffset = 2;
    bool mTextAsHint = false;
    int32_t mHintX = 0;
    int32_t mHintY = 0;
    int32_t mCaptionOffsetX = 0;
    int32_t mCaptionOffsetY = 0;
    Rect_t mTextRect;
    float mMinAlpha = 0.0f;
    bool mCheckbox = false;
    int32_t mVH = 0;
    int32_t mVW = 0;
    int32_t mFlags = 0;
    bool mWrapped = false;
    float mScale = 1.0f;
};

class TUIRegenerateButton2Info : public TUIMyButton {
public:
    void Load(const TiXmlElement* element) override;

    int32_t mOffX = 0;
    int32_t mOffY = 0;
    float mTime1 = 5.0f;  // both recharge times come from "time1"
    float mTime2 = 30.0f;
};

class TRegenerateVideoButton2Info : public TUIMyButton {
public:
    void Load(const TiXmlElement* element) override;

    std::string mFill;
    std::string mTop;
    std::string mBack;
    std::string mOver2;
    std::string mOver;
    std::string mBlocked;
    int32_t mOver2X = 0;
    int32_t mOver2Y = 0;
    int32_t mOverX = 0;
    int32_t mOverY = 0;
    int32_t mTopX = 0;
    int32_t mTopY = 0;
    int32_t mBackX = 0;
    int32_t mBackY = 0;
    int32_t mBlockedX = 0;
    int32_t mBlockedY = 0;
    float mFillAlpha = 1.0f;
};

class TUILockInterfButton : public TUIMyButton {
public:
    void Load(const TiXmlElement* element) override;
};
