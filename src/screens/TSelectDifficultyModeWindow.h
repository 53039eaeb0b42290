// The difficulty choice of the in-game menu: casual, normal, expert, each described by a few text
// lines, or custom, set with three toggled sliders (fill recharge, mistakes allowed, seconds per
// cell). OK writes the choice into the player's preset and saves the profile; cancel changes nothing.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "app/TBasePaintByNumberSettings.h"
#include "ui/TFlyWindow.h"

class TBaseSlider;
class TBaseUserInfoListener;
class TMyButton;
class TSimpleTextImage;

// One setting of the custom mode: its check button turns it on, the slider sets its value and the
// label shows the value or "off".
struct DifficultySetting_t {
    TMyButton* mButton = nullptr;
    TBaseSlider* mSlider = nullptr;
    TSimpleTextImage* mLabel = nullptr;
};

class TSelectDifficultyModeWindow : public TFlyWindow {
public:
    static constexpr int32_t kWindowId = 11;
    static constexpr int32_t kCustom = 3;
    static constexpr int32_t kOkId = -1;
    static constexpr int32_t kCancelId = -2;
    static constexpr int32_t kTimerButtonId = 101;
    static constexpr int32_t kRechargeButtonId = 102;
    static constexpr int32_t kErrorsButtonId = 103;
    enum SettingIndex : size_t { kRecharge = 0, kErrors = 1, kTimer = 2 };

    explicit TSelectDifficultyModeWindow(TFlyWindowListener* listener);

    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;
    void OnSliderChanging(int32_t sliderId, float value, TBaseSlider* slider) override;

    void ShowMode(int32_t index);
    // Writes the three custom settings into the preset; a setting turned off stores 0.
    void ReadCustomSettings(TBasePaintByNumberSettings& preset) const;

    int32_t GetSelected() const { return mSelected; }

    // A custom preset is told to the board at once. Tests put a recorder in the board's place;
    // without one the board hears, when there is one.
    static void SetBoardListener(TBaseUserInfoListener* listener) { sBoardListener = listener; }
    static TBaseUserInfoListener* GetBoardListener();

private:
    void ShowSetting(const DifficultySetting_t& setting, bool on, float value);
    static void SetValueText(TSimpleTextImage* label, int32_t value);
    // The slider's whole value in its range; a range that is one value gives that value.
    static int32_t SliderValue(const TBaseSlider* slider);
    void Apply();

    int32_t mSelected = 0;  // 0 casual, 1 normal, 2 expert, 3 custom
    std::array<TMyButton*, 4> mBoxes{};
    std::vector<TSimpleTextImage*> mLines;  // "usual1", "usual2", ... up to the first missing one
    std::array<DifficultySetting_t, 3> mSettings{};
    TBasePaintByNumberSettings mWorking;  // the player's preset as the window opened

    static inline TBaseUserInfoListener* sBoardListener = nullptr;
};
