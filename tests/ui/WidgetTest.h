// The base of the widget tests: a 1366 x 768 software renderer, a clean window manager, font
// registry, text table, global layout holder, profile and tip window, a tiny test font registered
// as "default" and "test", and input sent through the real window manager.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "GfxTest.h"
#include "ui/MouseEvent.h"

class TMyWindowManager;

using Journal = std::vector<std::string>;
std::string JoinJournal(const Journal& journal);

class WidgetTest : public GfxTest {
protected:
    void SetUp() override;
    void TearDown() override;
    int WindowWidth() const override { return 1366; }
    int WindowHeight() const override { return 768; }

    // Input through the window manager, in virtual-screen coordinates.
    void Send(int32_t type, int32_t value, int32_t x, int32_t y);
    void Move(int32_t x, int32_t y);
    void Press(int32_t x, int32_t y);
    void Release(int32_t x, int32_t y);
    void Click(int32_t x, int32_t y);  // move there, press, release
    void Key(int32_t key);
    void Type(const std::string& text);  // one text event per character
    // Steps the window manager by dt until the seconds are spent.
    void Run(float seconds, float dt = 0.05f);

    // Loads a layout document given as text into the global holder (tips, windows by info name).
    void LoadInterface(const std::string& xml);
    // Texts for the text table: <string id value/> pairs.
    void LoadTexts(const std::vector<std::pair<std::string, std::string>>& texts);
    // The shipped assets a test reads as they stand: fonts, layouts, textures.
    void UseShippedAssets(const std::vector<std::string>& paths);
    // Saves the frame to the test folder and, when VORLIN_SHOT_DIR is set, to that folder too.
    void SaveShot(const std::string& name);
    uint32_t At(int x, int y) const { return ReadPixel(x, y) & 0xFFFFFF; }

    TMyWindowManager* mWindows = nullptr;
};
