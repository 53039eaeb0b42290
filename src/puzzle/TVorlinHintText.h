// A panel with one hint, picked at random from a list of text keys, that fades in, stays three
// seconds and fades out; it reports itself finished then, so the list that holds it deletes it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/Color.h"
#include "gfx/DrawObject.h"
#include "gfx/IncValue.h"
#include "gfx/StaticImage.h"
#include "ui/TSimpleTextImage.h"

class TVorlinHintText : public DrawObject {
public:
    enum Phase : int32_t { kFadingIn = 0, kHolding = 1, kFadingOut = 2, kDone = 3 };

    // width and height are the caller's area; the panel's own art sets its size. The text stands in
    // the middle of the panel's bar on one line: in the smaller "default" font when its own is too
    // wide for the bar, and on even lines of that when even it is.
    TVorlinHintText(const std::vector<std::string>& keys, int x, int y, int width, int height,
                    const std::string& fontName, const Color_t& textColor);

    bool Update(float dt) override;  // true once faded out
    void Draw(float alpha) override;

    IncValue_t mFade;  // the panel's alpha
    IncValue_t mHold;
    StaticImage mBack;
    TSimpleTextImage mText;
    Color_t mTextColor{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t mPhase = kFadingIn;

private:
    void FitText(int x, int y, int barWidth);
};
