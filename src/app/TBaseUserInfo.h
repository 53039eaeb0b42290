// The engine's part of a player profile: volumes, named text properties through which screens and
// tips remember what the player has seen, a collection counter, and the file frame that the game's
// own profile fills through ReadExtra / WriteExtra.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TBaseBuffer;

class TBaseUserInfoListener {
public:
    virtual ~TBaseUserInfoListener() = default;
    virtual void OnPropertyAdded(const std::string& /*key*/, const std::string& /*value*/) {}
    virtual void OnPropertyChanged(const std::string& /*key*/, const std::string& /*value*/) {}
    // Sent by the difficulty selection once it has copied a preset into the profile.
    virtual void OnPresetChanged() {}
};

// The volumes a profile plays at, 0..1: music, sound group 0 (effects), 1 (voice) and 2.
struct Volumes_t {
    static constexpr float kDefaultMusic = 0.4f;
    static constexpr float kDefaultSound = 0.5f;  // of every sound group
    float mMusic = kDefaultMusic;
    float mSound = kDefaultSound;
    float mVoice = kDefaultSound;
    float mThird = kDefaultSound;
};

class TBaseUserInfo {
public:
    TBaseUserInfo() = default;
    TBaseUserInfo(const TBaseUserInfo&) = delete;
    TBaseUserInfo& operator=(const TBaseUserInfo&) = delete;
    virtual ~TBaseUserInfo() = default;

    // False when neither the file nor its last good copy "name.bak" loads whole: a missing file
    // changes nothing; a damaged one is kept as "name.bad", and when its data did not end where the
    // fields do, the fields read stay.
    virtual bool Load(const std::string& name);
    // Through a temporary file renamed over the old one: a failed save leaves the old file whole.
    virtual bool Save(const std::string& name);
    virtual bool HasProperty(const std::string& key) const;
    virtual bool HasPropertyValue(const std::string& key, const std::string& value) const;
    // Changes the first pair of the key, or adds one when there is none.
    virtual void SetProperty(const std::string& key, const std::string& value);
    // A key may hold several values; an exact pair is kept once.
    virtual void AddProperty(const std::string& key, const std::string& value);
    virtual void ResetAll() { Reset(); }
    virtual void Reset();                         // the defaults; the listener stays
    virtual int32_t AddToCounter(int32_t delta);  // the counter never goes below 0; answers delta
    virtual void SetFlag() { mFlag = 1; }
    virtual void Read(TBaseBuffer* stream);
    virtual void Write(TBaseBuffer* stream) const;
    virtual void ReadExtra(TBaseBuffer* /*stream*/) {}
    virtual void WriteExtra(TBaseBuffer* /*stream*/) const {}

    void SetListener(TBaseUserInfoListener* listener) { mListener = listener; }
    TBaseUserInfoListener* GetListener() const { return mListener; }
    const std::vector<std::pair<std::string, std::string>>& GetProperties() const { return mProperties; }
    uint8_t GetFlag() const { return mFlag; }
    int32_t GetCounter() const { return mCounter; }
    bool GetSwitch() const { return mSwitch; }
    void SetSwitch(bool value) { mSwitch = value; }

    Volumes_t GetVolumes() const { return {mMusicVolume, mSoundVolume, mVoiceVolume, mThirdVolume}; }
    void SetVolumes(const Volumes_t& volumes);

    float mMusicVolume = Volumes_t::kDefaultMusic;  // volumes run 0..1
    float mSoundVolume = Volumes_t::kDefaultSound;  // sound group 0: effects
    float mVoiceVolume = Volumes_t::kDefaultSound;  // sound group 1
    float mThirdVolume = Volumes_t::kDefaultSound;  // sound group 2; never saved

protected:
    // Reading guards: a count that cannot fit the bytes left is cut to them and the data counts as
    // damaged; a value out of range is replaced. Each logs one line naming the file.
    bool LoadFrom(const std::string& name);  // one copy of the file
    uint32_t BoundCount(TBaseBuffer* stream, int64_t count, size_t bytesEach, const char* what);
    void LogBadValue(const char* what, int32_t value, int32_t replacement);
    void LogBadFloat(const char* what, float value, float replacement);
    void LogBadResults(const char* mode, size_t count);
    void LogBadPreset();
    // A value of 0..1 of the file (a volume, a shade), or the fallback when it lies outside (logged).
    float ReadUnitFloat(TBaseBuffer* stream, const char* what, float fallback);

    std::string mLoadingName;  // the file being read, for the log
    bool mReadDamaged = false;

private:
    uint8_t mFlag = 0;
    TBaseUserInfoListener* mListener = nullptr;
    std::vector<std::pair<std::string, std::string>> mProperties;  // in insertion order
    bool mSwitch = false;
    int32_t mCounter = 0;  // what the scene's collection items add up; never below 0
};
