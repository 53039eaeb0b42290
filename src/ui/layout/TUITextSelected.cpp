/*
 * Loads a selectable row as an image text with five more colours, which a selectable-text style
 * can then replace one by one.
 */
#include "ui/layout/TUITextSelected.h"

#include "app/XmlHelpers.h"
#include "ui/layout/TUISelectedTextStyle.h"

void TUITextSelected::Load(const TiXmlElement* element)
{
    TUIImageText::Load(element);
    mRowOverColor = GetXmlColor(element, "overcolor", mRowOverColor);
    mBackColor = GetXmlColor(element, "backcolor", mBackColor);
    mRowSelectedColor = GetXmlColor(element, "selectedcolor", mRowSelectedColor);
    mFrameColor = GetXmlColor(element, "framecolor", mFrameColor);
    mNormalColor = mColor;
    mKind = kUITextSelected;
}

void TUITextSelected::ApplyStyle(const TUIStyle* style)
{
    if (!style) return;
    // Calls TUIText and not the direct base TUIImageText, so a text style's wrapping and colours
    // do not reach a row.
    TUIText::ApplyStyle(style);
    const TUISelectedTextStyle* selected = dynamic_cast<const TUISelectedTextStyle*>(style);
    if (!selected) return;
    auto take = [](Color_t& field, const Color_t& given) {
        // Alpha 0 counts as not given: a style colour with red 1 and alpha 0 leaves the row's
        // colour as it was.
        if (given.a != 0.0f) field = given;
    };
    take(mRowOverColor, selected->mOverColor);
    take(mBackColor, selected->mBackColor);
    take(mFrameColor, selected->mFrameColor);
    take(mRowSelectedColor, selected->mSelectedColor);
    take(mNormalColor, selected->mNormalColor);
}
