/*
 * Keeps the profile's base fields in memory and frames them in a checksummed file: a version
 * float, the fields of Write, then those of WriteExtra. LoadFrom reads the same sequence back, so
 * each reader must consume exactly what its writer wrote. The guards BoundCount and ReadUnitFloat
 * repair what they read, but only the first marks the data as damaged. mLoadingName and
 * mReadDamaged carry the state of one load attempt between LoadFrom and these guards.
 */
#include "app/TBaseUserInfo.h"

#include <algorithm>
#include <limits>

#include "app/File.h"
#include "app/SaveSeeds.h"
#include "app/TBufferBin.h"
#include "app/TLog.h"

namespace {
const float kFileVersion = 1.0f;
}  // namespace

bool TBaseUserInfo::Load(const std::string& name)
{
    // The reading of one copy is passed in as a function, so the same steps can serve the main
    // file and its backup.
    const SavedLoad result = LoadSavedFile(name, [this](const std::string& candidate) { return LoadFrom(candidate); });
    // A missing profile means the player's progress is lost.
    if (result == SavedLoad::kMissing) TLog::Instance()->Write("profile %s not found: the defaults", name.c_str());
    return result == SavedLoad::kLoaded || result == SavedLoad::kLoadedBackup;
}

bool TBaseUserInfo::LoadFrom(const std::string& name)
{
    // A result per level and the game's few properties make some kilobytes; a file far past that
    // is none the game wrote, and is not read into memory.
    constexpr int64_t kLargestProfile = 1 << 20;
    TBufferBin stream;
    if (!stream.Load(name, true, kUserDataSeed, kLargestProfile)) return false;  // the stream logged why
    mLoadingName = name;
    // Cleared for each attempt; otherwise damage found in the main file would also condemn a good
    // backup.
    mReadDamaged = false;
    // The read must stay although its value is dropped: it moves the stream past the four version
    // bytes to the first volume.
    stream.ReadFloat();  // the version, which no reader needs
    Read(&stream);
    ReadExtra(&stream);
    // Bytes left over count as a failure just like a shortage: the checksum can match while the
    // fields disagree with the layout. By now the fields have already been overwritten.
    bool whole = !mReadDamaged && !stream.GetLoadError() && stream.GetBytesLeft() == 0;
    if (!whole)
        TLog::Instance()->Write("profile %s does not match its fields (%zu bytes left over)", name.c_str(),
                                stream.GetBytesLeft());
    mLoadingName.clear();
    return whole;
}

bool TBaseUserInfo::Save(const std::string& name)
{
    TBufferBin stream;
    stream.WriteFloat(kFileVersion);
    Write(&stream);
    WriteExtra(&stream);
    // No caller acts on a failed save, and with the save writer the disk's answer comes later:
    // the writer logs a write that fails and the old file stays.
    stream.Save(name, true, kUserDataSeed);
    return true;
}

bool TBaseUserInfo::HasProperty(const std::string& key) const
{
    return std::any_of(mProperties.begin(), mProperties.end(), [&](const auto& pair) { return pair.first == key; });
}

bool TBaseUserInfo::HasPropertyValue(const std::string& key, const std::string& value) const
{
    return std::find(mProperties.begin(), mProperties.end(), std::make_pair(key, value)) != mProperties.end();
}

void TBaseUserInfo::SetProperty(const std::string& key, const std::string& value)
{
    auto it = std::find_if(mProperties.begin(), mProperties.end(), [&](const auto& pair) { return pair.first == key; });
    if (it == mProperties.end()) {
        AddProperty(key, value);
        return;
    }
    // Setting the value it already has changes nothing, and the listener hears nothing.
    if (it->second == value) return;
    it->second = value;
    if (mListener) mListener->OnPropertyChanged(key, value);
}

void TBaseUserInfo::AddProperty(const std::string& key, const std::string& value)
{
    // Only an exact pair is refused: with ("tip", "a") present, ("tip", "b") is still added.
    if (HasPropertyValue(key, value)) return;
    mProperties.emplace_back(key, value);
    if (mListener) mListener->OnPropertyAdded(key, value);
}

// The properties go without any call to the listener.
void TBaseUserInfo::Reset()
{
    mFlag = 0;
    mProperties.clear();
    SetVolumes(Volumes_t());
    mSwitch = false;
    mCounter = 0;
}

void TBaseUserInfo::SetVolumes(const Volumes_t& volumes)
{
    mMusicVolume = volumes.mMusic;
    mSoundVolume = volumes.mSound;
    mVoiceVolume = volumes.mVoice;
    mThirdVolume = volumes.mThird;
}

