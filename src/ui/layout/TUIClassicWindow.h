// The records named "window" of a window's own layout: the classic window ("window") with its
// background and fade-in, and the fly window ("flywindow") with its flight points, times and sounds.
#pragma once
#include <string>

#include "ui/layout/TUIBaseBox.h"

class TUIClassicWindow : public TUIBaseBox {
public:
    void Load(const TiXmlElement* element) override;

    std::string mImage;       // the background, loaded without its alpha mask
    bool mFade = false;       // a fly window fades out while it flies out
    float mAlphaTime = 0.0f;  // seconds of the fade-in; 0 shows it at full opacity at once
};

class TUIFlyWindow : public TUIClassicWindow {
public:
    void Load(const TiXmlElement* element) override;

    int32_t mX1 = 0;  // flies in from here
    int32_t mY1 = 0;
    int32_t mX2 = 0;  // and out to here
    int32_t mY2 = 0;
    int32_t mRestX = -1;  // where it rests; -1 is the middle of the screen
    int32_t mRestY = -1;
    float mTime = 0.0f;  // each flight lasts half of it
    float mStay = 0.0f;  // seconds at rest before flying out; -1 until closed
    std::string mFlyInSound = "flywindow";
    std::string mFlyOutSound = "flywindow";
};
