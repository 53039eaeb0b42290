// The data of a settings file (what follows its checksum) written field by field as the game lays
// it out, for the tests that forge one: version 1.0, the two reserved bytes clear, game state 3,
// then the fields below. Its defaults are those of a fresh start.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/TBaseBuffer.h"

struct SettingsData_t {
    bool mFullScreen = true;
    bool mWideScreen = false;
    bool mDrawnCursor = true;
    int mCurrent = 0;  // an index into the list, -1 for none
    int mNextId = 1;
    int mCount = 0;                                     // the list's length as written: the entries need not match it
    std::vector<std::pair<int, std::string>> mPlayers;  // id and name
    std::vector<float> mVolumes;  // music, voice, sound; none in a file written before the settings kept them
};

inline void WriteSettingsData(TBaseBuffer& stream, const SettingsData_t& data)
{
    stream.WriteFloat(1.0f);
    stream.WriteBool(false);
    stream.WriteBool(false);
    stream.WriteInt32(3);
    stream.WriteBool(data.mFullScreen);
    stream.WriteBool(data.mWideScreen);
    stream.WriteBool(data.mDrawnCursor);
    stream.WriteInt16(data.mCurrent);
    stream.WriteInt16(data.mNextId);
    stream.WriteInt16(data.mCount);
    for (const auto& [id, name] : data.mPlayers) {
        stream.WriteInt16(id);
        stream.WriteString(name);
    }
    for (float volume : data.mVolumes) stream.WriteFloat(volume);
}
