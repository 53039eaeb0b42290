/*
 * Reads an image record from layout XML on top of the common box fields, with defaults that give
 * one opaque main texture, unchecked and without a second texture.
 */
#include "ui/layout/TUIMyImage.h"

#include "app/XmlHelpers.h"
#include "ui/layout/TUIBaseBox.h"

void TUIMyImage::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mImage = GetXmlString(element, "image", "");
    mImage2 = GetXmlString(element, "image2", "");
    mFinger = GetXmlBool(element, "dofinger", false);
    mCursorName = GetXmlString(element, "cursorover", "handspot");
    mDrawMode = GetXmlInt(element, "drawmode", 0);
    mAlpha = GetXmlFloat(element, "a", 1.0f);
    mNeedCache = GetXmlBool(element, "needcache", false);
    mCheckedImage = GetXmlString(element, "imagechecked", "");
    mCheckedX = ReadLayoutInt(element, "checkedx", 0);
    mCheckedY = ReadLayoutInt(element, "checkedy", 0);
    mDraw2X = ReadLayoutX(element, "draw2x", 0);
    mDraw2Y = ReadLayoutY(element, "draw2y", 0);
    mDraw1X = ReadLayoutX(element, "draw1x", 0);
    mDraw1Y = ReadLayoutY(element, "draw1y", 0);
    mChecked = GetXmlBool(element, "checked", false);
    mDraw2 = GetXmlBool(element, "draw2", false);
    // Reset before reading, so that a rectangle from an earlier Load cannot carry over when "vr"
    // is absent.
    mExtraRect = Rect_t();
    ReadLayoutRect(element, "vr", mExtraRect);
    mKind = kUIImage;
}
