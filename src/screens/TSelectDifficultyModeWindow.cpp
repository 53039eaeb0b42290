/*
 * Lets the player pick a difficulty and keeps the pick in mSelected until OK. The constructor
 * gives the sliders their ranges, fills the custom controls from a preset and lets ShowMode decide
 * which controls are seen. Clicks and slider moves change only the window; Apply, reached from OK
 * alone, writes the profile, tells a listener and saves. The check buttons and sliders are
 * themselves the state of the custom mode, and ReadCustomSettings reads them back.
 */
#include "screens/TSelectDifficultyModeWindow.h"

#include <cmath>

#include "app/StringHelpers.h"
#include "app/TLog.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "puzzle/DifficultyRanges.h"
#include "puzzle/TBoardMahjong.h"
#include "ui/TBaseSlider.h"
#include "ui/TMyButton.h"
#include "ui/TSimpleTextImage.h"

namespace {
constexpr char kLayout[] = "ui/selectdifficultymode.xml";
constexpr int32_t kNotChosen = TUserInfo::kDifficultyNotChosen;
constexpr const char* kBoxNames[] = {"casualcb", "normalcb", "expertcb", "customcb"};
constexpr const char* kPresetKeys[] = {"dif_casual", "dif_normal", "dif_expert"};
constexpr char kOffKey[] = "off_txt";

// Gives null for a child of another type than T as well as for a missing one, so a control the
// layout lacks is tolerated as long as its users test for null.
template <typename T> T* FindAs(const TMyWindowContainer* window, const std::string& name)
{
    return dynamic_cast<T*>(window->FindChild(name));
}

// Hiding also drops the hover mark, so a control that is shown again later does not come back
// looking hovered.
void SetVisible(TMyWindow* window, bool visible)
{
    if (!window) return;
    window->mVisible = visible;
    if (!visible) window->mIsHovered = false;
}

// A missing button counts as off.
bool IsChecked(const TMyButton* button)
{
    return button && button->mChecked;
}
}  // namespace

TSelectDifficultyModeWindow::TSelectDifficultyModeWindow(TFlyWindowListener* listener)
    : TFlyWindow(listener, true, kLayout)
{
    mId = kWindowId;
    mName = "selectdifficultymode";
    TUserInfo* profile = GetUserInfo();
    mSelected = profile->mDifficultyMode;
    mWorking = profile->GetPreset();

    for (size_t i = 0; i < mBoxes.size(); ++i) mBoxes[i] = FindAs<TMyButton>(this, kBoxNames[i]);
    for (int k = 1;; ++k) {
        auto* line = FindAs<TSimpleTextImage>(this, FormatString("usual%d", k));
        if (!line) break;
        mLines.push_back(line);
    }
    mSettings[kRecharge] = {FindAs<TMyButton>(this, "colorfillrechargebtn"),
                            FindAs<TBaseSlider>(this, "colorfillrechargesld"),
                            FindAs<TSimpleTextImage>(this, "colorfillrechargelbl")};
    mSettings[kErrors] = {FindAs<TMyButton>(this, "errorsbtn"), FindAs<TBaseSlider>(this, "errorssld"),
                          FindAs<TSimpleTextImage>(this, "errorlblvle")};
    mSettings[kTimer] = {FindAs<TMyButton>(this, "usetimerbtn"), FindAs<TBaseSlider>(this, "usetimersld"),
                         FindAs<TSimpleTextImage>(this, "usetimerlblvle")};

    const DifficultyRanges_t* ranges = DifficultyRanges_t::Instance();
    const int32_t bounds[3][2] = {{ranges->mFillColorRechargeMin, ranges->mFillColorRechargeMax},
                                  {ranges->mErrorsMin, ranges->mErrorsMax},
                                  {ranges->mSecsPerOneCellMin, ranges->mSecsPerOneCellMax}};
    // The ranges must be in place before ShowSetting, which turns a value into a position by them;
    // with mMin and mMax still equal it would put the slider at 0.
    for (size_t i = 0; i < mSettings.size(); ++i) {
        if (!mSettings[i].mSlider) continue;
        mSettings[i].mSlider->mMin = static_cast<float>(bounds[i][0]);
        mSettings[i].mSlider->mMax = static_cast<float>(bounds[i][1]);
    }

    // A profile without a choice opens on casual, and the custom controls then start from the
    // ranges' custom preset rather than the player's. That preset is entry 3, so the list needs at
    // least four.
    const TBasePaintByNumberSettings* shown = &mWorking;
    if (mSelected == kNotChosen) {
        mSelected = 0;
        if (ranges->mPresets.size() > static_cast<size_t>(kCustom))
            shown = &ranges->mPresets[kCustom];
        else
            TLog::Instance()->Write("settings.xml holds no custom preset: the custom controls show the player's");
    }
    ShowSetting(mSettings[kRecharge], shown->mFillColorRecharge != 0, static_cast<float>(shown->mFillColorRecharge));
    ShowSetting(mSettings[kErrors], shown->mMaxErrorsCount != 0, static_cast<float>(shown->mMaxErrorsCount));
    ShowSetting(mSettings[kTimer], shown->mUseTimer != 0, shown->mSecsPerOneCell);
    // Has to come last: ShowSetting shows a slider whenever its setting is on, and ShowMode hides
    // it again outside the custom mode.
    ShowMode(mSelected);
}

