// An effector that makes its own key tracks: for each listed channel it draws a few target values
// within ranges, with transitions and holds of drawn lengths between them, plays them, and once the
// whole sequence has played draws a new one. Backdrop objects drift, bob, flicker and breathe by it.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "app/TTimer.h"
#include "scene/TEffector.h"

class TRandomEffector : public TEffector {
public:
    TRandomEffector() = default;

    void Apply(float dt) override;
    // Takes the start values from the new target and draws its first sequence; null leaves it idle.
    void SetTarget(DrawObject* target) override;
    bool Load(const TiXmlElement* element) override;
    void Start() override;
    TEffector* Clone() const override { return new TRandomEffector(*this); }

    virtual void GenerateKeys();  // appends one sequence to the listed channels' tracks
    virtual void MakeStartValues();
    virtual void OnRegenerate() {}

    // The target's value of a channel in its own coordinates: the position, never the draw origin.
    static float ValueOf(DrawObject& target, int channel);

    const std::vector<int32_t>& GetListedChannels() const { return mChannels; }

protected:
    using Ranges_t = std::vector<std::pair<float, float>>;

    TRandomEffector(const TRandomEffector& other) = default;
    // TEffector::Load and the keys of a random effector, the channels not yet checked.
    bool LoadRandomKeys(const TiXmlElement* element);
    // Keeps only the listed channels that have a pair of numbers in every one of the range lists
    // (pair j belongs to listed channel j), with one log line when any is dropped.
    void DropChannelsWithoutRanges(const std::vector<Ranges_t*>& ranges);
    // A time in seconds; one that is not a number counts as 0, with one log line.
    float ReadSeconds(const TiXmlElement* element, const char* key, float defaultValue) const;
    float StartValue(size_t j) const;

    std::vector<int32_t> mChannels;  // "tracks", in list order
    Ranges_t mMinMax;
    std::vector<float> mStartValues;
    int32_t mChanges = 0;
    bool mRegen = true;
    bool mReturnToStart = false;  // "rts": the last target of a sequence is the start value
    bool mRelative = false;
    bool mDelayedStart = false;  // "rst": the first key sits at the drawn final-hold time
    float mHold = 0.0f;          // "tbc", "tbcd"
    float mHoldSpread = 0.0f;
    float mLastHold = 0.0f;  // "tbr", "tbrd"
    float mLastHoldSpread = 0.0f;
    float mTransition = 0.0f;  // "dt", "dtd"
    float mTransitionSpread = 0.0f;
    TTimer mRegenTimer;
    float mTotal = 0.0f;  // the time of the last key generated
};
