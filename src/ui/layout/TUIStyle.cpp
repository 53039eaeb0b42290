/*
 * Reads style elements into records that later complete the objects naming them. Each derived Load
 * calls the base one first and then adds its own settings; text styles depend on this order,
 * because their extra colours default to the base colour. Many absent attributes become markers
 * such as 0 or an empty string, by which an object's ApplyStyle can tell that the style has
 * nothing to give. The slider look is parsed by a separate struct, which slider objects share.
 */
#include "ui/layout/TUIStyle.h"

#include "app/XmlHelpers.h"
#include "ui/layout/TUIBaseBox.h"

void TUIStyle::Load(const TiXmlElement* element)
{
    mW = ReadLayoutInt(element, "w", 0);
    mH = ReadLayoutInt(element, "h", 0);
    mColor = GetXmlColor(element, "color", Color_t());
    mFinger = GetXmlBool(element, "dofinger", false);
    mFont = GetXmlString(element, "font", "");
    mFlags = GetXmlInt(element, "flags", 0);
    mSoundEnter = GetXmlString(element, "soundmouseenter", "");
    mSoundLeave = GetXmlString(element, "soundmouseleave", "");
    mSoundDown = GetXmlString(element, "soundmousedown", "");
    // The unset marker is INT32_MAX, which leaves 0 free as a value that a style can give.
    mVAlign = GetXmlInt(element, "valign", INT32_MAX);
    mHAlign = GetXmlInt(element, "halign", INT32_MAX);
}

void TUITextStyle::Load(const TiXmlElement* element)
{
    TUIStyle::Load(element);
    mWrapped = GetXmlBool(element, "wrapped", false);
    // A style that gives only "color" passes it on to both fields, so it also replaces an image
    // text's own over and selected colours in TUIImageText::ApplyStyle.
    mOverColor = GetXmlColor(element, "overcolor", mColor);
    mSelectedColor = GetXmlColor(element, "selectedcolor", mColor);
}

void TUIButtonStyle::Load(const TiXmlElement* element)
{
    TUIStyle::Load(element);
    mImage = GetXmlString(element, "image", "");
    mStates = ReadButtonStates(element, mNormalRect, mOverRect, mDownRect, mDisabledRect);
    mCaptionOffsetX = ReadLayoutInt(element, "captionoffx", 0);
    mCaptionOffsetY = ReadLayoutInt(element, "captionoffy", 0);
    ReadLayoutRect(element, "textrect", mTextRect);
    mMinAlpha = GetXmlFloat(element, "minalpha", 0.0f);
    mVH = ReadLayoutInt(element, "vh", 0);
    mVW = ReadLayoutInt(element, "vw", 0);
    mDownTextOffset = ReadLayoutInt(element, "downtextoff", 2);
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
    // Layouts must spell these attributes "tumb", "ytumboffset", "tumbw" and "tumbh"; a "thumb"
    // attribute is not read.
    mThumb = GetXmlString(element, "tumb", "");
    mYOffset = ReadLayoutInt(element, "yoffset", 0);
    mXOffset = ReadLayoutInt(element, "xoffset", 0);
    mValue = GetXmlFloat(element, "value", 0.0f);
    mThumbYOffset = ReadLayoutInt(element, "ytumboffset", 0);
    mThumbW = ReadLayoutInt(element, "tumbw", 0);
    mThumbH = ReadLayoutInt(element, "tumbh", 0);
}
