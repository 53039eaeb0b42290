/*
 * Moves a weight between listed positions, turning round at either end. A click steps this weight
 * and then its coupled ones; Step picks the next index and starts the mover, and Update carries
 * the object along. The coupled weights are looked up in OnSceneShow, so until that has run a
 * click moves this weight alone.
 */
#include "scene/objects/TConjunctWeightObject.h"

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/TGameSpace.h"
#include "scene/objects/ObjectTimes.h"

bool TConjunctWeightObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mStepTime = ReadObjectSeconds(element, "mov_time", 0.2f, mName, false);
    mForward = GetXmlBool(element, "inc", true);
    mPositions.clear();
    GetXmlPointList(element, "ppos", mPositions);
    mCoupledIds.clear();
    GetXmlStringList(element, "objs", ',', mCoupledIds);
    mCoupled.clear();
    mCurrent = GetXmlInt(element, "cpos", 0);
    const int32_t count = static_cast<int32_t>(mPositions.size());
    if (count < 2)
        TLog::Instance()->Write("conjunct_weight %s: %d positions in \"ppos\", it cannot step", mName.c_str(), count);
    // With 3 positions, index 3 or -1 is replaced by 0. With no positions, only a negative index
    // is reported, since there is no upper bound to compare with.
    if (mCurrent < 0 || (mCurrent >= count && count > 0)) {
        TLog::Instance()->Write("conjunct_weight %s: \"cpos\" %d is not one of its %d positions, 0 used", mName.c_str(),
                                mCurrent, count);
        mCurrent = 0;
    }
    // A fresh mover drops any move left from before, which would otherwise pull the weight away
    // from its start position.
    mMover = LineMover_t();
    PlaceAt(mCurrent);
    return true;
}

void TConjunctWeightObject::PlaceAt(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= mPositions.size()) return;
    const auto& [x, y] = mPositions[static_cast<size_t>(index)];
    SetPosition(static_cast<float>(x), static_cast<float>(y), true);
}

void TConjunctWeightObject::LoadResources()
{
    TObject::LoadResources();
    PlaceAt(mCurrent);
}

void TConjunctWeightObject::OnSceneShow()
{
    // Looked up anew at each show, so pairs from an earlier show do not pile up. The cast drops
    // ids that are not found or name another kind of object, and the weight skips itself because
    // its click already steps it.
    mCoupled.clear();
    TGameSpace* top = GetTopScene();
    if (!top) return;
    for (const std::string& id : mCoupledIds) {
        auto* weight = dynamic_cast<TConjunctWeightObject*>(top->FindObject(id));
        if (weight && weight != this) mCoupled.emplace_back(weight, weight->GetReactions().Watch());
    }
}

bool TConjunctWeightObject::HitTest(int32_t x, int32_t y)
{
    // A moving weight cannot be hit.
    return TObject::HitTest(x, y) && !mMover.mActive;
}

bool TConjunctWeightObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    if (!TObject::OnMouseDown(event) || !alive.IsAlive()) return false;
    Step();
    // Step does not visit the coupled weights of the one it moves, so two weights that name each
    // other do not call back and forth.
    for (const auto& [weight, watch] : mCoupled)
        if (watch.IsAlive()) weight->Step();
    return true;
}

void TConjunctWeightObject::Step()
{
    const int32_t count = static_cast<int32_t>(mPositions.size());
    if (mMover.mActive || count < 2) return;
    const int32_t from = mCurrent;
    int32_t next = 0;
    // With 3 positions, going forward from index 2 gives 3, which is out of range, so the weight
    // turns and goes to 1. Going back from 0 it turns again and goes to 1. The count of at least 2
    // checked above keeps both turns inside the list.
    if (mForward) {
        next = mCurrent + 1;
        if (next >= count) {
            next = mCurrent - 1;
            mForward = false;
        }
    } else if (mCurrent == 0) {
        next = 1;
        mForward = true;
    } else {
        next = mCurrent - 1;
    }
    // The index changes when the move starts, so GetCurrentPosition already names the destination
    // while the weight is on its way.
    mCurrent = next;
    const auto& start = mPositions[static_cast<size_t>(from)];
    const auto& end = mPositions[static_cast<size_t>(next)];
    mMover.MoveTo(static_cast<float>(start.first), static_cast<float>(start.second), static_cast<float>(end.first),
                  static_cast<float>(end.second), mStepTime, 0.0f, 0, false);
}

bool TConjunctWeightObject::Update(float dt)
{
    TObject::Update(dt);
    if (mMover.mActive) {
        mMover.Update(dt);
        SetPosition(mMover.mCurrentX, mMover.mCurrentY, true);
    }
    return false;
}
