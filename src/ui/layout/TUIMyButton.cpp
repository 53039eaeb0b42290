/*
 * Fills button records from layout XML and lets a button style complete them. Load has to run
 * before ApplyStyle, because the style step decides field by field: some are overwritten outright,
 * some only when the style sets them, and vh and vw only when the element left them at zero. The
 * derived buttons load the plain part first and then add their own fields. They inherit ApplyStyle
 * as it is, so a style does not touch those extra fields.
 */
#include "ui/layout/TUIMyButton.h"

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "ui/layout/TUIBaseBox.h"
#include "ui/layout/TUIStyle.h"

void TUIMyButton::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mImage = GetXmlString(element, "image", "");
    mDisabled = GetXmlBool(element, "disabled", false);
    mVisible = GetXmlBool(element, "visible", true);
    // The same helper serves TUIButtonStyle::Load, so an element and a style describe their states
    // with the same attributes.
    mStates = ReadButtonStates(element, mNormalRect, mOverRect, mDownRect, mDisabledRect);
    mTextKey = GetXmlString(element, "text", "");
    mFont = GetXmlString(element, "font", "");
    mDownTextOffset = ReadLayoutInt(element, "downtextoff", 2);
    mCheckbox = GetXmlBool(element, "checkbox", false);
    ReadLayoutRect(element, "textrect", mTextRect);
    mTextAsHint = GetXmlBool(element, "textashint", false);
    mHintX = ReadLayoutInt(element, "hintx", 0);
    mHintY = ReadLayoutInt(element, "hinty", 0);
    mCaptionOffsetX = ReadLayoutInt(element, "captionoffx", 0);
    mCaptionOffsetY = ReadLayoutInt(element, "captionoffy", 0);
    mMinAlpha = GetXmlFloat(element, "minalpha", 0.0f);
    mVH = ReadLayoutInt(element, "vh", 0);
    mVW = ReadLayoutInt(element, "vw", 0);
    mFlags = GetXmlInt(element, "flags", 0);
    mWrapped = GetXmlBool(element, "wrapped", false);
    mScale = GetXmlFloat(element, "scale", 1.0f);
    mKind = kUIButton;
}

void TUIMyButton::ApplyStyle(const TUIStyle* style)
{
    if (!style) return;
    const TUIButtonStyle* button = dynamic_cast<const TUIButtonStyle*>(style);
    // Tested before the base step, so a style of another class cannot leave the button half
    // styled.
    if (!button) {
        TLog::Instance()->Write("TUIMyButton  wrong style conversion");
        return;
    }
    TUIBaseBox::ApplyStyle(style);
    if (!button->mFont.empty()) mFont = button->mFont;
    // Taken even when the style element did not give it: a button with downtextoff 5 under a style
    // without one ends at 2. The state count, minalpha, checkbox, flags, wrapped and scale work
    // the same way.
    mDownTextOffset = button->mDownTextOffset;
    if (!button->mImage.empty()) mImage = button->mImage;
    // Zero width in the normal rectangle means the style has no rectangles. Otherwise all four are
    // taken together, so a set is never mixed from element and style.
    if (button->mNormalRect.w != 0) {
        mNormalRect = button->mNormalRect;
        mOverRect = button->mOverRect;
        mDownRect = button->mDownRect;
        mDisabledRect = button->mDisabledRect;
    }
    mStates = button->mStates;
    // Zero counts as not given, so a style can move the caption but not reset it: an element's 6
    // stays 6 under a style's 0 and becomes -3 under -3.
    if (button->mCaptionOffsetX != 0) mCaptionOffsetX = button->mCaptionOffsetX;
    if (button->mCaptionOffsetY != 0) mCaptionOffsetY = button->mCaptionOffsetY;
    mMinAlpha = button->mMinAlpha;
    // Here the element wins: vh 12 stays 12 against a style's 20, while vh 0 becomes 20.
    if (mVH == 0) mVH = button->mVH;
    if (mVW == 0) mVW = button->mVW;
    mCheckbox = button->mCheckbox;
    mFlags = button->mFlags;
    mWrapped = button->mWrapped;
    mScale = button->mScale;
}

void TUIRegenerateButton2Info::Load(const TiXmlElement* element)
{
    TUIMyButton::Load(element);
    mOffX = ReadLayoutInt(element, "offx", 0);
    mOffY = ReadLayoutInt(element, "offy", 0);
    mTime1 = GetXmlFloat(element, "time1", 5.0f);
    mTime2 = GetXmlFloat(element, "time1", 30.0f);
    // Replaces the kind that the plain button's Load has just set, so it must come after that
    // call.
    mKind = kUIRegenerateButton2;
}

void TRegenerateVideoButton2Info::Load(const TiXmlElement* element)
{
    TUIMyButton::Load(element);
    mFill = GetXmlString(element, "fill", "");
    mTop = GetXmlString(element, "top", "");
    mBack = GetXmlString(element, "back", "");
    mOver2 = GetXmlString(element, "over2", "");
    mOver = GetXmlString(element, "over", "");
    mBlocked = GetXmlString(element, "blocked", "");
    mOver2X = ReadLayoutX(element, "over2x", 0);
    mOver2Y = ReadLayoutY(element, "over2y", 0);
    mOverX = ReadLayoutX(element, "overx", 0);
    mOverY = ReadLayoutY(element, "overy", 0);
    mTopX = ReadLayoutX(element, "topx", 0);
    mTopY = ReadLayoutY(element, "topy", 0);
    mBackX = ReadLayoutInt(element, "backx", 0);
    mBackY = ReadLayoutInt(element, "backy", 0);
    mBlockedX = ReadLayoutX(element, "blockedx", 0);
    mBlockedY = ReadLayoutY(element, "blockedy", 0);
    mFillAlpha = GetXmlFloat(element, "fillalpha", 1.0f);
    // Keeps the plain button's kind: windows build an ordinary button from it.
}

// Reads no attributes of its own; the kind alone sets this record apart from a plain button.
void TUILockInterfButton::Load(const TiXmlElement* element)
{
    TUIMyButton::Load(element);
    mKind = kUILockInterfButton;
}
