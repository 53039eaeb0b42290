/*
 * Animates chosen channels of a drawable with values drawn at random from one range per channel.
 * Loading keeps the channels and their ranges equal in length, which GenerateKeys relies on when
 * it indexes both with one counter, so Load must come before SetTarget. Binding a target records
 * its start values and builds the keys; after that, Apply swaps in a fresh sequence each time the
 * regeneration timer runs out.
 */
#include "scene/TRandomEffector.h"

#include <algorithm>
#include <cmath>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/DrawObject.h"
#include "gfx/RandomFloat.h"

float TRandomEffector::ValueOf(DrawObject& target, int channel)
{
    switch (channel) {
    case kX:
        return target.mX;
    case kY:
        return target.mY;
    case kAngle:
        return target.mAngle;
    case kAlpha:
        return target.mAlpha;
    // A uniform scale has a single start value, taken from the x axis.
    case kScale:
    case kScaleX:
        return target.GetScaleX();
    case kScaleY:
        return target.GetScaleY();
    default:
        return 0.0f;
    }
}

float TRandomEffector::ReadSeconds(const TiXmlElement* element, const char* key, float defaultValue) const
{
    const float seconds = GetXmlFloat(element, key, defaultValue);
    // GenerateKeys adds these times up, so one NaN or infinity would spoil every later key.
    if (std::isfinite(seconds)) return seconds;
    TLog::Instance()->Write("effector %s: \"%s\" is not a number, 0 is used", mName.c_str(), key);
    return 0.0f;
}

bool TRandomEffector::LoadRandomKeys(const TiXmlElement* element)
{
    if (!TEffector::Load(element)) return false;
    std::vector<std::string> ids;
    GetXmlStringList(element, "tracks", ',', ids);
    mChannels.clear();
    for (const std::string& id : ids)
        if (const int channel = ChannelOf(id); channel >= 0) mChannels.push_back(channel);
    mMinMax.clear();
    GetXmlFloatPointList(element, "minmax", mMinMax);
    mChanges = GetXmlInt(element, "changes", mChanges);
    mRegen = GetXmlBool(element, "regen", true);
    mReturnToStart = GetXmlBool(element, "rts", false);
    mRelative = GetXmlBool(element, "relative", false);
    mDelayedStart = GetXmlBool(element, "rst", false);
    mTransition = ReadSeconds(element, "dt", 0.0f);
    mTransitionSpread = ReadSeconds(element, "dtd", 0.0f);
    mHold = ReadSeconds(element, "tbc", 0.0f);
    mHoldSpread = ReadSeconds(element, "tbcd", 0.0f);
    // Falls back to the ordinary hold, which therefore has to be read first.
    mLastHold = ReadSeconds(element, "tbr", mHold);
    mLastHoldSpread = ReadSeconds(element, "tbrd", mHoldSpread);
    return true;
}

bool TRandomEffector::Load(const TiXmlElement* element)
{
    if (!LoadRandomKeys(element)) return false;
    DropChannelsWithoutRanges({&mMinMax});
    return true;
}

// Filters the channels and all range lists together, so index j still means the same channel in
// each. Three channels with two ranges keep the first two.
void TRandomEffector::DropChannelsWithoutRanges(const std::vector<Ranges_t*>& ranges)
{
    std::vector<int32_t> kept;
    std::vector<Ranges_t> keptRanges(ranges.size());
    for (size_t j = 0; j < mChannels.size(); ++j) {
        bool usable = true;
        for (const Ranges_t* list : ranges)
            usable = usable && j < list->size() && std::isfinite((*list)[j].first) && std::isfinite((*list)[j].second);
        if (!usable) continue;
        kept.push_back(mChannels[j]);
        for (size_t k = 0; k < ranges.size(); ++k) keptRanges[k].push_back((*ranges[k])[j]);
    }
    // Without its range a channel would read past the list.
    if (kept.size() != mChannels.size())
        TLog::Instance()->Write("effector %s: %zu of the channels in \"tracks\" have no range of two numbers and are "
                                "not played",
                                mName.c_str(), mChannels.size() - kept.size());
    mChannels = std::move(kept);
    for (size_t k = 0; k < ranges.size(); ++k) *ranges[k] = std::move(keptRanges[k]);
}

void TRandomEffector::SetTarget(DrawObject* target)
{
    TEffector::SetTarget(target);
    if (!target) return;
    // A clone, or an effector bound again, starts from its new target: the keys made for the
    // last one would replay that object's sequence first.
    ClearTracks();
    MakeStartValues();
    GenerateKeys();
    if (mPlaying) Start();
}

void TRandomEffector::MakeStartValues()
{
    // Each binding takes fresh values, so a clone never starts from the object it was cloned with.
    mStartValues.clear();
    for (const int32_t channel : mChannels) mStartValues.push_back(mTarget ? ValueOf(*mTarget, channel) : 0.0f);
}

float TRandomEffector::StartValue(size_t j) const
{
    if (j < mStartValues.size()) return mStartValues[j];
    return mTarget ? ValueOf(*mTarget, mChannels[j]) : 0.0f;
}

// Two keys of equal value make a channel hold still. With two changes, transition 1, hold 2, last
// hold 3, no spreads and no delayed start, keys fall at 0, 1, 3, 4 and 7, and mTotal is 7. All
// channels share these times.
void TRandomEffector::GenerateKeys()
{
    const float hold = RandomFloat(mHold, mHold + mHoldSpread);
    const float last = RandomFloat(mLastHold, mLastHold + mLastHoldSpread);
    float q = mDelayedStart ? last : 0.0f;
    for (size_t j = 0; j < mChannels.size(); ++j) AddKey(mChannels[j], q, StartValue(j));
    for (int32_t c = 0; c < mChanges; ++c) {
        q += RandomFloat(mTransition, mTransition + mTransitionSpread);
        const bool isLast = c == mChanges - 1;
        const float stay = isLast ? last : hold;
        for (size_t j = 0; j < mChannels.size(); ++j) {
            const auto [low, high] = mMinMax[j];
            float value = StartValue(j);
            if (!(isLast && mReturnToStart)) {
                // A relative range is laid around the target's value at this moment: at 50, a
                // range of -10 to 10 gives 40 to 60.
                const float base = mRelative ? (mTarget ? ValueOf(*mTarget, mChannels[j]) : StartValue(j)) : 0.0f;
                value = RandomFloat(base + low, base + high);
            }
            AddKey(mChannels[j], q, value);
            AddKey(mChannels[j], q + stay, value);
        }
        q += stay;
    }
    mTotal = q;
}

void TRandomEffector::Start()
{
    TEffector::Start();
    // With a total of 0 there is no sequence to wait for, so no timer starts.
    if (mRegen && mTotal > 0.0f) mRegenTimer.Start(mTotal);
}

void TRandomEffector::Apply(float dt)
{
    // Runs before the renewal, so this frame's step still uses the old keys.
    TEffector::Apply(dt);
    if (!mTarget || !mRegenTimer.IsRunning() || !mRegenTimer.Update(dt)) return;
    OnRegenerate();
    TEffector::Stop();
    // The old keys must go before new ones are added, and Start comes last because its timer needs
    // the new mTotal.
    ClearTracks();
    GenerateKeys();
    Start();
}
