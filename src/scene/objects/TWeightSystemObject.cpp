/*
 * Turns the difference between two pans' weights into the tilt of a beam and hangs the pans on its
 * ends. LoadResources finds the pans by name, and until then Rebalance does nothing. Rebalance
 * only starts the tilt running, and Update moves it on and places the arrow, cover and pans by it.
 * A press with a tool goes through FindPan and MoveWeightInto, which posts the balance message
 * that leads back to Rebalance.
 */
#include "scene/objects/TWeightSystemObject.h"

#include <algorithm>
#include <cmath>

#include "app/TLog.h"
#include "app/TMyMessage.h"
#include "app/TMyMessageManager.h"
#include "app/XmlHelpers.h"
#include "scene/TGameSpace.h"
#include "scene/TTool.h"
#include "scene/objects/TMultyToolObject.h"
#include "scene/objects/TWeightPartObject.h"

TWeightSystemObject::TWeightSystemObject()
{
    TMyMessageManager::Instance()->Register(this, kBalanceMessage);
}

TWeightSystemObject::~TWeightSystemObject()
{
    if (TMyMessageManager* manager = TMyMessageManager::Existing()) manager->Unregister(this);
}

bool TWeightSystemObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mKeepOrder = GetXmlBool(element, "keeporder", false);
    mCheckCoords = GetXmlBool(element, "checkcoords", true);
    mGroup = GetXmlBool(element, "group", false);
    // Given in degrees but kept in radians, as Update passes the tilt to cos and sin: 45 becomes
    // about 0.785.
    mMaxAngle = GetXmlFloat(element, "maxangle", 45.0f) * kDegrees;
    mMaxWeightDif = GetXmlFloat(element, "maxweightdif", 45.0f);
    mArmLength = static_cast<float>(GetXmlInt(element, "sholder", 45));
    mCompleteValue = GetXmlFloat(element, "completevalue", 0.0f);
    mHasOwner = GetXmlBool(element, "hasowner", false);
    return true;
}

void TWeightSystemObject::LoadResources()
{
    TObject::LoadResources();
    mArrow = FindChild("arrow");
    // The cast gives null for a child of this name that is not a pan, which then counts as
    // missing.
    mLeft = dynamic_cast<TWeightPartObject*>(FindChild("left"));
    mRight = dynamic_cast<TWeightPartObject*>(FindChild("right"));
    if (mLeft) mLeft->SetCover(FindChild("coverleft"));
    if (mRight) mRight->SetCover(FindChild("coverright"));
    mCover = FindChild("cover");
    if (!mLeft || !mRight)
        TLog::Instance()->Write(
            "weight_system %s needs the pans \"left\" and \"right\" (weight_part): it weighs nothing", mName.c_str());
    Rebalance();
}

void TWeightSystemObject::OnMessage(TMyMessage* message)
{
    // Messages of other names are ignored here but still released below.
    if (message && message->GetName() == kBalanceMessage) Rebalance();
    ReleaseMessage(message);
}

float TWeightSystemObject::TotalWeight()
{
    // Looks the pans up by name instead of using mLeft and mRight, so the total does not depend on
    // LoadResources having run.
    auto* left = dynamic_cast<TWeightPartObject*>(FindChild("left"));
    auto* right = dynamic_cast<TWeightPartObject*>(FindChild("right"));
    return (left ? left->RecomputeWeight() : 0.0f) + (right ? right->RecomputeWeight() : 0.0f);
}

