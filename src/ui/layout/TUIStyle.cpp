#include "ui/layout/TUIStyle.h"

#include "app/XmlHelpers.h"
#include "ui/layout/TUIBaseBox.h"

void TUIStyle::Load(const TiXmlElement* element)
{
    mW = GetXmlInt(element, "w", 0);
    mH = GetXmlInt(element, "h", 0);
    mColor = GetXmlColor(element, "color", Color_t());
    mFinger = GetXmlBool(element, "dofinger", false);
    mFont = GetXmlString(element, "font", "");
    mFlags = GetXmlInt(element, "flags", 0);
    mSoundEnter = GetXmlString(element, "soundmouseenter", "");
    mSoundLeave = GetXmlString(element, "soundmouseleave", "");
    mSoundDown = GetXmlString(element, "soundmousedown", "");
    mVAlign = GetXmlInt(element, "valign", INT32_MAX);
    mHAlign = GetXmlInt(element, "halign", INT32_MAX);
}

void TUITextStyle::Load(const TiXmlElement* element)
{
    TUIStyle::Load(element);
    mWrapped = GetXmlBool(element, "wrapped", false);
    mOverColor = GetXmlColor(element, "overcolor", mColor);
    mSelectedColor = GetXmlColor(element, "selectedcolor", mColor);
}

void TUIButtonStyle::Load(const TiXmlElement* element)
{
    TUIStyle::Load(element);
    mImage = GetXmlString(element, "image", "");
    mStates = ReadButtonStates(element, mNormalRect, mOverRect, mDownRect, mDisabledRect);
    mCaptionOffsetX = GetXmlInt(element, "captionoffx", 0);
    mCaptionOffsetY = GetXmlInt(element, "captionoffy", 0);
    ReadLayoutRect(element, "textrect", mTextRect);
    mMinAlpha = GetXmlFloat(element, "minalpha", 0.0f);
    mVH = GetXmlInt(element, "vh", 0);
    mVW = GetXmlInt(element, "vw", 0);
    mDownTextOffset = GetXmlInt(element, "downtextoff", 2);
    mCheckbox = GetXmlBool(element, "checkbox", false);
    mWrapped = GetXmlBool(element, "wrapped", false);
    mScale = GetXmlFloat(element, "scale", 1.0f);
}

void TUISliderStyle::Load(const TiXmlElement* element)
{
    TUIStyle::Load(element);
    LoadLook(element);
}

void SliderLook_t::LoadLook(const TiXmlElement* element)
{
    mImage = GetXmlString(element, "image", "");
    mThumb = GetXmlString(element, "tumb", "");
    mYOffset = GetXmlInt(element, "yoffset", 0);
    mXOffset = GetXmlInt(element, "xoffset", 0);
    mValue = GetXmlFloat(element, "value", 0.0f);
    mThumbYOffset = GetXmlInt(element, "ytumboffset", 0);
    mThumbW = GetXmlInt(element, "tumbw", 0);
    mThumbH = GetXmlInt(element, "tumbh", 0);
}
