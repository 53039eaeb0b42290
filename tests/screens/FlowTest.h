// The whole game started in-process on small layouts of the test's own, with clicks sent through
// SDL's queue as the system sends them, for the tests of the screen flow.
#pragma once
#include <SDL.h>

#include <cmath>
#include <string>

#include "TGameStartTest.h"
#include "app/AppGlobals.h"
#include "screens/TGameShell.h"
#include "ui/TMyWindow.h"
#include "ui/TMyWindowManager.h"

class FlowTest : public TGameStartTest {
protected:
    // Buttons get their sizes in the layouts: the tests ship no pictures.
    static constexpr const char* kMainMenuLayout = R"(<layout>
    <object name="window" type="window" x="683" y="384" w="1366" h="768"/>
    <object name="namelbl" type="imagetext" rect="433.218.500.40"/>
    <object name="notyoulbl" type="imagetext" rect="533.258.300.28" text="notyoulbl"/>
    <object name="main_play" type="button" id="1" x="543" y="296" w="280" h="60"/>
    <object name="main_options" type="button" id="2" x="543" y="368" w="280" h="60"/>
    <object name="main_help" type="button" id="3" x="543" y="440" w="280" h="60"/>
    <object name="main_profiles" type="button" id="4" x="543" y="512" w="280" h="60"/>
    <object name="main_moregames" type="button" id="5" x="543" y="584" w="280" h="60"/>
    <object name="main_exit" type="button" id="6" x="543" y="656" w="280" h="60"/>
</layout>)";
    // Dialogs without flight time rest and leave at once.
    static constexpr const char* kQuestionLayout = R"(<layout>
    <object name="window" type="flywindow" x="683" y="384" w="540" h="300" stay="-1"/>
    <object name="ok" type="button" id="1" x="68" y="206" w="190" h="56"/>
    <object name="cancel" type="button" id="2" x="282" y="206" w="190" h="56"/>
</layout>)";
    static constexpr const char* kQuitGameLayout = R"(<layout>
    <object name="window" type="flywindow" x="683" y="384" w="460" h="320" stay="-1"/>
    <object name="quitgame_yes" type="button" id="1" x="32" y="218" w="190" h="56"/>
    <object name="quitgame_no" type="button" id="2" x="238" y="218" w="190" h="56"/>
</layout>)";
    static constexpr const char* kUserNameLayout = R"(<layout>
    <object name="window" type="flywindow" x="683" y="384" w="540" h="300" stay="-1"/>
    <object name="edit" type="edit" rect="110.100.320.48"/>
    <object name="ok" type="button" id="1" x="68" y="206" w="190" h="56"/>
    <object name="cancel" type="button" id="2" x="282" y="206" w="190" h="56"/>
</layout>)";

    void WriteFlowLayouts()
    {
        WriteAssetFile("ui/mainmenu.xml", kMainMenuLayout);
        WriteAssetFile("ui/mbokcancel.xml", kQuestionLayout);
        WriteAssetFile("ui/quitgame.xml", kQuitGameLayout);
        WriteAssetFile("ui/username.xml", kUserNameLayout);
    }

    // Starts the game and steps past the first screen's fader.
    void StartGame() { ASSERT_EQ(TGameStartTest::StartGame(&mShell), 0); }

    int RunSeconds(double seconds) { return RunFrames(static_cast<int>(std::lround(seconds * 60.0))); }

    // A press and a release at a virtual-screen point, then a frame after each.
    void Click(int x, int y)
    {
        ClickWindowPoint(static_cast<int>(std::lround(x * gScaleX)), static_cast<int>(std::lround(y * gScaleY)));
    }

    // The centre of a child of the window, clicked.
    void ClickChild(const TMyWindow* window, const std::string& name)
    {
        ASSERT_NE(window, nullptr) << "no window to click " << name << " on";
        const TMyWindow* child = window->FindChild(name);
        ASSERT_NE(child, nullptr) << "no control " << name;
        int x = 0, y = 0;
        child->GetAbsolutePosition(x, y);
        Click(x + child->mWidth / 2, y + child->mHeight / 2);
    }

    static TMyWindowManager* Windows() { return TMyWindowManager::Instance(); }
    static TMyWindow* Popup(int id)
    {
        for (TMyWindow* popup : Windows()->GetPopups())
            if (popup->mId == id) return popup;
        return nullptr;
    }

    TGameShell mShell;
};