void TWeightSystemObject::Rebalance()
{
    if (!mLeft || !mRight) return;
    const float left = mLeft->RecomputeWeight();
    const float right = mRight->RecomputeWeight();
    const float angle = mTilt.GetValue();
    float target = 0.0f;
    float duration = kOneSideSeconds;
    // A single loaded pan goes right down, however light its weight, in the fixed time. A positive
    // angle lowers the right pan, since y grows downwards.
    if (left == 0.0f && right != 0.0f) {
        target = mMaxAngle;
    } else if (left != 0.0f && right == 0.0f) {
        target = -mMaxAngle;
    } else {
        const float difference = left - right;
        // A limit of 0 or less tips the beam fully for any difference instead of dividing by it.
        float share = 0.0f;
        // With 30 on the left, 21 on the right and a limit of 45, the share is 9 / 45 = 0.2. At a
        // maximum of 45 degrees the target is then -9 degrees, left pan down.
        if (mMaxWeightDif > 0.0f)
            share = std::clamp(difference, -mMaxWeightDif, mMaxWeightDif) / mMaxWeightDif;
        else
            share = difference > 0.0f ? 1.0f : (difference < 0.0f ? -1.0f : 0.0f);
        target = -share * mMaxAngle;
        if (target == angle) return;
        // The beam takes one second per maximum angle, so going from level to a fifth of the
        // maximum takes 0.2 s. A maximum of 0 leaves no way to go and must not be divided by.
        duration = mMaxAngle != 0.0f ? std::fabs(angle - target) / std::fabs(mMaxAngle) : 0.0f;
    }
    // A NaN or infinite weight or setting would otherwise pass through the tilt into the positions
    // of both pans.
    if (!std::isfinite(target) || !std::isfinite(duration)) return;
    mTilt.Start(angle, target, duration, true);
}

bool TWeightSystemObject::Update(float dt)
{
    mTilt.Update(dt);
    const float angle = mTilt.GetValue();
    SetAngle(angle);
    const float x = GetX();
    const float y = GetY();
    if (mArrow) mArrow->SetPosition(x - static_cast<float>(mArrow->mTcx), y - static_cast<float>(mArrow->mTcy), true);
    if (mCover) mCover->SetPosition(x - static_cast<float>(mCover->mTcx), y - static_cast<float>(mCover->mTcy), true);
    if (mLeft && mRight) {
        // The pans hang at opposite ends of the arm, half a turn apart. With the beam at (400,
        // 300), an arm of 45 and a tilt of 9 degrees, the right end is near y 307 and the left
        // near y 293.
        const float rightX = x + std::cos(angle) * mArmLength;
        const float rightY = y + std::sin(angle) * mArmLength;
        const float leftX = x + std::cos(angle + 3.1415927f) * mArmLength;
        const float leftY = y + std::sin(angle + 3.1415927f) * mArmLength;
        mRight->SetPosition(rightX - static_cast<float>(mRight->mTcx), rightY - static_cast<float>(mRight->mTcy), true);
        mLeft->SetPosition(leftX - static_cast<float>(mLeft->mTcx), leftY - static_cast<float>(mLeft->mTcy), true);
    }
    TObject::Update(dt);
    // Waits until the beam has come to rest, and mMarked lets the reaction run only once. The sum
    // of both pans counts, not their balance: for 50, 20 and 30 will do as well as 50 and 0. A
    // completevalue of 0 turns this off.
    if (!mMarked && mTilt.mDone && mCompleteValue != 0.0f && mLeft && mRight &&
        std::fabs(TotalWeight() - mCompleteValue) <= kWeightTolerance) {
        mMarked = true;
        StepCounter(mToolClickCount, mMaxClicksTool);
        ApplyTool(SceneMouseEvent_t{});
    }
    return false;
}

bool TWeightSystemObject::HitTestTree(int32_t x, int32_t y, bool respectLock)
{
    // An invisible or locked beam still hands presses to its pans.
    if (TObject::HitTestTree(x, y, respectLock)) return true;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        if (!(*it)->HitTestTree(x, y, respectLock)) continue;
        mHitChild = (*it)->GetDeepestHit();
        return true;
    }
    return false;
}

bool TWeightSystemObject::NeedsTool()
{
    if (TObject::NeedsTool()) return true;
    for (const auto& child : mChildren)
        if (child->NeedsTool()) return true;
    return false;
}

bool TWeightSystemObject::CanAcceptTool(TTool* tool)
{
    return TMultyToolObject::TreeAcceptsTool(*this, tool, mKeepOrder);
}

TWeightPartObject* TWeightSystemObject::FindPan(int32_t x, int32_t y)
{
    // Only pans take weights; the arrow and the covers are children too.
    for (const auto& child : mChildren) {
        // With "checkcoords" off, the first pan among the children takes the weight wherever the
        // press landed.
        auto* pan = dynamic_cast<TWeightPartObject*>(child.get());
        if (!pan) continue;
        if (!mCheckCoords || pan->HitTest(x, y)) return pan;
    }
    return nullptr;
}

