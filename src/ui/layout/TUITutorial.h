// The records of the tutorial: one tip ("tutorial") with its texts, flags and arrows, and the
// tutorial window's two text boxes ("tutorialwindow").
#pragma once
#include <string>
#include <vector>

#include "ui/layout/TUIBaseBox.h"

// One "arrow" element of a tip: a pulsing image pointing at something.
struct TutorialArrow_t {
    void Load(const TiXmlElement* element);

    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mCenterX = -1;  // rotation and scaling centre; used only when both are not -1
    int32_t mCenterY = -1;
    int32_t mA = 0;
    float mScale = 1.0f;
    float mScaleMin = -1.0f;  // the pulse range; without one both are mScale
    float mScaleMax = -1.0f;
    float mScaleTime = 0.2f;
    float mAlphaMin = -1.0f;  // without one both are 1
    float mAlphaMax = -1.0f;
    float mAlphaTime = 0.2f;
    std::string mImage;
};

class TUITutorial : public TUIBaseBox {
public:
    void Load(const TiXmlElement* element) override;

    std::string mStateName;  // reported to the tutorial window's listener when the tip is hidden
    std::string mText1;      // text keys of the two lines
    std::string mText2;
    bool mClickToContinue = true;
    bool mShowSkipButton = true;
    bool mFinalize = false;
    bool mHideFast = false;
    bool mScale = false;
    std::vector<TutorialArrow_t> mArrows;
};

class TUITutorialWindow : public TUIBaseBox {
public:
    void Load(const TiXmlElement* element) override;  // its own keys only, none of the base

    Rect_t mBox1;  // both boxes take their size from "w2" and "h2"
    Rect_t mBox2;
    int32_t mFontSize1 = 0;
    int32_t mFontSize2 = 0;
    std::string mFont;
};
