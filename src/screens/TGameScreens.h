// The screens the board opens, built here where their classes live: the main menu and the stage
// map as new screens behind fader 1, the in-game menu and the level-complete window as popups.
// The game shell installs one at start-up (SetBoardScreens) and removes it at shutdown.
#pragma once
#include "puzzle/TBoardScreens.h"

class TGameScreens : public TBoardScreens {
public:
    void ShowMainMenu() override;
    void ShowMap() override;
    void ShowGameMenu(TFlyWindowListener* listener) override;
    void ShowLevelComplete(LevelResult_t* result, TLevelInfoMosaic* level, StarStats_t* stats,
                           TFlyWindowListener* listener, bool nextDisabled, bool newReward) override;
};