// SetValue takes a position from 0 to 1, so the value is mapped back through the range: 35 in a
// range of 10 to 60 gives (35 - 10) / 50 = 0.5. A stored 0 in that range gives -0.2, which
// SetValue clamps to the low end.
void TSelectDifficultyModeWindow::ShowSetting(const DifficultySetting_t& setting, bool on, float value)
{
    if (setting.mButton) setting.mButton->mChecked = on;
    if (TBaseSlider* slider = setting.mSlider) {
        SetVisible(slider, on);
        const float range = slider->mMax - slider->mMin;
        slider->SetValue(range != 0.0f ? (value - slider->mMin) / range : 0.0f);
    }
    SetValueText(setting.mLabel, on ? static_cast<int32_t>(value) : 0);
}

// Zero stands for "off" and shows the translated text. A number is literal text, so the label's
// key is dropped before it goes in.
void TSelectDifficultyModeWindow::SetValueText(TSimpleTextImage* label, int32_t value)
{
    if (!label) return;
    if (value != 0) {
        label->mTextKey.clear();
        label->SetText(FormatString("%d", value));
    } else {
        label->SetTextKey(kOffKey);
    }
}

// A range of one value needs its own answer, because GetValue then returns the bare position.
// Otherwise rounding could lose a step: 6 in a range of 3 to 10 is kept as 3/7 and may read back
// as 5.9999995, which floor alone would make 5.
int32_t TSelectDifficultyModeWindow::SliderValue(const TBaseSlider* slider)
{
    if (!slider) return 0;
    if (slider->mMin == slider->mMax) return static_cast<int32_t>(slider->mMin);
    // A hair over, so that a position set from a whole value reads back as that value.
    return static_cast<int32_t>(std::floor(slider->GetValue() + 1e-3f));
}

// Serves both the opening and each later click on a mode. It changes visibility and texts only, so
// custom values survive a visit to another mode.
void TSelectDifficultyModeWindow::ShowMode(int32_t index)
{
    const bool custom = index == kCustom;
    for (size_t i = 0; i < mBoxes.size(); ++i)
        if (mBoxes[i]) mBoxes[i]->mChecked = static_cast<int32_t>(i) == index;
    for (const DifficultySetting_t& setting : mSettings) {
        SetVisible(setting.mButton, custom);
        SetVisible(setting.mLabel, custom);
        // A slider needs both the custom mode and its own button on; the button and label need
        // only the mode.
        SetVisible(setting.mSlider, custom && IsChecked(setting.mButton));
    }
    for (TSimpleTextImage* line : mLines) SetVisible(line, !custom);
    if (custom || index < 0 || index >= kCustom) return;
    // The text keys count from 1: for normal (index 1) the first line gets "dif_normal1", the
    // second "dif_normal2".
    for (size_t k = 0; k < mLines.size(); ++k)
        mLines[k]->SetTextKey(FormatString("%s%d", kPresetKeys[index], static_cast<int>(k + 1)));
}

