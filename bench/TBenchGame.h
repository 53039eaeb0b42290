// The whole game started headless on the shipped assets, for the benchmarks that measure its
// screens: the software renderer, the game's own render hints, the virtual clock, and a copy of the
// assets with the benchmarks' own level pictures beside them. Input reaches it as a player's does,
// as SDL events pushed into the queue and taken by the game's own loop.
#pragma once
#include <string>

class TBenchGame {
public:
    // The pictures zoomed and panned: the smallest a level has, the largest the game ships, and the
    // largest a board takes.
    static constexpr int kGestureSizes[3][2] = {{16, 16}, {80, 60}, {256, 256}};
    // The board's picture of the screen benchmarks: larger than any level the game ships, as a
    // player's own could be, and on white as they all are.
    static constexpr int kBoardPictureSize = 150;
    static const char* const kBoardPicture;

    static TBenchGame* Instance();
    // Up to the main menu; windowWidth 0 keeps the game full screen on the dummy display
    // (1024 x 768), otherwise it plays in a window of that size. openGl: SDL's OpenGL renderer on
    // the X server DISPLAY names.
    bool Start(int windowWidth, int windowHeight, bool openGl);
    // The game leaves full screen for a window of that size, the drawing scale brought up to date.
    void UseWindow(int width, int height);
    void Stop();  // the game shut down and the folder removed
    // Steps of 1/60 s on the virtual clock, each a whole loop step (input, update, draw, present).
    void RunFrames(double seconds);
    void ShowMap();
    // The first level of the first stage, played with one of the benchmark's pictures in place of
    // its own, the first tips dismissed; false when the board does not show that picture.
    bool ShowBoard(const std::string& picture = kBoardPicture, int columns = kBoardPictureSize,
                   int rows = kBoardPictureSize);
    bool ShowGestureBoard(int size);  // size: an index of kGestureSizes
    // A tip showing is clicked away, as a player does; false when none was showing.
    bool DismissTip();
    // Clicks at a point of the virtual screen, a loop step for the press and one for the release.
    void Click(int x, int y);

    static std::string GesturePicture(int size);

private:
    bool MirrorAssets();
    void EnsurePlayer();

    std::string mRoot;
};

// A point of the virtual screen (1366 x 768) as the window's pixels that an SDL mouse event carries.
int ToWindowX(int x);
int ToWindowY(int y);