bool TWeightSystemObject::MoveWeightInto(TWeightPartObject& pan, const std::string& name)
{
    TGameSpace* owner = GetOwnerScene();
    TObject* weight = owner ? owner->FindObject(name) : nullptr;
    if (!weight) {
        TLog::Instance()->Write("weight_system %s: no weight \"%s\" in its scene", mName.c_str(), name.c_str());
        return false;
    }
    // The scale cannot weigh itself, nor hang a pan inside a weight it holds.
    if (weight == this || weight == &pan || weight->ContainsChild(&pan)) {
        TLog::Instance()->Write("weight_system %s: \"%s\" cannot go into its own pan", mName.c_str(), name.c_str());
        return false;
    }
    // Tested before the weight is released, so a full pan leaves it where it lies. A limit of 2
    // refuses the third weight.
    if (pan.GetMaxObjects() != 0 && static_cast<int64_t>(pan.GetChildren().size()) >= pan.GetMaxObjects()) return false;
    TObject* parent = nullptr;
    if (TGameSpace* top = GetTopScene()) parent = top->FindParentOf(weight);
    if (!parent) parent = weight->GetParent();
    bool released = false;
    if (parent)
        released = parent->RemoveChild(weight);
    else if (owner)
        released = owner->ReleaseObject(weight);  // a top-level weight: the scene lets go of it
    // Adding a weight that its holder has not let go of would give it two owners.
    if (!released) {
        TLog::Instance()->Write("weight_system %s: the weight \"%s\" could not be taken from where it lies",
                                mName.c_str(), name.c_str());
        return false;
    }
    PlaySceneSound(mSoundTool);
    // Between the release and this call no one else owns the weight, so nothing may return in
    // between.
    pan.AddChild(weight);
    // A message reaches the other scales too, so one that has just lost this weight also finds its
    // new balance.
    TMyMessageManager::Instance()->Post(0.0f, kBalanceMessage);
    return true;
}

bool TWeightSystemObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    mToolRejected = false;
    int32_t x = 0;
    int32_t y = 0;
    PointOf(event, true, x, y);
    const bool hit = HitTestTree(x, y, true);
    if (!hit) return false;
    // A click reaction may destroy this scale. After such a call, the watch is asked before any
    // member is touched again.
    const TObjectLifeWatch alive = mReactions.Watch();
    TTool* tool = event.mTool;
    if (!tool) {
        TObject* target = FindChildAt(x, y, true);
        if (!target) target = this;
        // The step is made on a copy and stored before ApplyClick, so the reaction already sees
        // the new count.
        int32_t counter = target->GetClickCount();
        if (StepCounter(counter, target->GetMaxClicks())) {
            target->SetClickCount(counter);
            target->ApplyClick(event);
            if (!alive.IsAlive()) return true;
        }
    } else if (NeedsTool()) {
        if (CanAcceptTool(tool) && tool->IsUsable()) {
            TWeightPartObject* pan = (mLeft && mRight) ? FindPan(x, y) : nullptr;
            // With "checkcoords" on, a tool used on the beam beside both pans ends here, and the
            // press counts as not taken.
            if (!pan) return false;
            int32_t counter = pan->GetToolClickCount();
            if (StepCounter(counter, pan->GetMaxClicksTool())) {
                pan->SetToolClickCount(counter);
                if (!MoveWeightInto(*pan, tool->GetCurrentName())) return false;
            }
        } else {
            mToolRejected = true;
        }
    }
    if (mGroup) {
        // Goes from the last child to the first and stops at the one that takes the press. It runs
        // by index because a handler may change the list, which would invalidate iterators; the
        // check below skips indices past a shortened end.
        for (size_t i = mChildren.size(); i-- > 0;) {
            if (i >= mChildren.size()) continue;
            if (mChildren[i]->OnMouseDown(event)) break;
            if (!alive.IsAlive()) return true;
        }
    }
    return hit;
}