void TSelectDifficultyModeWindow::OnButtonClick(int32_t /*parentId*/, TMyWindowContainer* /*parent*/, int32_t buttonId,
                                                TMyButton* /*button*/)
{
    mResult = buttonId;
    switch (buttonId) {
    case 1:
    case 2:
    case 3:
    case 4:
        // Button ids 1 to 4 are modes 0 to 3, the order of kBoxNames and of the presets.
        mSelected = buttonId - 1;
        ShowMode(mSelected);
        break;
    case kTimerButtonId:
    case kRechargeButtonId:
    case kErrorsButtonId: {
        const SettingIndex index = buttonId == kTimerButtonId      ? kTimer
                                   : buttonId == kRechargeButtonId ? kRecharge
                                                                   : kErrors;
        // Turning a setting off hides its slider but leaves its position, so turning it on again
        // brings the earlier value back.
        const DifficultySetting_t& setting = mSettings[index];
        const bool on = IsChecked(setting.mButton);
        SetVisible(setting.mSlider, on);
        SetValueText(setting.mLabel, on ? SliderValue(setting.mSlider) : 0);
        break;
    }
    case kCancelId:
        Close(kCancelId);
        break;
    case kOkId:
        // Apply still reads this window's controls, so Close must leave the window and its
        // children alive.
        Close(kOkId);
        Apply();
        break;
    default:
        break;
    }
}

// The value passed in is ignored in favour of SliderValue, so the label shows the same whole
// number that ReadCustomSettings would store.
void TSelectDifficultyModeWindow::OnSliderChanging(int32_t /*sliderId*/, float /*value*/, TBaseSlider* slider)
{
    for (const DifficultySetting_t& setting : mSettings)
        if (setting.mSlider == slider) SetValueText(setting.mLabel, SliderValue(slider));
}

void TSelectDifficultyModeWindow::ReadCustomSettings(TBasePaintByNumberSettings& preset) const
{
    const DifficultySetting_t& recharge = mSettings[kRecharge];
    const DifficultySetting_t& errors = mSettings[kErrors];
    const DifficultySetting_t& timer = mSettings[kTimer];
    preset.mFillColorRecharge = IsChecked(recharge.mButton) ? SliderValue(recharge.mSlider) : 0;
    preset.mMaxErrorsCount = IsChecked(errors.mButton) ? SliderValue(errors.mSlider) : 0;
    // The timer's button switches the clock; its slider gives the seconds per cell, kept as they
    // were while the clock is off.
    preset.mUseTimer = IsChecked(timer.mButton) ? 1 : 0;
    // Without a slider the seconds keep their value too; SliderValue would give 0 for it.
    if (preset.mUseTimer && timer.mSlider) preset.mSecsPerOneCell = static_cast<float>(SliderValue(timer.mSlider));
}

TBaseUserInfoListener* TSelectDifficultyModeWindow::GetBoardListener()
{
    if (sBoardListener) return sBoardListener;
    return TBoardMahjong::Existing();
}

// The preset is written before the listener hears of it, so OnPresetChanged finds the new values.
// The custom mode tells the board listener, the fixed modes the profile's own listener.
void TSelectDifficultyModeWindow::Apply()
{
    TUserInfo* profile = GetUserInfo();
    const DifficultyRanges_t* ranges = DifficultyRanges_t::Instance();
    if (mSelected == kCustom) {
        ReadCustomSettings(profile->GetPreset());
        // Null when no listener was set and no board exists; the preset then waits in the profile.
        if (TBaseUserInfoListener* board = GetBoardListener()) board->OnPresetChanged();
    } else if (static_cast<size_t>(mSelected) < ranges->mPresets.size()) {
        profile->GetPreset() = ranges->mPresets[mSelected];
        if (TBaseUserInfoListener* listener = profile->GetListener()) listener->OnPresetChanged();
    } else {
        TLog::Instance()->Write("settings.xml holds no preset %d: the player's preset stays", mSelected);
    }
    // The mode is recorded in all three cases, and it must be set before the save to be part of
    // it.
    profile->mDifficultyMode = mSelected;
    if (gSettings) gSettings->SaveCurrentUser();
}
