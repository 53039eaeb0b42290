/*
 * Fills text records from layout XML and completes them with a style. Both steps work from the
 * base class outwards, Load first and ApplyStyle after it. A style of any class can give a text
 * its font, alignment and cursor, but only a text style adds wrapping and the over and selected
 * colours. The edit field uses the plain text's ApplyStyle, so its own colours stay as loaded.
 */
#include "ui/layout/TUIText.h"

#include "app/XmlHelpers.h"
#include "ui/layout/TUIStyle.h"

void TUIText::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mFont = GetXmlString(element, "font", "");
    mFlags = GetXmlInt(element, "flags", 0);
    mTextKey = GetXmlString(element, "text", "");
    mFinger = GetXmlBool(element, "dofinger", false);
    mKind = kUIText;
}

void TUIText::ApplyStyle(const TUIStyle* style)
{
    if (!style) return;
    TUIBaseBox::ApplyStyle(style);
    if (!style->mFont.empty()) mFont = style->mFont;
    // The element's flags win unless they are 0: 2 stays 2 under a style's 1, but 0 becomes 1. An
    // object therefore cannot insist on centring against such a style.
    if (mFlags == 0 && style->mFlags != 0) mFlags = style->mFlags;
    // This works one way: a style can turn the cursor on but not off.
    if (style->mFinger) mFinger = true;
}

void TUIImageText::Load(const TiXmlElement* element)
{
    TUIText::Load(element);
    mWrapped = GetXmlBool(element, "wrapped", false);
    mOverColor = GetXmlColor(element, "overcolor", mColor);
    mSelectedColor = GetXmlColor(element, "selectedcolor", mColor);
    mKind = kUIImageText;
}

void TUIImageText::ApplyStyle(const TUIStyle* style)
{
    if (!style) return;
    TUIText::ApplyStyle(style);
    const TUITextStyle* text = dynamic_cast<const TUITextStyle*>(style);
    if (!text) return;
    // Taken even when false, so a text style overrides the object's own wrapping in both
    // directions.
    mWrapped = text->mWrapped;
    if (IsColorGiven(text->mOverColor)) mOverColor = text->mOverColor;
    if (IsColorGiven(text->mSelectedColor)) mSelectedColor = text->mSelectedColor;
}

void TUIEdit::Load(const TiXmlElement* element)
{
    TUIText::Load(element);
    mBackColor = GetXmlColor(element, "backcolor", Color_t());
    mOutlineColor = GetXmlColor(element, "outlinecolor", Color_t());
    // Copied before a style is applied, so a later change to mColor does not reach it.
    mTextColor = mColor;
    mHiliteColor = GetXmlColor(element, "hilitecolor", Color_t());
    mHiliteTextColor = GetXmlColor(element, "hilitetextcolor", Color_t());
    mDrawOutline = GetXmlBool(element, "drawoutline", true);
    mKind = kUIEdit;
}
