/*
 * Reads five kinds of box record from layout XML, each adding its own attributes to the common
 * part that the base Load handles first.
 */
#include "ui/layout/TUIInfoBoxes.h"

#include "app/XmlHelpers.h"
#include "ui/layout/TUIBaseBox.h"

void TUIListBox::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mRows = ReadLayoutInt(element, "rows", 0);
    mCols = ReadLayoutInt(element, "cols", 0);
    mTextX = ReadLayoutInt(element, "tx", 0);
    mTextY = ReadLayoutInt(element, "ty", 0);
    // The defaults here repeat the initialisers in the header. Change both together, or a record
    // that was never loaded will differ from one loaded from a bare element.
    mTime = GetXmlFloat(element, "time", 1.0f);
    mFont = GetXmlString(element, "font", "");
    mKind = kUIListBox;
}

void TUIToolHolder::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mSlotCount = ReadLayoutInt(element, "slotcount", 0);
    mOffY = ReadLayoutInt(element, "offy", 0);
    mCellW = ReadLayoutInt(element, "cellw", 0);
    mCellH = ReadLayoutInt(element, "cellh", 0);
    mMaxY = ReadLayoutInt(element, "maxy", 0);
    // No default is passed for a rectangle, so the starting value is the one the record was built
    // with.
    ReadLayoutRect(element, "activebox", mActiveBox);
    mUpTime = GetXmlFloat(element, "uptime", 0.25f);
    mHideTime = GetXmlFloat(element, "hidetime", 1.5f);
    mFont = GetXmlString(element, "font", "");
    mKind = kUIToolHolder;
}

void TUIHintBox::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mTextX = ReadLayoutInt(element, "tx", 0);
    mTextY = ReadLayoutInt(element, "ty", 0);
    // The hint, back and task boxes set no kind of their own and keep what the base Load left.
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
