/*
 * Counts activations down and, on the one that reaches 0, runs the object's reactions and then
 * marks its tool used. The running count is saved after the base object's state and must be read
 * back in that order.
 */
#include "scene/objects/TActivateCounter.h"

#include <climits>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/objects/TObjectRecordGuard.h"

bool TActivateCounter::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mCount = GetXmlInt(element, "count", 1);
    // A counter that starts at 0 or below could never reach 0 and would never fire.
    if (mCount < 1) {
        TLog::Instance()->Write("counter %s: \"count\" %d is not at least 1, 1 used", mName.c_str(), mCount);
        mCount = 1;
    }
    // Activate only lowers the count, so the loaded value is the upper bound LoadState holds a
    // saved one to.
    mLoadedCount = mCount;
    return true;
}

void TActivateCounter::Activate(int32_t n, int32_t x, int32_t y)
{
    // Decrementing the lowest int would overflow, so the count rests there.
    if (mCount == INT32_MIN) return;
    // From 3 the third call fires; later calls, even from within the reactions, go below 0 and do
    // nothing.
    if (--mCount != 0) return;
    // The reactions may take this object away: nothing of it is touched then.
    const TObjectLifeWatch alive = mReactions.Watch();
    ApplyEventReactions(0);
    if (alive.IsAlive()) MarkToolUsed(0, mToolEntries);
}

void TActivateCounter::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteInt32(mCount);
}

bool TActivateCounter::LoadState(TBaseBuffer& in)
{
    // The guard is set up before the base load, which may already have changed the object when the
    // count proves unusable.
    TObjectRecordGuard before(*this);
    const bool whole = TObject::LoadState(in) && in.GetBytesLeft() >= 4;
    const int32_t count = in.ReadInt32();
    if (!whole) {
        before.Restore();
        return false;
    }
    if (count > mLoadedCount) {
        TLog::Instance()->Write("counter %s: saved count %d is above its \"count\" %d, record refused", mName.c_str(),
                                count, mLoadedCount);
        before.Restore();
        return false;
    }
    mCount = count;
    return true;
}
