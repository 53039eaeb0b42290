/*
 * Runs the hand through turning and waiting. Tick starts the tween for one division and moves
 * mCount on; Update carries the tween into mAngle, then runs the wait and calls Tick again. During
 * a turn mCount is thus already the division being turned to, and it stays between 0 and
 * mDivisions - 1. LoadResources starts the first tick, while after Reset the hand stands still
 * until Restart.
 */
#include "scene/objects/TMovingClockArrowObject.h"

#include <algorithm>
#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/objects/ObjectTimes.h"
#include "scene/objects/TObjectRecordGuard.h"

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
}

bool TMovingClockArrowObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mDivisions = GetXmlInt(element, "div_num", kDefaultDivisions);
    // More than 360 would turn no whole degree a tick, and the hand would never move.
    if (mDivisions <= 0 || mDivisions > 360) {
        TLog::Instance()->Write("clock hand %s: \"div_num\" %d is no number of divisions, %d used", mName.c_str(),
                                mDivisions, kDefaultDivisions);
        mDivisions = kDefaultDivisions;
    }
    mStartCount = GetXmlInt(element, "start_count", 0);
    if (mStartCount < 0 || mStartCount >= mDivisions) {
        TLog::Instance()->Write("clock hand %s: \"start_count\" %d is no division of %d, 0 used", mName.c_str(),
                                mStartCount, mDivisions);
        mStartCount = 0;
    }
    mCount = mStartCount;
    ReadTimes(element);
    GetXmlString(mTickSound, element, "tick_sound");
    // The integer division keeps the step in whole degrees: 60 divisions give 6 degrees each, 7
    // give 51.
    mDivisionAngle = static_cast<float>(360 / mDivisions) * kRadiansPerDegree;
    return true;
}

// The turn of a division takes "time_tick" and the wait "time_tack"; given neither, a third of the
// division turns and the rest waits. A turn longer than the division leaves no wait.
void TMovingClockArrowObject::ReadTimes(const TiXmlElement* element)
{
    mTimePerDivision = ReadObjectSeconds(element, "time_per_div", 1.0f, mName, false);
    mTickTime = ReadObjectSeconds(element, "time_tick", 0.0f, mName, false);
    mTackTime = ReadObjectSeconds(element, "time_tack", 0.0f, mName, false);
    if (mTickTime == 0.0f) {
        if (mTackTime == 0.0f) {
            mTickTime = mTimePerDivision / 3.0f;
            mTackTime = mTimePerDivision - mTickTime;
        } else {
            // In a division of 1 second a wait of 0.25 leaves 0.75 for the turn; a wait longer
            // than the division leaves 0.
            mTickTime = std::max(0.0f, mTimePerDivision - mTackTime);
        }
    } else {
        // A given "time_tick" wins over "time_tack": with a division of 1 second and a turn of 0.4
        // the wait becomes 0.6, whatever the element says.
        mTackTime = std::max(0.0f, mTimePerDivision - mTickTime);
    }
}

void TMovingClockArrowObject::Tick()
{
    PlaySceneSound(mTickSound);
    // The end angle is taken before the count wraps, so the last of 60 divisions turns from 354 on
    // to 360 degrees and not back to 0.
    mTickTween.Start(static_cast<float>(mCount) * mDivisionAngle, static_cast<float>(mCount + 1) * mDivisionAngle,
                     std::fabs(mTickTime), true);
    mPhase = kTurning;
    mCount = (mCount + 1) % mDivisions;
}

bool TMovingClockArrowObject::Update(float dt)
{
    if (!mLocked) {
        float waited = dt;
        if (mPhase == kTurning) {
            const bool done = mTickTween.Update(dt);
            mAngle = mTickTween.GetValue();
            if (done) {
                // With no wait to make, the timer is not started, and the check below can tick
                // again within this same Update.
                if (mTackTime > 0.0f) mTackTimer.Start(mTackTime);
                mPhase = kWaiting;
                waited = 0.0f;  // the wait begins now
            }
        }
        if (mPhase == kWaiting && (!mTackTimer.IsRunning() || mTackTimer.Update(waited))) Tick();
    }
    return TObject::Update(dt);
}

void TMovingClockArrowObject::LoadResources()
{
    TObject::LoadResources();
    mAngle = static_cast<float>(mCount) * mDivisionAngle;
    // The first tick begins here with its sound, even for a locked hand; the lock holds back only
    // Update, so the turn itself waits for the unlocking.
    Tick();
}

void TMovingClockArrowObject::Reset()
{
    TObject::Reset();
    // The tween and the timer keep their old state, but in the idle phase Update runs neither.
    mPhase = kIdle;
    mCount = mStartCount;
    mAngle = static_cast<float>(mCount) * mDivisionAngle;
}

void TMovingClockArrowObject::Restart()
{
    Tick();
}

void TMovingClockArrowObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteByte(mPhase);
    out.WriteInt32(mCount);
    mTickTween.Save(out);
    mTackTimer.Save(&out);
}

bool TMovingClockArrowObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    // The phase byte and the count make 5 bytes, then comes the tween, then 5 for the timer's
    // float and flag.
    bool read = TObject::LoadState(in) && in.GetBytesLeft() >= 5 + IncValue_t::kSavedBytes + 5;
    int32_t phase = kIdle, count = 0;
    IncValue_t tween;
    float tack = 0.0f;
    bool running = false;
    if (read) {
        phase = in.ReadByte();
        count = in.ReadInt32();
        read = tween.Load(in);
        tack = in.ReadFloat();
        running = in.ReadBool();
    }
    // The count is measured against the divisions this hand has now: 59, saved with 60 divisions,
    // is refused by a hand of 12.
    if (!read || phase > kWaiting || count < 0 || count >= mDivisions || !std::isfinite(tack) || tack < 0.0f) {
        before.Restore();
        return false;
    }
    mPhase = phase;
    mCount = count;
    mTickTween = tween;
    mTackTimer.SetDuration(tack);
    mTackTimer.SetRunning(running);
    return true;
}