int32_t TBaseUserInfo::AddToCounter(int32_t delta)
{
    // Summed in 64 bits so that the addition cannot overflow before the clamp. A counter of 5 with
    // a delta of -8 ends at 0, yet the caller still gets -8.
    int64_t sum = static_cast<int64_t>(mCounter) + delta;
    mCounter = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    return delta;
}

// Voice comes before sound in the stream, unlike in Volumes_t. The property count is written as 16
// unsigned bits but read as signed: 40000 arrives as -25536, and the cast to uint16_t restores it.
// A negative counter becomes 0 without a log line or a damage mark.
void TBaseUserInfo::Read(TBaseBuffer* stream)
{
    mMusicVolume = ReadUnitFloat(stream, "music volume", Volumes_t::kDefaultMusic);
    mVoiceVolume = ReadUnitFloat(stream, "voice volume", Volumes_t::kDefaultSound);
    mSoundVolume = ReadUnitFloat(stream, "sound volume", Volumes_t::kDefaultSound);
    mCounter = std::max(stream->ReadInt32(), 0);
    mFlag = stream->ReadByte();
    mSwitch = stream->ReadBool();
    // A property is at least its two string lengths.
    uint32_t count = BoundCount(stream, static_cast<uint16_t>(stream->ReadInt16()), 4, "property count");
    // Replaces the old list, so reading a second copy does not append to what the first one left.
    mProperties.clear();
    for (uint32_t i = 0; i < count; ++i) {
        stream->ReadLabel("");
        std::string key = stream->ReadString();
        std::string value = stream->ReadString();
        mProperties.emplace_back(std::move(key), std::move(value));
    }
}

// The field order and widths must match Read exactly; mThirdVolume has no place in the file.
void TBaseUserInfo::Write(TBaseBuffer* stream) const
{
    stream->WriteFloat(mMusicVolume);
    stream->WriteFloat(mVoiceVolume);
    stream->WriteFloat(mSoundVolume);
    stream->WriteInt32(mCounter);
    stream->WriteByte(mFlag);
    stream->WriteBool(mSwitch);
    // The count field is 16 bits; what does not fit is not written rather than read back wrong.
    size_t count = std::min<size_t>(mProperties.size(), std::numeric_limits<uint16_t>::max());
    stream->WriteInt16(static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) {
        const auto& [key, value] = mProperties[i];
        stream->WriteLabel(key + "." + value);
        stream->WriteString(key);
        stream->WriteString(value);
    }
}

// Cuts a count to what the remaining bytes could hold, where bytesEach is the smallest size of one
// item. With 10 bytes left and 4 each, a count of 5 becomes 2 and the load is marked as damaged. A
// count of 0 or less gives 0 without a mark.
uint32_t TBaseUserInfo::BoundCount(TBaseBuffer* stream, int64_t count, size_t bytesEach, const char* what)
{
    if (count <= 0) return 0;
    size_t fits = stream->GetBytesLeft() / bytesEach;
    if (static_cast<uint64_t>(count) <= fits) return static_cast<uint32_t>(count);
    TLog::Instance()->Write("profile %s: %s %lld is more than the file holds, reading %zu", mLoadingName.c_str(), what,
                            static_cast<long long>(count), fits);
    mReadDamaged = true;
    return static_cast<uint32_t>(fits);
}

void TBaseUserInfo::LogBadValue(const char* what, int32_t value, int32_t replacement)
{
    TLog::Instance()->Write("profile %s: %s %d out of range, using %d", mLoadingName.c_str(), what, value, replacement);
}

void TBaseUserInfo::LogBadFloat(const char* what, float value, float replacement)
{
    TLog::Instance()->Write("profile %s: %s %g out of range, using %g", mLoadingName.c_str(), what, value, replacement);
}

void TBaseUserInfo::LogBadResults(const char* mode, size_t count)
{
    TLog::Instance()->Write("profile %s: %zu %s results out of range (time, score or stars), brought within it",
                            mLoadingName.c_str(), count, mode);
}

void TBaseUserInfo::LogBadPreset()
{
    TLog::Instance()->Write("profile %s: negative values in the difficulty preset, using 0", mLoadingName.c_str());
}

// Both ends of 0..1 are accepted. A stored 1200 reads as 1.2 and gives the fallback, but
// mReadDamaged stays as it was, so one bad volume does not fail the whole load.
float TBaseUserInfo::ReadUnitFloat(TBaseBuffer* stream, const char* what, float fallback)
{
    const float volume = stream->ReadFloat();
    if (volume >= 0.0f && volume <= 1.0f) return volume;
    LogBadFloat(what, volume, fallback);
    return fallback;
}
