/*
 * Loads a row style whose four extra colours keep their current values when their attributes are
 * absent.
 */
#include "ui/layout/TUISelectedTextStyle.h"

#include "app/XmlHelpers.h"

void TUISelectedTextStyle::Load(const TiXmlElement* element)
{
    TUIStyle::Load(element);
    mOverColor = GetXmlColor(element, "overcolor", mOverColor);
    mBackColor = GetXmlColor(element, "backcolor", mBackColor);
    mSelectedColor = GetXmlColor(element, "selectedcolor", mSelectedColor);
    mFrameColor = GetXmlColor(element, "framecolor", mFrameColor);
    // Must follow the base Load, which reads mColor.
    mNormalColor = mColor;
}
