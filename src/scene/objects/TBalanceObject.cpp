/*
 * Adds up three sliders and a pointer into one weighted sum and shows it as opposite settings of
 * two pans. OnSceneShow looks up the parts and decides mReady, without which the weighing and the
 * pans stand still. A press or release recomputes the sum before the children are offered the
 * event, and Update then glides the pans to the new share. The parts are plain pointers to objects
 * that mChildren owns, so they are good only while those children live.
 */
#include "scene/objects/TBalanceObject.h"

#include <cmath>
#include <cstdlib>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "scene/objects/TLimitedArrowObject.h"
#include "scene/objects/TObjectRecordGuard.h"
#include "scene/objects/TSliderObject.h"

namespace {
constexpr float kDegreesPerRadian = 57.2957764f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr size_t kValueCount = 5;
}  // namespace

bool TBalanceObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TTransparentObject::Load(element, folder)) return false;
    std::vector<std::string> items;
    GetXmlStringList(element, "values", ',', items);
    mValues.clear();
    // Text that is no number counts as 0: "5,x,7" gives 5, 0 and 7.
    for (const std::string& item : items) mValues.push_back(std::atoi(item.c_str()));
    return true;
}

// Only direct children count, and each only when it is of the kind the balance drives.
void TBalanceObject::FindParts()
{
    const auto named = [this](const std::string& id) -> TObject* {
        for (const auto& child : mChildren)
            if (child->mName == id) return child.get();
        return nullptr;
    };
    // Looks up "magnet1" to "magnet3". A child with the right name but another type becomes null
    // through the cast, so PartsAreSound treats it as absent.
    for (int i = 0; i < 3; ++i) mMagnets[i] = dynamic_cast<TSliderObject*>(named("magnet" + std::to_string(i + 1)));
    mPointer = dynamic_cast<TLimitedArrowObject*>(named("magnet4"));
    mLeftPan = dynamic_cast<TSliderObject*>(named("balance_left"));
    mRightPan = dynamic_cast<TSliderObject*>(named("balance_right"));
    mBall = named("ball");
}

bool TBalanceObject::PartsAreSound()
{
    // The tests run in an order that lets later ones rely on earlier ones: the count before
    // mValues[4] is read, the pointer before its bounds are asked for. The total and the distance
    // between the bounds are divisors later on, so neither may be 0. Only the first fault found is
    // logged.
    const char* fault = nullptr;
    if (mValues.size() < kValueCount)
        fault = "needs five \"values\"";
    else if (mValues[4] == 0)
        fault = "has a total of 0";
    else if (!mMagnets[0] || !mMagnets[1] || !mMagnets[2])
        fault = "lacks a slider \"magnet1\", \"magnet2\" or \"magnet3\"";
    else if (!mPointer)
        fault = "lacks its pointer \"magnet4\"";
    else if (!mLeftPan || !mRightPan)
        fault = "lacks a pan \"balance_left\" or \"balance_right\"";
    else if (mPointer->GetLowerBound() == mPointer->GetUpperBound())
        fault = "has a pointer whose bounds are equal";
    if (!fault) return true;
    if (!mReported) TLog::Instance()->Write("balance_object %s %s: it stays still", mName.c_str(), fault);
    mReported = true;
    return false;
}

void TBalanceObject::OnSceneShow()
{
    FindParts();
    mReady = PartsAreSound();
    // The pans are set at once, without a glide. Event row 0 can already run here if the scene
    // starts in balance.
    Recompute(false);
}

void TBalanceObject::Recompute(bool animate)
{
    if (!mReady) return;
    const float range = static_cast<float>(mPointer->GetUpperBound() - mPointer->GetLowerBound());
    const float degrees = mPointer->GetAngle() * kDegreesPerRadian;
    // The pointer adds its full weight at 0 degrees and nothing once its angle equals the range:
    // with bounds 0 and 90 and a weight of 40, 45 degrees adds 20.
    int64_t sum = SaturateToInt32((1.0f - degrees / range) * static_cast<float>(mValues[3]));
    // Each term becomes a whole number before it is added, and four 32-bit terms cannot overflow
    // the 64-bit sum.
    for (int i = 0; i < 3; ++i) sum += SaturateToInt32(static_cast<float>(mValues[i]) * mMagnets[i]->GetValue());
    ShowBalance(ClampToInt32(sum), animate);
}

