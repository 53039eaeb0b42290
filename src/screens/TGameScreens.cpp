/*
 * Builds each screen or popup with new and hands it straight to the window manager, keeping no
 * pointer to it.
 */
#include "screens/TGameScreens.h"

#include "screens/TGameMenuWindow.h"
#include "screens/TLevelCompleteWindow.h"
#include "screens/TMainMenu.h"
#include "screens/TMapWindow.h"
#include "ui/TMyWindowManager.h"

void TGameScreens::ShowMainMenu()
{
    TMyWindowManager::Instance()->SetScreen(new TMainMenu(), true, 1);
}

void TGameScreens::ShowMap()
{
    TMyWindowManager::Instance()->SetScreen(new TMapWindow(), true, 1);
}

void TGameScreens::ShowGameMenu(TFlyWindowListener* listener)
{
    TMyWindowManager::Instance()->AddPopup(new TGameMenuWindow("ui/gamemenu.xml", listener), 0.0f);
}

void TGameScreens::ShowLevelComplete(LevelResult_t* result, TLevelInfoMosaic* level, StarStats_t* stats,
                                     TFlyWindowListener* listener, bool nextDisabled, bool newReward)
{
    auto* window = new TLevelCompleteWindow(result, level, stats, listener);
    // The next-level button is looked up in the window's constructor, so it can be disabled here,
    // before the popup is added and could take a click.
    window->SetNextLevelDisabled(nextDisabled);
    window->mNewReward = newReward;
    TMyWindowManager::Instance()->AddPopup(window, 0.0f);
}
