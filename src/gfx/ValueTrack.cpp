/*
 * Plays the track by running one tween per pair of neighbouring keys: Update advances it and, when
 * it finishes, moves to the next segment or pass. StartSegment takes both ends and the duration
 * from the two lists. Load and Save must keep the same field order: values, times, state, then the
 * tween.
 */
#include "gfx/ValueTrack.h"

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"

void ValueTrack_t::StartSegment(int32_t index)
{
    // The last key only ends a segment: three values give segments 0 and 1.
    if (index < 0 || index >= static_cast<int32_t>(mValues.size()) - 1) return;
    if (index + 1 >= static_cast<int32_t>(mTimes.size())) {
        static bool logged = false;
        if (!logged)
            TLog::Instance()->Write("value track has %d values but %d times", int(mValues.size()), int(mTimes.size()));
        logged = true;
        return;
    }
    const size_t i = static_cast<size_t>(index);
    // With times 0, 1, 3, segment 1 lasts 2 seconds.
    mTween.Start(mValues[i], mValues[i + 1], mTimes[i + 1] - mTimes[i], true);
}

bool ValueTrack_t::Update(float dt)
{
    if (!mTween.mRunning) return true;
    mTween.Update(dt);
    if (!mTween.mDone) return mDone;
    ++mIndex;
    if (mIndex <= static_cast<int32_t>(mValues.size()) - 2) {
        StartSegment(mIndex);
        return mDone;
    }
    // A count of 2 drops to 1 and replays, then to 0 and ends; -1 is never lowered.
    if (mRepeats > 0) --mRepeats;
    if (mRepeats <= 0 && mRepeats != -1) {
        mDone = true;
        return true;
    }
    mIndex = 0;
    StartSegment(0);
    return mDone;
}

void ValueTrack_t::Restart()
{
    mValues.clear();
    mTimes.clear();
    // Both ends take the current value, so GetValue keeps its output after the keys are gone.
    mTween.mFrom = mTween.mTo = mTween.mCurrent;
    mTween.mDuration = std::fabs(mTween.mDuration);
    mTween.mDone = true;
    mTween.mRunning = false;
    mDone = true;
}

namespace {
constexpr size_t kStateBytes = 1 + 4 + 4;  // done, index and passes, before the tween's own

// A negative count reads as an empty list; a count beyond the bytes left is cut to them.
bool ReadFloatList(TBaseBuffer& in, std::vector<float>& list)
{
    list.clear();
    int32_t count = in.ReadInt32();
    bool ok = true;
    if (count < 0) count = 0;
    // Dividing the bytes left avoids a product that could overflow.
    if (static_cast<size_t>(count) > in.GetBytesLeft() / 4) {
        count = static_cast<int32_t>(in.GetBytesLeft() / 4);
        ok = false;
    }
    for (int32_t i = 0; i < count; ++i) list.push_back(in.ReadFloat());
    return ok;
}

void WriteFloatList(TBaseBuffer& out, const std::vector<float>& list)
{
    out.WriteInt32(static_cast<int32_t>(list.size()));
    for (float value : list) out.WriteFloat(value);
}
}  // namespace

bool ValueTrack_t::Load(TBaseBuffer& in)
{
    bool ok = in.GetBytesLeft() >= 4;
    // The read stands left of && so that it runs even after an earlier failure.
    ok = ReadFloatList(in, mValues) && ok;
    ok = in.GetBytesLeft() >= 4 && ok;
    ok = ReadFloatList(in, mTimes) && ok;
    ok = in.GetBytesLeft() >= kStateBytes && ok;
    mDone = in.ReadBool();
    mIndex = in.ReadInt32();
    mRepeats = in.ReadInt32();
    return mTween.Load(in) && ok;
}

void ValueTrack_t::Save(TBaseBuffer& out) const
{
    WriteFloatList(out, mValues);
    WriteFloatList(out, mTimes);
    out.WriteBool(mDone);
    out.WriteInt32(mIndex);
    out.WriteInt32(mRepeats);
    mTween.Save(out);
}