void TBalanceObject::ShowBalance(int32_t sum, bool animate)
{
    if (!mReady) return;
    const int32_t total = mValues[4];
    const float share = static_cast<float>(sum) / static_cast<float>(total);
    // Half is a whole-number division, so a total of 101 is balanced at 50. mSolved is saved with
    // the object, which keeps the row from running again after a load.
    if (sum == total / 2 && !mSolved) {
        const TObjectLifeWatch alive = mReactions.Watch();
        ApplyEventReactions(0);
        // The reactions may have deleted this object, so no member is touched before this check.
        if (!alive.IsAlive()) return;
        mSolved = true;
    }
    if (!animate) {
        mRightPan->SetValue(share);
        mLeftPan->SetValue(1.0f - share);
        return;
    }
    // The glide starts from where the right pan stands now, so a press in the middle of one causes
    // no jump. The left pan needs no tween of its own: at a share of 0.3 it shows 0.7.
    mPanTween.Start(mRightPan->GetValue(), share, kPanSeconds, true);
}

bool TBalanceObject::Update(float dt)
{
    TTransparentObject::Update(dt);
    if (!mReady) return false;
    if (!mPanTween.mDone) {
        mPanTween.Update(dt);
        mRightPan->SetValue(mPanTween.GetValue());
        mLeftPan->SetValue(1.0f - mPanTween.GetValue());
    }
    // The pointer has to be let go, not just dragged past. The angles are in radians and the
    // difference is compared in degrees, so a right angle of 90 accepts anything between 75 and
    // 105.
    if (mArmed && !mPointer->IsDragging() &&
        std::fabs(mPointer->GetAngle() - mPointer->GetRightAngle()) * kDegreesPerRadian < kPointerSnapDegrees) {
        // Cleared before the reactions run, so row 2 runs once per activation even if a reaction
        // leads back here.
        mArmed = false;
        ApplyEventReactions(2);
    }
    return false;
}

void TBalanceObject::Activate(int32_t, int32_t, int32_t)
{
    mArmed = true;
    // The target is the upper end of the pointer's travel, converted because the bounds are in
    // degrees and the pointer's angles in radians.
    if (mPointer) mPointer->SetRightAngle(static_cast<float>(mPointer->GetUpperBound()) * kRadiansPerDegree);
}

void TBalanceObject::OnEffectorSignal(int)
{
    ApplyEventReactions(1);
}

// The pans take no presses: they only show the sum. A reaction may delete the balance or change its
// children, so life and the list are checked at every step. The children are offered the event first
// to last here, so the container's last-to-first routing is passed by for the object's own handling.
bool TBalanceObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    Recompute(true);
    // A balance deleted by its own reactions reports the event as taken and returns without
    // touching its members.
    if (!alive.IsAlive()) return true;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        TObject* child = mChildren[i].get();
        if (child == mLeftPan || child == mRightPan) continue;
        if (child->OnMouseDown(event)) return true;
        if (!alive.IsAlive()) return true;
    }
    return TObject::OnMouseDown(event);
}

bool TBalanceObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    Recompute(true);
    if (!alive.IsAlive()) return true;
    // Unlike a press, a release is offered to the pans as well.
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i]->OnMouseUp(event)) return true;
        if (!alive.IsAlive()) return true;
    }
    return TObject::OnMouseUp(event);
}

bool TBalanceObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    // Moving the mouse does not weigh anything; the sum is taken on presses and releases.
    const TObjectLifeWatch alive = mReactions.Watch();
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i]->OnMouseMove(event, hoverTaken)) return true;
        if (!alive.IsAlive()) return true;
    }
    return TObject::OnMouseMove(event, hoverTaken);
}

void TBalanceObject::SaveState(TBaseBuffer& out)
{
    TTransparentObject::SaveState(out);
    out.WriteBool(mArmed);
    out.WriteBool(mSolved);
    mPanTween.Save(out);
    mBallMover.Save(out);
}

bool TBalanceObject::LoadState(TBaseBuffer& in)
{
    // The balance's own fields are read into locals and assigned only when the whole record has
    // been read. A failure can therefore have changed only the base part, which the guard puts
    // back.
    TObjectRecordGuard before(*this);
    IncValue_t tween;
    LineMover_t mover;
    bool armed = false;
    bool solved = false;
    bool read = TTransparentObject::LoadState(in) && in.GetBytesLeft() >= 2;
    if (read) {
        armed = in.ReadBool();
        solved = in.ReadBool();
        read = tween.Load(in) && mover.Load(in);
    }
    if (!read) {
        before.Restore();
        return false;
    }
    mArmed = armed;
    mSolved = solved;
    mPanTween = tween;
    mBallMover = mover;
    return true;
}
