/*
 * Fills the two window records from layout XML in layers: a fly window loads all that a classic
 * window has, then adds its flight and replaces the kind.
 */
#include "ui/layout/TUIClassicWindow.h"

#include "app/XmlHelpers.h"

void TUIClassicWindow::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mFade = GetXmlBool(element, "fade", false);
    mImage = GetXmlString(element, "image", "");
    mAlphaTime = GetXmlFloat(element, "alphatime", 0.0f);
    mKind = kUIClassicWindow;
}

void TUIFlyWindow::Load(const TiXmlElement* element)
{
    TUIClassicWindow::Load(element);
    mX1 = ReadLayoutX(element, "x1", 0);
    mY1 = ReadLayoutY(element, "y1", 0);
    mX2 = ReadLayoutX(element, "x2", 0);
    mY2 = ReadLayoutY(element, "y2", 0);
    // The default passed is -1 and not 0, as for the flight points, because 0 is a usable rest
    // coordinate and -1 marks the centre.
    mRestX = ReadLayoutX(element, "x", -1);
    mRestY = ReadLayoutY(element, "y", -1);
    mTime = GetXmlFloat(element, "time", 0.0f);
    mStay = GetXmlFloat(element, "stay", 0.0f);
    mFlyInSound = GetXmlString(element, "flyinsound", "flywindow");
    mFlyOutSound = GetXmlString(element, "flyoutsound", "flywindow");
    mKind = kUIFlyWindow;
}
