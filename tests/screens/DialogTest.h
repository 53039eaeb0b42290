// The base of the dialog tests (options, pause, players, difficulty): the widget test's screen and
// window manager with the shipped fonts, texts, layouts and art, a fresh settings object and
// profile, and input through the real window manager aimed at the dialogs' own controls.
#pragma once
#include <cmath>
#include <string>

#include "WidgetTest.h"
#include "app/TLevelCountProvider.h"
#include "app/TSettings.h"
#include "app/TTermins.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "gfx/font/TFontRegistry.h"
#include "puzzle/DifficultyRanges.h"
#include "ui/TBaseSlider.h"
#include "ui/TMyWindow.h"
#include "ui/TMyWindowManager.h"

class DialogTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        DestroySettings();
        SetLevelCountProvider(nullptr);
        CreateSettings("mysettings");
        DifficultyRanges_t::Destroy();
        UseShippedAssets({"fonts", "fonts.xml", "termins.xml", "settings.xml", "textures/gui", "ui/options.xml",
                          "ui/pause.xml", "ui/selectuser.xml", "ui/username.xml", "ui/selectdifficultymode.xml",
                          "ui/mbok.xml", "ui/mbokcancel.xml"});
        TFontRegistry::Destroy();
        TFontRegistry::Instance()->Load(LoadXmlFile("fonts.xml"));
        FreeXmlFile();
        ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    }
    void TearDown() override
    {
        mWindows->RemoveAllPopups();
        DestroySettings();
        DifficultyRanges_t::Destroy();
        SetLevelCountProvider(nullptr);
        WidgetTest::TearDown();
    }

    // Added as a popup and given the time to fly in.
    template <typename W> W* Open(W* window)
    {
        mWindows->AddPopup(window, 0.0f);
        Run(1.0f);
        return window;
    }
    void ClickOn(const TMyWindow* window)
    {
        ASSERT_NE(window, nullptr);
        int32_t x = 0, y = 0;
        window->GetAbsolutePosition(x, y);
        Click(x + window->GetWidth() / 2, y + window->GetHeight() / 2);
    }
    // Takes the thumb and lets it go at the position (0..1) of the track.
    void SlideTo(const TBaseSlider* slider, float position)
    {
        ASSERT_NE(slider, nullptr);
        ASSERT_TRUE(slider->mVisible);
        int32_t x = 0, y = 0;
        slider->GetAbsolutePosition(x, y);
        const int32_t from = x + slider->mMargin + slider->GetThumbOffset();
        const int32_t to = x + slider->mMargin + static_cast<int32_t>(std::lround(position * slider->GetTrackLength()));
        const int32_t middle = y + slider->GetHeight() / 2;
        Move(from, middle);
        Press(from, middle);
        Move(to, middle);
        Release(to, middle);
    }
    // The screen as the player sees it, kept for a look (VORLIN_SHOT_DIR).
    void Shot(const std::string& name)
    {
        ClearScreen(0x6A8CA0);
        mWindows->Draw();
        SaveShot(name);
    }
    int CountPopups(int32_t id) const
    {
        int count = 0;
        for (const TMyWindow* window : mWindows->GetPopups()) count += window->mId == id;
        return count;
    }
    TMyWindow* TopPopup() const { return mWindows->GetPopups().empty() ? nullptr : mWindows->GetPopups().back(); }
    // The data of a player's profile file, after its checksum.
    std::string ProfileData(int32_t id) const
    {
        const std::string file = ReadUserFile("user" + std::to_string(id));
        return file.size() < 4 ? std::string() : file.substr(4);
    }
};

// Four bytes of a little-endian int32 at the offset.
inline int32_t Int32At(const std::string& data, size_t offset)
{
    if (offset + 4 > data.size()) return INT32_MIN;
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data[offset + i]);
    return static_cast<int32_t>(value);
}
