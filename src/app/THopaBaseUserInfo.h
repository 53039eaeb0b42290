// The profile of a hidden-object game: the player's profile plus named states that scenes set and
// test, the hint and tip switches, and a play-time counter per play mode. The scene engine finds it
// by a type test on the current profile; when the current profile is of another kind (as it always
// is in this game) every use of it is skipped.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "app/TUserInfo.h"
#include "app/TimeCounter.h"

class THopaBaseUserInfo : public TUserInfo {
public:
    static constexpr int32_t kPlayModeCount = 2;

    THopaBaseUserInfo() = default;

    // The current profile when it is of this kind, else null.
    static THopaBaseUserInfo* Current();

    void Reset() override;  // also forgets the states and puts the hint settings back

    bool HasState(const std::string& name, const std::string& value) const;
    void SetState(const std::string& name, const std::string& value);
    const std::map<std::string, std::string>& GetStates() const { return mStates; }

    int GetHintSparklePeriod() const { return mHintSparklePeriod; }  // seconds; 0 or less: no sparkles
    void SetHintSparklePeriod(int seconds) { mHintSparklePeriod = seconds; }
    bool AreXoHintsOn() const { return mXoHintsOn; }
    void SetXoHintsOn(bool on) { mXoHintsOn = on; }
    bool AreTipsOn() const { return mTipsOn; }
    void SetTipsOn(bool on) { mTipsOn = on; }

    // The counter of the play mode now chosen.
    TimeCounter_t& GetPlayTime() { return mPlayTimes[mPlayMode]; }
    int32_t GetPlayMode() const { return mPlayMode; }
    void SetPlayMode(int32_t mode) { mPlayMode = mode == 1 ? 1 : 0; }

private:
    static constexpr int kDefaultSparklePeriod = 0;

    std::map<std::string, std::string> mStates;  // name -> value; one value a name
    int mHintSparklePeriod = kDefaultSparklePeriod;
    bool mXoHintsOn = true;
    bool mTipsOn = true;
    std::array<TimeCounter_t, kPlayModeCount> mPlayTimes{};
    int32_t mPlayMode = 0;
};
