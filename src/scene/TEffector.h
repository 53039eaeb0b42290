// A named keyframe animator of one scene object's drawing values: seven channel tracks (x, y,
// angle, alpha, scale and the two axis scales) read from an "effector" element, played while the
// object updates, optionally restarted by a repeater it shares with its clones.
#pragma once
#include <tinyxml.h>

#include <array>
#include <string>

#include "common/SharedPtr.h"
#include "gfx/ValueTrack.h"
#include "scene/TRepeater.h"

class DrawObject;
class TBaseBuffer;
class TEffectorListener;
class TObject;

struct EffectorTrack_t {
    bool mActive = false;  // stepped and written into the target
    bool mHasKeys = false;
    ValueTrack_t mTrack;
};

class TEffector {
public:
    enum Channel { kX, kY, kAngle, kAlpha, kScale, kScaleX, kScaleY, kChannelCount };

    TEffector();
    TEffector& operator=(const TEffector&) = delete;
    virtual ~TEffector();

    virtual void Apply(float dt);
    virtual void SetTarget(DrawObject* target) { mTarget = target; }
    // False, with the effector unchanged, when the record ran short or does not fit its tracks.
    virtual bool LoadState(TBaseBuffer& in);
    virtual bool Load(const TiXmlElement* element);
    virtual void Start();  // every channel with keys plays again from its first key
    virtual void Stop();   // every track freezes where it is
    virtual void OnFinished(int code);
    virtual void ClearTracks();
    virtual TEffector* Clone() const { return new TEffector(*this); }  // owned by the caller
    virtual void SaveState(TBaseBuffer& out);
    // True while the effector keeps its target out of sight, so a saved state records it hidden.
    virtual bool HidesTarget() const { return false; }

    // The channel of a key's "id", -1 for none.
    static int ChannelOf(const std::string& id);
    // Appends one key; false, with nothing appended, for a channel out of range or a value that is not a number.
    bool AddKey(int channel, float time, float value);

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    DrawObject* GetTarget() const { return mTarget; }
    bool IsPlaying() const { return mPlaying; }
    TEffectorListener* GetListener() const { return mListener; }
    void SetListener(TEffectorListener* listener) { mListener = listener; }
    int32_t GetLoop() const { return mLoop; }
    const EffectorTrack_t& GetTrack(int channel) const { return mTracks[static_cast<size_t>(channel)]; }
    TRepeater* GetRepeater() const { return mRepeater.Get(); }
    void SetRepeater(TRepeater* repeater);  // takes a share; null drops the one held

protected:
    // A copy shares the repeater and takes its place among the repeater's effectors.
    TEffector(const TEffector& other);
    // The target as a scene object, null for any other drawable.
    TObject* GetTargetObject() const;
    EffectorTrack_t& Track(int channel) { return mTracks[static_cast<size_t>(channel)]; }
    void WriteChannel(int channel, float value);
    // The computed effectors write through these: a value that is not a number never reaches the
    // target (logged once); the position moves the target's children along.
    void WritePosition(float x, float y);
    void WriteAngle(float angle);
    bool CanWrite(float a, float b = 0.0f) const;

    std::string mName;
    TEffectorListener* mListener = nullptr;
    DrawObject* mTarget = nullptr;
    int32_t mLoop = -1;  // passes per track, -1 endless
    bool mPlaying = true;
    std::array<EffectorTrack_t, kChannelCount> mTracks;
    SharedPtr<TRepeater> mRepeater;
};
