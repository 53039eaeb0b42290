// What plays sounds on a scene's behalf: one sound by id and the scene's list of looping sounds.
#pragma once
#include <string>

class TGameSoundPlayer {
public:
    virtual ~TGameSoundPlayer() = default;
    virtual void PlaySound(const std::string& id) {}
    virtual void PlayRunSounds() {}
};
