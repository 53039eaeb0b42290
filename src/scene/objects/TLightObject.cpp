#include "scene/objects/TLightObject.h"

#include <algorithm>
#include <cmath>

#include "app/XmlHelpers.h"
#include "scene/objects/ObjectTimes.h"

namespace {
float Unit(float value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

// Each light draws its own numbers, so that lights side by side do not flicker in step.
TLightObject::TLightObject() : mRandom(std::random_device{}()) {}

bool TLightObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mBand = Unit(GetXmlFloat(element, "da", 0.2f));
    mMinAlpha = Unit(GetXmlFloat(element, "mina", 0.0f));
    mMaxAlpha = Unit(GetXmlFloat(element, "maxa", 1.0f));
    mMinTime = ReadObjectSeconds(element, "mint", 0.5f, mName, false);
    mMaxTime = ReadObjectSeconds(element, "maxt", 1.0f, mName, false);
    PlanRamp();
    return true;
}

float TLightObject::RandomUnit()
{
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(mRandom);
}

// Starting at a speed v and speeding up evenly to k v over the duration d covers (k + 1) v d / 2,
// which is the distance to the end.
void TLightObject::PlanRamp()
{
    // The bands' middle decides which end to head for: half the distance between the two alphas
    // would keep a light whose bands sit high in its low band for ever.
    if (mAlpha > (mMinAlpha + mMaxAlpha) * 0.5f)
        mEnd = mMinAlpha + RandomUnit() * mBand;
    else
        mEnd = mMaxAlpha - mBand + RandomUnit() * mBand;
    mDuration = mMinTime + RandomUnit() * (mMaxTime - mMinTime);
    const float k = 3.0f + 2.0f * RandomUnit();
    if (mDuration > 0.0f) {
        mStartSpeed = (mEnd - mAlpha) * 2.0f / ((k + 1.0f) * mDuration);
        mAcceleration = (mStartSpeed * k - mStartSpeed) / mDuration;
    } else {
        mStartSpeed = mAcceleration = 0.0f;  // no time at all: the end is reached at once
    }
    mStart = mCurrent = mAlpha;
    mElapsed = 0.0f;
    mRunning = true;
}

bool TLightObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mRunning) return false;
    mElapsed += dt;
    const bool ended = mElapsed >= mDuration;
    if (ended) {
        mCurrent = mEnd;
        mRunning = false;
    } else {
        mCurrent = mStart + mStartSpeed * mElapsed + mAcceleration * mElapsed * mElapsed * 0.5f;
    }
    SetAlpha(Unit(mCurrent));
    if (ended) PlanRamp();
    return false;
}
