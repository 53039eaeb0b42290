// The scripts of vorlin-autoplay: one command a line, read whole before the game starts so that a
// mistake in the script is reported before anything runs.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

enum class AutoplayCommand {
    Wait,
    Fps,
    Move,
    Down,
    Up,
    Click,
    DoubleClick,
    Drag,
    Wheel,
    Text,
    Key,
    Focus,
    ClickOn,
    Shot,
    WindowShot,
    ExpectScreen,
    ExpectPopup,
    ExpectNoPopup,
    ExpectLog,
    ExpectFile,
    ExpectMemorySteady,
    ExpectChanged,
    ExpectUnchanged,
    ExpectLoopsPlaying,
    ExpectQuit,
    Dump,
    Quit,
};

struct AutoplayStep_t {
    AutoplayCommand mCommand = AutoplayCommand::Wait;
    int mLine = 0;             // 1-based, for messages
    std::string mSource;       // the line as written, without its comment
    std::vector<int> mPoints;  // x, y pairs in virtual-screen pixels
    double mSeconds = 0.0;
    int mCount = 0;   // wheel notches, signed; frames a second; kilobytes
    int mMinute = 1;  // of game time, from whose end the memory is compared
    Uint8 mButton = SDL_BUTTON_LEFT;
    bool mGained = false;  // focus
    SDL_Keycode mKey = SDLK_UNKNOWN;
    Uint16 mModifiers = KMOD_NONE;
    std::string mText;  // text to type, control name, file name, window id or name, log text
};

// Fills steps from the script's text, each repeat block written out as many times as it asks; on a
// mistake answers false with "LINE: what: the line".
bool ParseAutoplayScript(const std::string& text, std::vector<AutoplayStep_t>& steps, std::string& error);
