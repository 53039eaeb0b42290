/*
 * Runs one alpha effect on a scene object. A click or an activation calls StartEffect, which picks
 * a target alpha and starts the plain tween or, for the two flash kinds, the pulse. Update
 * advances what is running, copies its value into the object's alpha, and at the end either fires
 * the event reactions or goes on through NextOrPause. The target is saved too, so a loaded effect
 * can head for the same alpha.
 */
#include "scene/objects/THiddenObject.h"

#include <algorithm>
#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "scene/objects/ObjectTimes.h"
#include "scene/objects/TObjectRecordGuard.h"

namespace {
// A value that is no number becomes 1, fully opaque, since std::clamp would let a NaN through.
float Unit(float value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

bool THiddenObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    const char* timeKey = element->Attribute("speed") || !element->Attribute("time") ? "speed" : "time";
    mEffectTime = ReadObjectSeconds(element, timeKey, 1.0f, mName, false);
    mMaxAlpha = Unit(GetXmlFloat(element, "maxalpha", 1.0f));
    mMinAlpha = Unit(GetXmlFloat(element, "minalpha", 1.0f));
    const std::string type = GetXmlString(element, "animtype");
    mEffect = type == "flipflop" ? kFlipFlop : type == "flash" ? kFlash : type == "flashrepeat" ? kFlashRepeat : kFade;
    mTween = IncValue_t();
    // A fade to the alpha it already has still takes its time and fires, rather than never ending.
    mTween.mFinishAtOnce = false;
    // Update copies the tween's or the pulse's value into the alpha even while no effect runs, so
    // both begin at the object's own alpha; otherwise the first update would change it.
    mTween.SetValue(mAlpha);
    mPulse = PulseValue_t();
    mPulse.mTween.SetValue(mAlpha);
    mPause = ReadObjectSeconds(element, "pause", 0.0f, mName, false);
    mPauseTween = IncValue_t();
    mStepSounds.clear();
    GetXmlStringList(element, "soundasteps", ',', mStepSounds);
    mStarted = false;
    return true;
}

void THiddenObject::StartEffect(bool resume)
{
    if (mEffectTime == 0.0f) return;
    if (mEffect == kFlipFlop) {
        // With alphas 0.2 and 0.8, an object at 0.2 heads for 0.8, and one at 0.8 or anywhere
        // between heads for 0.2.
        if (!resume) mTarget = mAlpha > mMinAlpha ? mMinAlpha : mMaxAlpha;
        mTween.Start(mAlpha, mTarget, mEffectTime, true);
    } else if (IsPulsed()) {
        if (!resume) mTarget = mMaxAlpha - mAlpha;
        mPulse.Start(mAlpha, mTarget, mAlpha, mEffectTime);
    } else {
        // The complement within the maximum: with a maximum of 1, an alpha of 0.3 fades to 0.7.
        if (!resume) mTarget = mMaxAlpha - mAlpha;
        mTween.Start(mAlpha, mTarget, mEffectTime, true);
    }
    if (mEffect != kFade)
        for (const std::string& id : mStepSounds) PlaySceneSound(id);
    ShowEffectAlpha();
}

void THiddenObject::ShowEffectAlpha()
{
    SetAlpha(Unit(IsPulsed() ? mPulse.GetValue() : mTween.GetValue()));
}

void THiddenObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    // A fade runs once: mStarted stays set until the next Load, so later activations do not
    // restart it.
    if (mEffect == kFade && mStarted) return;
    StartEffect(false);
    mStarted = true;
    mDelayLeft = mDelayClick;
    mActive = true;
}

// As with the mover, the step asks for the click's sound and the base click handling asks again;
// the one entry of the sound manager restarts rather than doubling.
void THiddenObject::OnClickStep(int32_t n, int32_t x, int32_t y)
{
    if (!mOnClick || (mEffect == kFade && mStarted)) return;
    StartEffect(false);
    mStarted = true;
    PlaySceneSound(mSound);
}

// The rest is a tween whose value is not used; Update waits for its end to start the next swing or
// flash.
void THiddenObject::NextOrPause()
{
    if (mPause == 0.0f)
        StartEffect(false);
    else
        mPauseTween.Start(0.0f, 1.0f, mPause, true);
}

// The reactions may remove this object: nothing of it is touched afterwards.
void THiddenObject::Finish()
{
    mActive = false;
    ApplyEventReactions(0);
}

bool THiddenObject::Update(float dt)
{
    TObject::Update(dt);
    // A rest begun by this update is not shortened by it.
    const bool resting = mPauseTween.mRunning;
    if (mTween.mRunning && mTween.Update(dt)) {
        ShowEffectAlpha();
        if (mEffect != kFlipFlop) {
            Finish();
            return false;
        }
        NextOrPause();
    }
    if (!mPulse.mFinished && mPulse.Update(dt)) {
        ShowEffectAlpha();
        if (mEffect != kFlashRepeat) {
            Finish();
            return false;
        }
        NextOrPause();
    }
    if (resting && mPauseTween.Update(dt) && (mEffect == kFlipFlop || mEffect == kFlashRepeat)) StartEffect(false);
    ShowEffectAlpha();
    return false;
}

void THiddenObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteByte(mActive ? 1 : 0);
    out.WriteByte(mEffect);
    out.WriteInt32(static_cast<int32_t>(std::lround(mTarget * 1000.0f)));
    mPulse.Save(out);
    mTween.Save(out);
}

bool THiddenObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    const bool active = mActive;
    const PulseValue_t pulse = mPulse;
    const IncValue_t tween = mTween;
    const float target = mTarget;
    // The six bytes are the running flag, the effect and the four of the target.
    bool whole = TObject::LoadState(in) && in.GetBytesLeft() >= 6;
    const bool running = in.ReadByte() != 0;
    const int32_t effect = in.ReadByte();
    mTarget = static_cast<float>(in.ReadInt32()) / 1000.0f;
    // The saved effect must match the one from the XML. The pulse is read before the tween, in the
    // order SaveState writes them.
    whole = whole && effect == mEffect && mTarget >= 0.0f && mTarget <= 1.0f && mPulse.Load(in) && mTween.Load(in);
    if (!whole) {
        before.Restore();
        mActive = active;
        mPulse = pulse;
        mTween = tween;
        mTarget = target;
        return false;
    }
    mActive = running;
    // Starts afresh from the current alpha toward the saved target, over the full effect time.
    if (running) StartEffect(true);
    return true;
}
