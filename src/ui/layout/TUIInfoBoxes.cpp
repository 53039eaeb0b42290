#include "ui/layout/TUIInfoBoxes.h"

#include "app/XmlHelpers.h"

void TUIListBox::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mRows = GetXmlInt(element, "rows", 0);
    mCols = GetXmlInt(element, "cols", 0);
    mTextX = GetXmlInt(element, "tx", 0);
    mTextY = GetXmlInt(element, "ty", 0);
    mTime = GetXmlFloat(element, "time", 1.0f);
    mFont = GetXmlString(element, "font", "");
    mKind = kUIListBox;
}

void TUIToolHolder::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mSlotCount = GetXmlInt(element, "slotcount", 0);
    mOffY = GetXmlInt(element, "offy", 0);
    mCellW = GetXmlInt(element, "cellw", 0);
    mCellH = GetXmlInt(element, "cellh", 0);
    mMaxY = GetXmlInt(element, "maxy", 0);
    ReadLayoutRect(element, "activebox", mActiveBox);
    mUpTime = GetXmlFloat(element, "uptime", 0.25f);
    mHideTime = GetXmlFloat(element, "hidetime", 1.5f);
    mFont = GetXmlString(element, "font", "");
    mKind = kUIToolHolder;
}

void TUIHintBox::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mTextX = GetXmlInt(element, "tx", 0);
    mTextY = GetXmlInt(element, "ty", 0);
    mFont = GetXmlString(element, "font", "");
}

void TUIBackBox::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mImage = GetXmlString(element, "image", "");
}

void TUITaskBox::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mFont = GetXmlString(element, "font", "");
}
