/*
 * Reads tutorial steps and the tutorial window from layout XML. A step loads the common box
 * fields, its texts and its switches, then builds one arrow record for each child that
 * GetXmlChildren lists, in that order. An arrow passes its current values as defaults, so an
 * absent attribute keeps what the record was built with. The window record does not go through the
 * base Load.
 */
#include "ui/layout/TUITutorial.h"

#include "app/XmlHelpers.h"
#include "ui/layout/TUIBaseBox.h"

void TutorialArrow_t::Load(const TiXmlElement* element)
{
    mX = ReadLayoutX(element, "x", mX);
    mY = ReadLayoutY(element, "y", mY);
    mCenterX = ReadLayoutInt(element, "cx", mCenterX);
    mCenterY = ReadLayoutInt(element, "cy", mCenterY);
    mA = ReadLayoutInt(element, "a", mA);
    mScale = GetXmlFloat(element, "scale", mScale);
    mScaleMin = GetXmlFloat(element, "scalemin", mScaleMin);
    mScaleMax = GetXmlFloat(element, "scalemax", mScaleMax);
    // A -1 in either bound drops the range, and both take the fixed scale, which must be read by
    // now: scale 0.8, scalemin 0.5 and scalemax -1 give 0.8 twice.
    if (mScaleMin == -1.0f || mScaleMax == -1.0f) mScaleMin = mScaleMax = mScale;
    mScaleTime = GetXmlFloat(element, "scaletime", mScaleTime);
    mAlphaMin = GetXmlFloat(element, "alphamin", mAlphaMin);
    mAlphaMax = GetXmlFloat(element, "alphamax", mAlphaMax);
    // The same marker, but the fallback is full opacity: alphamin 0.3 with alphamax -1 gives 1 for
    // both.
    if (mAlphaMin == -1.0f || mAlphaMax == -1.0f) mAlphaMin = mAlphaMax = 1.0f;
    mAlphaTime = GetXmlFloat(element, "alphatime", mAlphaTime);
    mImage = GetXmlString(element, "image", mImage);
}

void TUITutorial::Load(const TiXmlElement* element)
{
    TUIBaseBox::Load(element);
    mStateName = GetXmlString(element, "statestr", "");
    mText1 = GetXmlString(element, "text1", "");
    mText2 = GetXmlString(element, "text2", "");
    mClickToContinue = GetXmlBool(element, "clicktocontinue", true);
    mShowSkipButton = GetXmlBool(element, "showskipbtn", true);
    mFinalize = GetXmlBool(element, "finalize", false);
    mHideFast = GetXmlBool(element, "hide_fast", false);
    mScale = GetXmlBool(element, "scale", false);
    std::vector<const TiXmlElement*> arrows;
    GetXmlChildren(element, "arrow", arrows);
    for (const TiXmlElement* arrow : arrows) {
        // A fresh record for each child keeps one arrow's values from becoming the defaults of the
        // next.
        TutorialArrow_t record;
        record.Load(arrow);
        // Arrows are appended without clearing the list, so a second Load on the same record would
        // add them again.
        mArrows.push_back(record);
    }
    mKind = kUITutorial;
}

void TUITutorialWindow::Load(const TiXmlElement* element)
{
    mBox1.x = ReadLayoutInt(element, "x1", 0);
    mBox1.y = ReadLayoutInt(element, "y1", 0);
    mBox1.w = ReadLayoutInt(element, "w2", 0);
    mBox1.h = ReadLayoutInt(element, "h2", 0);
    mBox2.x = ReadLayoutInt(element, "x2", 0);
    mBox2.y = ReadLayoutInt(element, "y2", 0);
    mBox2.w = ReadLayoutInt(element, "w2", 0);
    mBox2.h = ReadLayoutInt(element, "h2", 0);
    mFont = GetXmlString(element, "font", "");
    mFontSize1 = ReadLayoutInt(element, "fs1", 0);
    mFontSize2 = ReadLayoutInt(element, "fs2", 0);
    mKind = kUITutorialWindow;
}
