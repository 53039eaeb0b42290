// The options dialog of the main menu and the in-game menu: full screen and the drawn cursor as
// check boxes, and the music and sound volumes as sliders that act at once and go into the
// profile. OK saves the profile; Cancel closes without saving and switches the display and the
// cursor back.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "ui/TFlyWindow.h"

class TBaseSlider;
class TMyButton;

class TOptionsWindow : public TFlyWindow {
public:
    static constexpr int32_t kWindowId = 24;
    static constexpr int32_t kFullscreenId = 2;
    static constexpr int32_t kMusicSliderId = 5;
    // The sliders of the sound groups 0, 1 and 2.
    static constexpr std::array<int32_t, 3> kSoundSliderIds = {6, 9, 10};
    // At or below this desktop height the game cannot leave full screen.
    static constexpr int32_t kMinWindowedHeight = 600;

    // The second argument is not read.
    TOptionsWindow(const std::string& layoutPath, int32_t unused, TFlyWindowListener* listener);
    ~TOptionsWindow() override;  // stops the music it started itself

    bool Update(float dt) override;  // the full-screen box follows the real display mode
    void OnButtonBeforeClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button,
                             bool* allow) override;
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;
    void OnSliderChanging(int32_t sliderId, float value, TBaseSlider* slider) override;

    bool HasStartedMusic() const { return mMusicStarted; }

    TMyButton* mFullscreen = nullptr;
    TMyButton* mWidescreen = nullptr;
    TMyButton* mCustomCursor = nullptr;
    TMyButton* mMenu = nullptr;
    TMyButton* mOk = nullptr;
    TMyButton* mDifficulty = nullptr;
    TBaseSlider* mMusicSlider = nullptr;
    std::array<TBaseSlider*, 3> mSoundSliders{};

private:
    void RestoreSwitches();

    bool mMusicStarted = false;
    bool mFullscreenAtOpen = false;  // what Cancel puts back
    bool mDrawnCursorAtOpen = false;
};
