/*
 * Plays keyframe tracks into a drawable's position, angle, alpha and scale. Load or AddKey fills
 * the tracks, Start rewinds them, and Apply steps the active ones, writes their values and reports
 * those that ended to the target object and then the listener. A repeater, when there is one, is
 * stepped after the channels; copies of an effector register with the same repeater. Saving and
 * loading cover the playing flag, the tracks and the repeater, but not the name, the loop count or
 * the target.
 */
#include "scene/TEffector.h"

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/DrawObject.h"
#include "scene/TEffectorListener.h"
#include "scene/TObject.h"

namespace {
const char* const kChannelIds[TEffector::kChannelCount] = {"x", "y", "a", "o", "s", "sx", "sy"};

// A hold between two equal keys must last its time, so no segment may finish on its start.
void PrepareTrack(EffectorTrack_t& track)
{
    track.mTrack.mTween.mFinishAtOnce = false;
}

// Setting the tween to its own current value ends the move in place, so a stopped channel keeps
// the value it had reached.
void Freeze(ValueTrack_t& track)
{
    track.mTween.SetValue(track.mTween.mCurrent);
    track.mDone = true;
}
}  // namespace

TEffector::TEffector()
{
    for (EffectorTrack_t& track : mTracks) PrepareTrack(track);
}

TEffector::TEffector(const TEffector& other)
    : mName(other.mName), mListener(other.mListener), mTarget(other.mTarget), mLoop(other.mLoop),
      mPlaying(other.mPlaying), mTracks(other.mTracks), mRepeater(other.mRepeater)
{
    // The copied pointer alone is not enough: the repeater keeps its own list of effectors, which
    // the destructor leaves again.
    if (mRepeater) mRepeater->AddEffector(this);
}

TEffector::~TEffector()
{
    if (mRepeater) mRepeater->RemoveEffector(this);
}

void TEffector::SetRepeater(TRepeater* repeater)
{
    // The effector leaves the old repeater while its share is still held, since Reset may give up
    // the last one.
    if (mRepeater) mRepeater->RemoveEffector(this);
    mRepeater.Reset(repeater);
    if (mRepeater) mRepeater->AddEffector(this);
}

int TEffector::ChannelOf(const std::string& id)
{
    for (int i = 0; i < kChannelCount; ++i)
        if (id == kChannelIds[i]) return i;
    return -1;
}

// Times and values are parallel arrays, so both are checked before either grows. LoadState refuses
// a record in which their lengths differ.
bool TEffector::AddKey(int channel, float time, float value)
{
    if (channel < 0 || channel >= kChannelCount) return false;
    if (!std::isfinite(time) || !std::isfinite(value)) {
        TLog::Instance()->Write("effector %s: key on \"%s\" is not a number, dropped", mName.c_str(),
                                kChannelIds[channel]);
        return false;
    }
    EffectorTrack_t& track = Track(channel);
    track.mTrack.mTimes.push_back(time);
    track.mTrack.mValues.push_back(value);
    track.mHasKeys = true;
    return true;
}

bool TEffector::Load(const TiXmlElement* element)
{
    if (!element) return false;
    GetXmlString(mName, element, "name");
    mPlaying = GetXmlBool(element, "play", mPlaying);
    mLoop = GetXmlInt(element, "loop", -1);
    // A key with an unknown id gets channel -1, which AddKey refuses, so one bad key does not stop
    // the rest from loading. Keys are appended in file order to whatever the tracks already hold.
    for (const TiXmlElement* key = element->FirstChildElement("key"); key; key = key->NextSiblingElement("key"))
        AddKey(ChannelOf(GetXmlString(key, "id")), GetXmlFloat(key, "time", 0.0f), GetXmlFloat(key, "value", 0.0f));
    if (const TiXmlElement* repeater = element->FirstChildElement("repeater"))
        SetRepeater(CreateRepeater(repeater, this));
    // With a repeater the effector is not started here, though mPlaying stays true; its channels
    // remain inactive until something calls Start.
    if (mPlaying && !mRepeater) Start();
    return true;
}

void TEffector::Start()
{
    for (EffectorTrack_t& channel : mTracks) {
        if (!channel.mHasKeys) continue;
        ValueTrack_t& track = channel.mTrack;
        track.mRepeats = mLoop;
        track.mIndex = 0;
        track.mDone = false;
        // A move needs two keys to run between.
        if (track.mValues.size() >= 2)
            track.StartSegment(0);
        else if (!track.mValues.empty())
            track.mTween.SetValue(track.mValues.front());  // a lone key is a value to set, not a move
        channel.mActive = true;
    }
    mPlaying = true;
    if (mListener) mListener->OnEffectorStarted(this);
}

// Unlike a channel that plays out, this ends all channels at once and tells the listener they
// stopped, with no finish reports.
void TEffector::Stop()
{
    for (EffectorTrack_t& channel : mTracks) {
        Freeze(channel.mTrack);
        channel.mActive = false;
    }
    mPlaying = false;
    if (mListener) mListener->OnEffectorStopped(this);
}

