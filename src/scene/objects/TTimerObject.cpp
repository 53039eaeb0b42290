/*
 * Adds up update time while the object is active and, when the wait is over, switches itself off
 * and runs its own click. The state is made ready for another activation before the click, because
 * the reactions may start the timer again or delete it. Saved records carry the elapsed time in
 * whole thousandths.
 */
#include "scene/objects/TTimerObject.h"

#include <algorithm>
#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "scene/objects/ObjectTimes.h"
#include "scene/objects/TObjectRecordGuard.h"

namespace {
// 1.5 seconds become 1500. The clamp comes before the cast, as converting a double outside the
// range of int32_t is undefined.
int32_t Thousandths(float seconds)
{
    return static_cast<int32_t>(std::clamp(std::round(static_cast<double>(seconds) * 1000.0), 0.0, 2147483647.0));
}
}  // namespace

bool TTimerObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mTime = ReadObjectSeconds(element, "time", 0.0f, mName, false);
    mMaxActive = GetXmlInt(element, "maxactive", 1);
    mElapsed = 0.0f;
    mStarts = 0;
    return true;
}

bool TTimerObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mActive) return false;
    mElapsed += dt;
    // The order of the two tests matters: the click counter is stepped only once the time is up,
    // not while waiting.
    if (mElapsed < mTime || !StepCounter(mClickCount, mMaxClicks)) return false;
    mElapsed = 0.0f;
    // Cleared before the click, so that a reaction which activates this timer again is not
    // overruled afterwards.
    mActive = false;
    // The click's reactions may take this object away: nothing of it is touched then.
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool firstWasUsed = !mToolEntries.empty() && mToolEntries[0].mUsed;
    ApplyClick(SceneMouseEvent_t());
    if (!alive.IsAlive()) return false;
    // A timer with tools clicks through the "tool" executer, which may just have handed out this
    // very entry: the player gets it once.
    const bool justGiven = !firstWasUsed && !mToolEntries.empty() && mToolEntries[0].mUsed;
    if (!justGiven) MarkToolUsed(0, mToolEntries);
    return false;
}

void TTimerObject::ResetState()
{
    mActive = false;
    mTime = 0.0f;
    mElapsed = 0.0f;
    mStarts = 0;
    mMaxActive = 1;
}

void TTimerObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteByte(mActive ? 1 : 0);
    out.WriteInt32(Thousandths(mElapsed));
    out.WriteInt32(mStarts);
}

bool TTimerObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    const bool active = mActive;
    // Nine bytes are the flag and two 32-bit numbers.
    const bool whole = TObject::LoadState(in) && in.GetBytesLeft() >= 9;
    const bool running = in.ReadByte() != 0;
    const int32_t elapsed = in.ReadInt32();
    const int32_t starts = in.ReadInt32();
    if (!whole || elapsed < 0 || starts < 0) {
        before.Restore();
        mActive = active;
        return false;
    }
    mActive = running;
    mElapsed = static_cast<float>(elapsed) / 1000.0f;
    mStarts = starts;
    return true;
}
