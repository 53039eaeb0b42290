// The base of the tests that start the whole game and then look at its first screen. That screen
// is in at once; the frames it takes are stepped in case a screen change behind the fader (whose
// buttons wait for it) has begun meanwhile.
#pragma once
#include <filesystem>

#include "THeadlessTest.h"
#include "app/Constants.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "ui/TMyWindowManager.h"

// The current player has seen every tip of the board, so that none stands over it to take the
// clicks.
inline void MarkTipsSeen()
{
    for (const char* tip : {kTipMoveToPaint, kTipChangeColor, kTipScaleFit, kTipUseArrowsToScroll, kTipUseRightMouse,
                            kTipDoubleToFill, kTipChangeScale, kTipChangeBackColor, kTipFillAllToComplete})
        GetUserInfo()->AddProperty(kPropIHelpShown, tip);
}

class TGameStartTest : public THeadlessTest {
protected:
    static constexpr int kFirstScreenFrames = 600;  // ten seconds, far more than a fader takes

    // The real start-up, then frames until a screen is in and no fader runs.
    // Answers ApplicationStart's result.
    int StartGame(TAppShell* shell)
    {
        const int result = StartApplication(shell);
        if (result == 0) StepFirstFader();
        return result;
    }

    // The game started, past its splash (a press cuts it short), with a player, "Ann". Answers
    // whether the game started.
    bool StartWithAPlayer(TAppShell* shell)
    {
        if (StartGame(shell) != 0) return false;
        RunFrames(3, 100.0);
        PushEvent(MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, 10, 10));
        PushEvent(MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, 10, 10));
        RunFrames(12, 100.0);
        gSettings->AddUser("Ann");
        gSettings->LoadCurrentUser();
        return true;
    }

    // The window losing or gaining the focus through SDL's queue, then the frames given.
    void Focus(bool gained, int frames = 1)
    {
        ASSERT_TRUE(PushEvent(MakeWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST)));
        RunFrames(frames);
    }

#ifdef VORLIN_SOURCE_DIR
    // The game's own content in place of the fixture's assets folder (in the suites that know
    // where the sources are).
    void UseShippedAssets() const
    {
        const std::filesystem::path assets = std::filesystem::path(mRoot) / "assets";
        std::filesystem::remove_all(assets);
        std::filesystem::create_directory_symlink(std::filesystem::path(VORLIN_SOURCE_DIR) / "assets", assets);
    }
#endif

    // Frames until a screen is on the stack and no fader runs; answers the frames run.
    int StepFirstFader()
    {
        const TMyWindowManager* windows = TMyWindowManager::Instance();
        int frames = 0;
        while (frames < kFirstScreenFrames && (!windows->GetTopScreen() || windows->IsFadeRunning())) {
            if (RunFrames(1) == 0) break;
            ++frames;
        }
        return frames;
    }
};
