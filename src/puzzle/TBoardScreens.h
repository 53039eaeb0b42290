// The screens the board opens. They live in the screens library, above this one, so the board
// reaches them through this interface; the game shell installs the implementation at start-up.
#pragma once

#include <cstdint>
#include <string>

class TFlyWindowListener;
class TLevelInfoMosaic;
struct StarStats_t;

// The in-game menu's window, and its buttons: the menu closes with the id of the one pressed.
namespace GameMenuIds {
inline constexpr int32_t kWindowId = 10;
enum ButtonId : int32_t {
    kOptions = 1,
    kHelp = 2,
    kQuit = 3,
    kContinue = 4,
    kReplay = 5,
    kChangeDifficulty = 8,
    kSelectLevel = 9,
};
}  // namespace GameMenuIds

// The level-complete window, and its buttons: it closes with the id of the one pressed.
namespace LevelCompleteIds {
inline constexpr int32_t kWindowId = 314;
enum ButtonId : int32_t { kButtonRepeat = 1, kButtonMainMenu = 2, kButtonNextLevel = 3 };
}  // namespace LevelCompleteIds

// The stage map's window, which a map location of the scenes closes when it travels.
namespace MapWindowIds {
inline constexpr int32_t kWindowId = 6;
}  // namespace MapWindowIds

// What the level-complete window shows of a finished level.
struct LevelResult_t {
    uint8_t mCompleted = 0;
    int32_t mScore = 0;
    int32_t mTimeSeconds = 0;
    int32_t mReserved = 0;
    int32_t mGameType = 0;  // the level's "laytype"
    int32_t mStars = 0;
    uint8_t mNewBestScore = 0;
    std::string mLevelTitle;  // the level's file title
    int32_t mPreviewType = 0;
};

class TBoardScreens {
public:
    virtual ~TBoardScreens() = default;
    // A new main menu, or a new stage map, as the screen, with fader 1.
    virtual void ShowMainMenu() = 0;
    virtual void ShowMap() = 0;
    // The in-game menu ("ui/gamemenu.xml") as a popup reporting to listener.
    virtual void ShowGameMenu(TFlyWindowListener* listener) = 0;
    // The level-complete popup reporting to listener.
    virtual void ShowLevelComplete(LevelResult_t* result, TLevelInfoMosaic* level, StarStats_t* stats,
                                   TFlyWindowListener* listener, bool nextDisabled, bool newReward) = 0;
};

// Null until the shell installs one; the board logs and stays where it is without it.
TBoardScreens* GetBoardScreens();
void SetBoardScreens(TBoardScreens* screens);
