// vorlin-autoplay: plays the real game from a script, for end-to-end tests and regression runs.
//
// It starts the game as the program does (the same start-up and load list, the assets folder
// beside this tool, the frame loop and the ordered shutdown) but on the virtual clock, so a run is
// exact and takes no longer than the machine needs. Input is pushed into SDL's queue as real SDL
// events, so it goes through the game's own event translation.
//
//   vorlin-autoplay SCRIPT
//
// Headless, give it SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null and an
// XDG_DATA_HOME of its own (the user folder and log.txt go there); ctest does (tests/e2e).
//
// The script begins once the first screen is in and no screen fader runs, as a player would begin;
// its times count from there. It holds one command a line; '#' at the start of a line or after a
// blank starts a comment.
// Coordinates are virtual-screen pixels (1366 x 768); every input command is followed by one frame.
//   wait S                        run frames until S seconds of game time have passed
//   fps N                         frames a second of game time from here on (60 unless set; 10 to 240):
//                                 a long run at a low rate spends less time drawing
//   repeat N ... end              play the lines up to the matching end N times (blocks can nest)
//   move X Y                      move the pointer
//   down X Y [left|right]         press a button there (left when not given)
//   up X Y [left|right]           release it there
//   click X Y [left|right]        press and release
//   dclick X Y                    a double click of the left button
//   drag X1 Y1 X2 Y2 [left|right] press, move in steps, release
//   wheel N                       N notches of the wheel, away from the player when positive
//   text STRING                   type the rest of the line, one character at a time
//   key NAME                      press and release an SDL key ("Return", "F4", "Alt+F4", "Ctrl+s")
//   focus lost | focus gained     the window loses or gains the input focus
//   click-on NAME                 click the centre of the visible control of that name in the topmost
//                                 window that has one
//   shot FILE                     write the frame the window shows, scaled to virtual-screen size, as
//                                 a PNG (a relative FILE is under the folder the tool was started in)
//   window-shot FILE              the same frame at the window's output size (the display's size in
//                                 full screen): its edges as the player sees them
//   expect screen ID              the top screen has that id (or that name)
//   expect popup ID               an open popup has that id or name; expect no-popup ID: none has
//   expect quit                   the game has quit (its frame loop ended and it shut down)
//   expect log TEXT               some line of log.txt contains TEXT
//   expect file NAME              the user folder holds that file
//   expect memory-steady KB [M]   the peak resident size has grown by at most KB kilobytes since the
//                                 end of minute M of game time (1 unless given; not measured under
//                                 the sanitizers); the peak at each minute is printed
//   expect changed FILE X Y W H   the frame shown now differs from the shot FILE somewhere inside the
//                                 rectangle; expect unchanged FILE X Y W H: nowhere inside it
//   expect loops-playing N        exactly N endlessly looping sounds and music tracks play now
//   dump                          print the window tree (id, name, position, size, visible)
//   quit                          quit as the window's close button does; the end of the script also quits
// Once the game has quit only expect quit, expect log, expect file and expect memory-steady can follow.
//
// Exit status: 0 after the ordered shutdown; 1 when an expectation fails (what was found instead is
// printed) or the game cannot start; 2 on a script error (the line number and its text are printed).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "AutoplayScript.h"
#include "TAutoplay.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: vorlin-autoplay SCRIPT\n");
        return TAutoplay::kScriptError;
    }
    // Read everything relative now: start-up makes the program's folder the working folder.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        fprintf(stderr, "vorlin-autoplay: cannot read the script %s\n", argv[1]);
        return TAutoplay::kScriptError;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<AutoplayStep_t> steps;
    std::string error;
    if (!ParseAutoplayScript(text.str(), steps, error)) {
        fprintf(stderr, "%s:%s\n", argv[1], error.c_str());
        return TAutoplay::kScriptError;
    }
    char cwd[4096];
    std::string base = getcwd(cwd, sizeof(cwd)) ? cwd : ".";
    TAutoplay autoplay(argv[1], base);
    return autoplay.Run(steps);
}
