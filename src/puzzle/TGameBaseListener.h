// What the window hosting a board hears from it: the player asked for the next level.
#pragma once

class TGameBase;

class TGameBaseListener {
public:
    virtual ~TGameBaseListener() = default;
    // The host moves the player's current level on, saves the profile and lays the board out again.
    virtual void OnNextLevelRequested(TGameBase* board) {}
};