// Without a target no time passes for the tracks, so they do not run ahead while the effector is
// unbound.
void TEffector::Apply(float dt)
{
    if (!mPlaying || !mTarget) return;
    for (int i = 0; i < kChannelCount; ++i) {
        EffectorTrack_t& channel = Track(i);
        if (!channel.mActive) continue;
        const bool finished = channel.mHasKeys && channel.mTrack.Update(dt);
        // Cleared before the report, so that a handler that calls Start again does not have its
        // fresh channel switched off afterwards.
        if (finished) channel.mActive = false;
        WriteChannel(i, channel.mTrack.GetValue());
        if (finished) OnFinished(i);
        // The report can also take the target away, and WriteChannel uses it unchecked.
        if (!mTarget) return;
    }
    // A channel's report may have stopped the effector; a stopped effector is not restarted.
    if (mPlaying && mRepeater && mRepeater->AdvancesWith(this)) mRepeater->Update(dt);
}

bool TEffector::CanWrite(float a, float b) const
{
    if (std::isfinite(a) && std::isfinite(b)) return true;
    // One flag serves all effectors, so a bad value met on each frame cannot flood the log.
    static bool logged = false;
    if (!logged) TLog::Instance()->Write("effector %s: a value that is not a number was not written", mName.c_str());
    logged = true;
    return false;
}

void TEffector::WritePosition(float x, float y)
{
    if (mTarget && CanWrite(x, y)) mTarget->SetPosition(x, y, true);
}

void TEffector::WriteAngle(float angle)
{
    if (mTarget && CanWrite(angle)) mTarget->SetAngle(angle);
}

void TEffector::WriteChannel(int channel, float value)
{
    if (!CanWrite(value)) return;
    // The channel not driven keeps the object's own position: its draw origin would move a
    // centred or offset object by half its size on every frame.
    switch (channel) {
    case kX:
        mTarget->SetPosition(value, mTarget->mY, true);
        break;
    case kY:
        mTarget->SetPosition(mTarget->mX, value, true);
        break;
    case kAngle:
        mTarget->mAngle = value;
        break;
    case kAlpha:
        mTarget->mAlpha = value;
        break;
    case kScale:
        mTarget->SetScale(value);
        break;
    case kScaleX:
        // Writing one axis passes the other axis's present scale back, so tracks for sx and sy can
        // run side by side.
        mTarget->SetScale(value, mTarget->GetScaleY());
        break;
    case kScaleY:
        mTarget->SetScale(mTarget->GetScaleX(), value);
        break;
    default:
        break;
    }
}

TObject* TEffector::GetTargetObject() const
{
    return dynamic_cast<TObject*>(mTarget);
}

void TEffector::OnFinished(int code)
{
    if (TObject* object = GetTargetObject()) object->OnEffectorSignal(code);
    if (mListener) mListener->OnEffectorFinished(this, code);
}

// Emptying the arrays does not reset the value shown: the tracks freeze on their current value and
// wait for new keys.
void TEffector::ClearTracks()
{
    for (EffectorTrack_t& channel : mTracks) {
        channel.mTrack.mValues.clear();
        channel.mTrack.mTimes.clear();
        Freeze(channel.mTrack);
        channel.mActive = false;
        channel.mHasKeys = false;
    }
}

void TEffector::SaveState(TBaseBuffer& out)
{
    out.WriteBool(mPlaying);
    for (const EffectorTrack_t& channel : mTracks) {
        out.WriteBool(channel.mActive);
        out.WriteBool(channel.mHasKeys);
        channel.mTrack.Save(out);
    }
    if (mRepeater) mRepeater->SaveState(out);
}

// Everything is read into locals first, and the members change once the tracks and the repeater
// have been accepted. The order of reads must match SaveState: playing flag, then two flags and a
// track per channel, then the repeater.
bool TEffector::LoadState(TBaseBuffer& in)
{
    if (in.GetBytesLeft() < 1) return false;
    const bool playing = in.ReadBool();
    std::array<EffectorTrack_t, kChannelCount> tracks;
    for (EffectorTrack_t& channel : tracks) {
        if (in.GetBytesLeft() < 2) return false;
        channel.mActive = in.ReadBool();
        channel.mHasKeys = in.ReadBool();
        if (!channel.mTrack.Load(in)) return false;
        if (channel.mTrack.mValues.size() != channel.mTrack.mTimes.size()) {
            TLog::Instance()->Write("effector %s: saved track has %zu values for %zu times", mName.c_str(),
                                    channel.mTrack.mValues.size(), channel.mTrack.mTimes.size());
            return false;
        }
        // These are new tracks that did not pass through the constructor, so the hold setting has
        // to be made again.
        PrepareTrack(channel);
    }
    if (mRepeater && !mRepeater->LoadState(in)) return false;
    mPlaying = playing;
    mTracks = std::move(tracks);
    return true;
}
