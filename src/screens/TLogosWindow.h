// The splash screen: "branding/splash1", "branding/splash2", ... (JPG or PNG, numbered without
// gaps) one after another, each centred, fading in over a second, holding while it grows slowly to
// 110 %, fading out and leaving a short gap. A click cuts the shown picture short. After the last
// picture a new main menu replaces it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/AlphaStaticImage.h"
#include "gfx/IncValue.h"
#include "gfx/TexturePtr.h"
#include "ui/TClassicWindow.h"

struct SplashPicture_t {
    std::string mTexture;    // the file name, with its extension
    float mDuration = 2.0f;  // seconds of the hold
};

class TLogosWindow : public TClassicWindow {
public:
    enum State : int32_t { kFadingIn = 0, kHolding = 1, kFadingOut = 2, kGap = 3, kBeforeFirst = 4 };
    static constexpr int32_t kIndexNone = -1;      // before the first picture
    static constexpr int32_t kIndexFinished = -2;  // the main menu has been asked for

    TLogosWindow();
    ~TLogosWindow() override;

    bool Update(float dt) override;  // never finished: the main menu replaces it
    void DrawSelf() override;
    void OnMouseDown(MouseEvent_t* event) override;

    void FindPictures();  // stops at the first number with neither a JPG nor a PNG
    // The next picture, or the main menu after the last. True when the main menu was installed:
    // without a fader the window manager deletes this window at once, so nothing of it may be
    // touched afterwards.
    bool Next();

    int32_t GetState() const { return mState; }
    int32_t GetIndex() const { return mIndex; }
    const std::vector<SplashPicture_t>& GetPictures() const { return mPictures; }
    AlphaStaticImage& GetPicture() { return mPicture; }
    float GetScale() const { return mScale.GetValue(); }

private:
    int32_t mState = kBeforeFirst;
    int32_t mIndex = kIndexNone;
    std::vector<SplashPicture_t> mPictures;
    AlphaStaticImage mPicture;
    float mTimer = 0.0f;       // seconds in the current phase
    bool mDrawn = false;       // nothing starts before the first frame is on the screen
    IncValue_t mScale;         // the picture's uniform scale
    TexturePtr mFirstPicture;  // loaded with the window, until the picture takes it
};
