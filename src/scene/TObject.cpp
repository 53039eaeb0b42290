/*
 * Implements one node of a scene's object tree, which loads itself from XML, draws and animates an
 * image, answers the mouse and saves its state. A press runs from HitTestTree through OnMouseDown
 * to ApplyClick or ApplyTool, where a step counter selects the reaction group before the executer
 * and the listener are told. Those calls may delete the object, so a life watch guards the steps
 * after them. Update advances time and then copies the placement fields into the image for Draw.
 * Load must come before LoadResources and OnAfterLoad, and a saved state fits only a tree of the
 * same shape.
 */
#include "scene/TObject.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/AppGlobals.h"
#include "app/Constants.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TBaseBuffer.h"
#include "app/THopaBaseUserInfo.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "gfx/StaticImage.h"
#include "gfx/TClipScope.h"
#include "gfx/TTexture.h"
#include "media/TSoundManager.h"
#include "scene/EffectBlink.h"
#include "scene/TEffectRoomXoHint.h"
#include "scene/TEffector.h"
#include "scene/TExecuter.h"
#include "scene/TGameSpace.h"
#include "scene/THintExecuter.h"
#include "scene/TObjectListener.h"
#include "scene/TTool.h"
#include "scene/ToolList.h"

// Holds entries in the order in which MarkToolUsed marked them. The pointers own nothing and lead
// into the entry vectors handed to that method.
std::vector<ToolEntry_t*> gUsedToolEntries;

namespace {
// limit - 1 without overflowing at the bottom of the range.
int64_t LastStep(int32_t limit)
{
    return static_cast<int64_t>(limit) - 1;
}

bool Contains(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

TTool* ToolOf(const SceneMouseEvent_t& event)
{
    return event.mTool;
}
}  // namespace

TObject::TObject() = default;

TObject::~TObject()
{
    ClearChildren();
}

// ---- tree -------------------------------------------------------------------------------------

void TObject::ClearChildren()
{
    mHintEffect.reset();
    mImage.reset();
    // This pointer leads into the subtree without owning anything, so it is dropped before the
    // children are deleted with their vector.
    mHitChild = nullptr;
    mChildren.clear();
}

// Takes ownership of the child. The check covers this subtree only, so a child that still belongs
// to another tree must first be removed there, or it would have two owners. The listener is not
// passed on here; SetListener has to reach the new child separately.
void TObject::AddChild(TObject* child)
{
    if (!child || child == this || ContainsChild(child)) return;
    child->mParent = this;
    mChildren.emplace_back(child);
}

bool TObject::RemoveChild(TObject* child)
{
    for (auto it = mChildren.begin(); it != mChildren.end(); ++it) {
        if (it->get() != child) continue;
        // A remembered hit inside the removed branch goes too, or GetDeepestHit would follow a
        // pointer out of this tree.
        if (mHitChild && (mHitChild == child || child->ContainsChild(mHitChild))) mHitChild = nullptr;
        // Released, not deleted: the caller owns the child from here on, and the child keeps its
        // own subtree.
        it->release();
        mChildren.erase(it);
        child->mParent = nullptr;
        return true;
    }
    for (auto& own : mChildren) {
        if (!own->RemoveChild(child)) continue;
        // A remembered hit below here may have gone with the child.
        if (mHitChild && (mHitChild == child || child->ContainsChild(mHitChild))) mHitChild = nullptr;
        return true;
    }
    return false;
}

// Searches the whole subtree but not the object itself, which is why AddChild tests for itself
// separately.
bool TObject::ContainsChild(const TObject* object) const
{
    for (const auto& child : mChildren)
        if (child.get() == object || child->ContainsChild(object)) return true;
    return false;
}

// Searches depth first, a child's whole subtree before its next sibling, so among duplicate ids
// the first in that order wins. The object's own id is not compared.
TObject* TObject::FindChild(const std::string& id)
{
    for (const auto& child : mChildren) {
        if (child->mName == id) return child.get();
        if (TObject* found = child->FindChild(id)) return found;
    }
    return nullptr;
}

TObject* TObject::FindParentOf(const TObject* object)
{
    for (const auto& child : mChildren) {
        if (child.get() == object) return this;
        if (TObject* found = child->FindParentOf(object)) return found;
    }
    return nullptr;
}

// Reaches the children present at the time of the call.
void TObject::SetListener(TObjectListener* listener)
{
    mListener = listener;
    for (const auto& child : mChildren) child->SetListener(listener);
}

bool TObject::BindEffector(TEffector* effector)
{
    if (!effector) return false;
    // An object that names no effector takes none, not even an unnamed one.
    if (!mEffectorName.empty() && effector->GetName() == mEffectorName) {
        // One effector gets one target: the first match in depth-first order ends the search, and
        // later objects that name the same effector do not receive it.
        mEffector = effector;
        effector->SetTarget(this);
        return true;
    }
    for (const auto& child : mChildren)
        if (child->BindEffector(effector)) return true;
    return false;
}

void TObject::CollectNeededTools(std::vector<std::string>& list, bool skipLocked)
{
    // A locked object withholds its own tools only; its children are still asked. Names are
    // appended as they come, so a tool needed by two objects appears twice.
    if (!skipLocked || !mLocked) list.insert(list.end(), mNeededTools.begin(), mNeededTools.end());
    for (const auto& child : mChildren) child->CollectNeededTools(list, skipLocked);
}

// This and the next three methods keep nothing of the value here; they only hand it down through
// the subtree.
void TObject::PropagateA(int value)
{
    for (const auto& child : mChildren) child->PropagateA(value);
}

void TObject::PropagateB(int value)
{
    for (const auto& child : mChildren) child->PropagateB(value);
}

void TObject::PropagateC(int value)
{
    for (const auto& child : mChildren) child->PropagateC(value);
}

void TObject::PropagateD(int value)
{
    for (const auto& child : mChildren) child->PropagateD(value);
}

TGameSpace* TObject::GetTopScene() const
{
    // Climbs from the owning scene to the one without a parent. The result is null for an object
    // without an owner scene, and callers have to test for that.
    TGameSpace* scene = mOwnerScene;
    while (scene && scene->GetParent()) scene = scene->GetParent();
    return scene;
}

std::string TObject::GetFullName() const
{
    std::string name = mName;
    // Scene names are put in front from the inside out: object "lamp" in scene "hall" under scene
    // "house" becomes "house.hall.lamp". Parent objects do not appear in the name.
    for (const TGameSpace* scene = mOwnerScene; scene; scene = scene->GetParent()) name = scene->GetName() + "." + name;
    return name;
}

// ---- placement --------------------------------------------------------------------------------

float TObject::GetOwnerOffsetX() const
{
    // The offset counts as zero without an owner scene, so an object can be placed before it
    // belongs to one.
    return mSkipOwnerOffset || !mOwnerScene ? 0.0f : mOwnerScene->GetOffsetX();
}

float TObject::GetOwnerOffsetY() const
{
    return mSkipOwnerOffset || !mOwnerScene ? 0.0f : mOwnerScene->GetOffsetY();
}

float TObject::GetX()
{
    // The loaded picture's width takes precedence over the width from the file for centring, so
    // the result can change once the image is there.
    const float width = mImage ? static_cast<float>(mImage->GetWidth()) : mWidth;
    float x = mX;
    switch (mDrawType) {
    case 1:
    case 4:
        // The position is the horizontal centre: mX 100, width 40 and scale 1 give a left edge of
        // 80.
        x = mX - mScaleX * width * 0.5f;
        break;
    case 2:
        // The right edge stays put while scaling: mX 100, width 40 and scale 0.5 give 120, and 120
        // plus the drawn 20 is again 140.
        x = mX + mWidth - mScaleX * mWidth;
        break;
    case 5:
        // This type returns the bare position, so neither the texture offset nor the scene offset
        // is added.
        return mX;
    default:
        break;
    }
    if (mTcx != 0 || mTcy != 0) x += static_cast<float>(mTcx);
    return x + GetOwnerOffsetX();
}

float TObject::GetY()
{
    const float height = mImage ? static_cast<float>(mImage->GetHeight()) : mHeight;
    float y = mY;
    switch (mDrawType) {
    case 1:
        y = mY - mScaleY * height * 0.5f;
        break;
    case 2:
    case 4:
        // The position is the bottom edge, so a taller scale grows upwards: mY 200, height 50 and
        // scale 2 give a top of 100.
        y = mY - mScaleY * height;
        break;
    case 5:
        return mY;
    default:
        break;
    }
    if (mTcx != 0 || mTcy != 0) y += static_cast<float>(mTcy);
    return y + GetOwnerOffsetY();
}

Rect_t TObject::GetRect()
{
    // The size goes in unscaled, while the corner already takes the scale into account for the
    // anchored draw types.
    return {SaturateToInt32(GetX()), SaturateToInt32(GetY()), SaturateToInt32(mWidth), SaturateToInt32(mHeight)};
}

float TObject::GetCenterX()
{
    // Draw type 1 keeps its centre in mX already. For the others half the unscaled width is added,
    // and the scene offset is left out in both cases.
    return mDrawType == 1 ? mX : mX + mWidth * 0.5f;
}

float TObject::GetCenterY()
{
    return mDrawType == 1 ? mY : mY + mHeight * 0.5f;
}

Point_t TObject::GetHintPoint()
{
    return {SaturateToInt32(GetCenterX()) + mHintPointX, SaturateToInt32(GetCenterY()) + mHintPointY};
}

Rect_t TObject::RectUnion(const Rect_t& a, const Rect_t& b)
{
    // The edges are worked out in 64 bits because x + w can pass the 32-bit range. The width can
    // do so as well when the rectangles lie far apart, so each result is clamped on its own.
    const int64_t left = std::min(a.x, b.x);
    const int64_t top = std::min(a.y, b.y);
    const int64_t right = std::max<int64_t>(int64_t(a.x) + a.w, int64_t(b.x) + b.w);
    const int64_t bottom = std::max<int64_t>(int64_t(a.y) + a.h, int64_t(b.y) + b.h);
    auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return {clamp(left), clamp(top), clamp(right - left), clamp(bottom - top)};
}

void TObject::SetPosition(float x, float y, bool moveChildren)
{
    // The shift is taken before mX and mY are overwritten, since the children need the difference
    // between old and new position.
    const float dx = x - mX;
    const float dy = y - mY;
    mX = mDrawX = x;
    mY = mDrawY = y;
    if (mImage) mImage->SetPosition(GetX(), GetY());
    if (!moveChildren) return;
    // The direct children follow, their own children staying where they are. Each moves by its own
    // position, not its draw origin: a centred or offset child would slide by its anchor every time.
    for (const auto& child : mChildren) child->SetPosition(child->mX + dx, child->mY + dy);
}

void TObject::MoveBy(float dx, float dy)
{
    // Unlike SetPosition, this shifts the whole subtree by the same amount and also refreshes the
    // stored origin from the new drawn corner.
    mX += dx;
    mY += dy;
    mDrawX = mX;
    mDrawY = mY;
    mOriginX = SaturateToInt32(GetX());
    mOriginY = SaturateToInt32(GetY());
    if (mImage) mImage->SetPosition(GetX(), GetY());
    for (const auto& child : mChildren) child->MoveBy(dx, dy);
}

void TObject::CenterOrigin()
{
    // A second call must not shift the position again, so an object already centred is left alone.
    if (mDrawType == 1) return;
    mDrawType = 1;
    // The position moves by half the scaled size to make up for the new anchor: mX 100 with width
    // 40 and scale 1 becomes 120, and GetX takes the 20 off again when the picture has the same
    // width.
    mX += mWidth * 0.5f * mScaleX;
    mY += mHeight * 0.5f * mScaleY;
}

void TObject::SetTextureOffset(int32_t tcx, int32_t tcy)
{
    mTcx = tcx;
    mTcy = tcy;
}

void TObject::SetAlpha(float alpha)
{
    // Written as a negated range test so that a NaN is refused along with values outside 0 to 1;
    // the old alpha then stays.
    if (!(alpha >= 0.0f && alpha <= 1.0f)) return;
    mAlpha = alpha;
    if (mImage) mImage->mAlpha = alpha;
}

void TObject::SetVisible(bool visible)
{
    mVisible = visible;
    // A hidden object must not keep a hint effect running, and showing it again does not bring the
    // old effect back.
    if (!visible) mHintEffect.reset();
}

void TObject::Reset()
{
    SetVisible(true);
    // Counters stand one below the first step, so the first accepted click raises them to 0, the
    // index of the first reaction group.
    mClickCount = -1;
    mToolClickCount = -1;
}

// ---- hit tests --------------------------------------------------------------------------------

bool TObject::HitTest(int32_t x, int32_t y)
{
    if (!mVisible || mAlpha <= 0.0f) return false;
    if (mAngle != 0.0f) {
        // For a turned object the image alone decides; the size, mCheckOnlyBounds and the alpha
        // threshold play no part.
        if (!mImage) return false;
        // An image with a custom centre is given the point unchanged, another one the point
        // relative to its own position.
        if (mImage->mCustomCenter) return mImage->HitTest(x, y);
        return mImage->HitTest(SaturateToInt32(static_cast<float>(x) - mImage->GetX()),
                               SaturateToInt32(static_cast<float>(y) - mImage->GetY()));
    }
    // A zero (or broken) scale covers no point and leaves nothing to divide by.
    if (!(std::fabs(mScaleX) > 0.0f) || !(std::fabs(mScaleY) > 0.0f) || !std::isfinite(mScaleX) ||
        !std::isfinite(mScaleY))
        return false;
    const float left = GetX();
    const float top = GetY();
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // The left and top edges belong to the object, the right and bottom edges do not, so two
    // objects side by side never share a point. A NaN in any bound fails the test.
    if (!(left <= fx && fx < left + mScaleX * mWidth && top <= fy && fy < top + mScaleY * mHeight)) return false;
    // A threshold of 0 accepts every point inside the bounds. The default "testalpha" of 25
    // becomes 25 * 255 / 100 = 63, so the picture is asked.
    if (mCheckOnlyBounds || mAlphaThreshold == 0) return true;
    if (!mImage) return false;
    // Undoes the scale to find the texture pixel: at scale 0.5, a point 10 to the right of the
    // edge falls on column 20.
    const float tx = (fx - std::trunc(left)) / mScaleX;
    const float ty = (fy - std::trunc(top)) / mScaleY;
    // A tiny scale can make the quotient too large for an int, and converting such a float is
    // undefined, so it counts as a miss.
    if (!(std::fabs(tx) < 1e9f) || !(std::fabs(ty) < 1e9f)) return false;
    return mImage->IsOpaqueAt(static_cast<int>(tx), static_cast<int>(ty), mAlphaThreshold);
}

bool TObject::HitTestTree(int32_t x, int32_t y, bool respectLock)
{
    mLastHit = false;
    // A hit on the object itself leaves no deeper hit from an earlier test behind.
    mHitChild = nullptr;
    // An invisible object with mCheckOnlyBounds still lets its children be tested, although its
    // own HitTest fails.
    if (!mVisible && !mCheckOnlyBounds) return false;
    // A lock closes the whole branch, children included, when locks are respected.
    if (respectLock && mLocked) return false;
    mLastHit = HitTest(x, y);
    if (mLastHit) return true;
    // Runs from the last child to the first, because later children are drawn over earlier ones
    // and the topmost should win.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        if (!(*it)->HitTestTree(x, y, respectLock)) continue;
        mHitChild = (*it)->GetDeepestHit();
        return true;
    }
    return false;
}

bool TObject::WasHit(int32_t x, int32_t y, bool respectLock)
{
    if (!mVisible && !mCheckOnlyBounds) return false;
    if (respectLock && mLocked) return false;
    // The coordinates are not tested again: this is the answer of the last HitTestTree call, which
    // must have run for the same point. It covers the object itself; a hit on a child alone leaves
    // it false.
    return mLastHit;
}

TObject* TObject::FindChildAt(int32_t x, int32_t y, bool respectLock)
{
    for (const auto& child : mChildren) {
        // A child's descendants are tried before the child itself, so the deepest match comes
        // back. Siblings are taken in list order, not from the top as in HitTestTree.
        if (TObject* found = child->FindChildAt(x, y, respectLock)) return found;
        if (child->HitTestTree(x, y, respectLock)) return child.get();
    }
    return nullptr;
}

TObject* TObject::GetDeepestHit()
{
    TObject* object = this;
    while (object->mHitChild) object = object->mHitChild;
    return object;
}

// ---- input ------------------------------------------------------------------------------------

void TObject::PointOf(const SceneMouseEvent_t& event, bool onlyWhenHeld, int32_t& x, int32_t& y)
{
    x = event.mX;
    y = event.mY;
    // A tool shifts the tested point by its pointer offset. A press asks for this only in tool
    // state 1, while moves and releases apply it in any state.
    if (!event.mTool || (onlyWhenHeld && event.mTool->GetState() != 1)) return;
    x += event.mTool->GetPointerOffset().x;
    y += event.mTool->GetPointerOffset().y;
}

void TObject::PlaySceneSound(const std::string& id)
{
    if (id.empty()) return;
    if (TGameSpace* top = GetTopScene()) top->PlaySound(id);
}

// A click or a tool use can delete this object through its reactions: once the watch says so the
// press is still answered as taken, but nothing of the object is read again.
bool TObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    // The refusal belongs to a single press, so it is cleared before anything can end the method
    // early.
    mToolRejected = false;
    int32_t x = 0;
    int32_t y = 0;
    PointOf(event, true, x, y);
    bool hit = HitTestTree(x, y, true);
    if (!hit || (mExecuter && !mExecuter->CanClick(this, event))) return false;
    // While the click delay runs, the press is reported as not taken, even though the hit test
    // succeeded.
    if (mDelayLeft > 0.0f) return false;
    const TObjectLifeWatch alive = mReactions.Watch();
    TTool* tool = ToolOf(event);
    TLog::Instance()->Debug("Click on object %s tool %s %d", mName.c_str(), tool ? tool->GetCurrentName().c_str() : "",
                            tool ? tool->GetState() : -1);
    if (!tool) {
        // StepCounter stands last because it changes the counter: a click refused for another
        // reason must not use up a step. An object that needs a tool takes bare clicks only with
        // mAllowClickWithTool.
        if (mOnClick && (mAllowClickWithTool || mNeededTools.empty()) && StepCounter(mClickCount, mMaxClicks))
            ApplyClick(event);
        if (!alive.IsAlive()) return true;
        // The reminder is heard only while the tool counter still has steps left.
        if (!mNeededTools.empty() && !IsClicksExhausted()) PlaySceneSound(mSoundNeedTool);
    } else if (NeedsTool() && CanAcceptTool(tool)) {
        TLog::Instance()->Debug("Apply tool = %s  foundedwithtool = %d", tool->GetCurrentName().c_str(),
                                mToolClickCount);
        if (tool->IsUsable()) {
            // An object that names tools for opening a pocket or a mini game leaves the work to
            // the listener: no counter moves and ApplyTool is not run.
            if (!mToolToOpenPocket.empty() || !mToolToOpenMiniGame.empty()) {
                if (mListener) {
                    // The pointer is copied first because OnClicked may delete this object, and
                    // mListener with it.
                    TObjectListener* listener = mListener;
                    listener->OnClicked(this);
                    if (alive.IsAlive()) listener->OnObjectMouseDown(this, event);
                }
                return true;
            }
            if (StepCounter(mToolClickCount, mMaxClicksTool)) ApplyTool(event);
            if (!alive.IsAlive()) return true;
        }
    } else {
        // Reached when the object takes no tools at all or not this one. A tool that fits but is
        // not usable now ends in the branch above and is not a refusal.
        mToolRejected = true;
    }
    if (mListener) mListener->OnObjectMouseDown(this, event);
    return true;
}

bool TObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    int32_t x = 0;
    int32_t y = 0;
    PointOf(event, false, x, y);
    const bool hit = HitTestTree(x, y, true);
    if (hit && mExecuter) mExecuter->OnMouseMove(this, event);
    // Enter and leave follow the hover: an object under the hovered one hears an enter on every move.
    if (mListener) {
        if (!mHovered && hit) {
            mListener->OnObjectEnter(this, event);
            OnMouseEnter(x, y);
        } else if (mHovered && !hit) {
            mListener->OnObjectLeave(this, event);
            OnMouseLeave(x, y);
        }
    }
    mHovered = false;
    // The first object hit in a pass claims the hover through the shared flag, and the ones asked
    // later see it taken. Without a flag from the caller no object becomes hovered.
    if (hit && hoverTaken && !*hoverTaken) {
        if (mListener) mListener->OnObjectOver(this, event);
        mHovered = true;
        *hoverTaken = true;
    }
    return hit;
}

bool TObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    int32_t x = 0;
    int32_t y = 0;
    PointOf(event, false, x, y);
    const bool hit = HitTestTree(x, y, true);
    if (hit && mExecuter) mExecuter->OnMouseUp(this, event);
    // The listener hears a release even when it missed the object; only the executer depends on
    // the hit.
    if (mListener) mListener->OnObjectMouseUp(this, event);
    return hit;
}

void TObject::OnMouseEnter(int32_t x, int32_t y)
{
    PlaySceneSound(mSoundMouseEnter);
}

void TObject::OnMouseLeave(int32_t x, int32_t y)
{
    PlaySceneSound(mSoundMouseLeave);
}

// ---- clicks and tools -------------------------------------------------------------------------

bool TObject::StepCounter(int32_t& counter, int32_t limit)
{
    // With a limit of 2 the counter goes from -1 to 0 and then to 1, and the third call is
    // refused. A refused call leaves the counter as it was.
    if (static_cast<int64_t>(counter) >= LastStep(limit)) return false;
    ++counter;
    return true;
}

bool TObject::IsClicksExhausted() const
{
    // An object that needs tools is judged by its tool counter alone, whatever its click counter
    // says.
    if (!mNeededTools.empty()) return static_cast<int64_t>(mToolClickCount) >= LastStep(mMaxClicksTool);
    return static_cast<int64_t>(mClickCount) >= LastStep(mMaxClicks);
}

void TObject::ExhaustClicks()
{
    // Sets the counter to the limit itself, one past the last step StepCounter can reach, so no
    // further step is allowed. CounterFromRecord accepts this value for the same reason.
    if (!mNeededTools.empty())
        mToolClickCount = mMaxClicksTool;
    else
        mClickCount = mMaxClicks;
}

// A reaction, the executer or the listener may delete this object: each step that calls out is
// followed by a look at the watch, and nothing touches the object once it is gone.
void TObject::ApplyClick(const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    // Past the freeze point the counter is set back, so the last reaction group repeats: with a
    // freeze of 2, the third click raises the counter to 2 and this returns it to 1.
    if (static_cast<int64_t>(mClickCount) > LastStep(mFreezeClicks))
        mClickCount = static_cast<int32_t>(LastStep(mFreezeClicks));
    // The counter is zero-based, but the step is handed over counted from 1.
    OnClickStep(mClickCount + 1, event.mX, event.mY);
    ApplyClickReactions(event.mX, event.mY);
    if (!alive.IsAlive()) return;
    if (mExecuter) mExecuter->OnClick(this, event);
    if (!alive.IsAlive()) return;
    if (mListener) mListener->OnClicked(this);
    if (!alive.IsAlive()) return;
    // Hiding comes after the reactions and the listener, so they still see the object as it was
    // when clicked.
    if (mHideOnClick) SetVisible(false);
    PlaySceneSound(mSound);
    if (mClickCount >= 0) {
        // A false answer ends the method here, before mReactions is read again for the state
        // groups.
        if (!ObjectReactions_t::ApplyFlagGroup(mClickCount, mReactions.mFlags, mListener, this, alive)) return;
        ApplyStateGroup(mClickCount, mReactions.mStates);
    }
}

void TObject::ApplyTool(const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    TTool* tool = ToolOf(event);
    if (tool) {
        // A negative power means that none was set, which is what LoadExecuters stores when the
        // key is absent.
        if (mToolPower >= 0.0f) tool->ApplyPower(mToolPower);
        tool->ApplyAt(event.mX, event.mY, mToolClickCount);
    }
    PlaySoundByName(mSoundTool);
    // Set before the reactions run, so anything they ask already sees the tool as applied.
    // THintExecuter stops giving the tool text from here on.
    mToolApplied = true;
    Activate(mToolClickCount + 1, event.mX, event.mY);
    ApplyToolReactions(event.mX, event.mY);
    if (!alive.IsAlive()) return;
    if (mExecuter) mExecuter->OnTool(this, event);
    if (!alive.IsAlive()) return;
    if (mListener) mListener->OnToolApplied(this, tool, 1);
    if (!alive.IsAlive()) return;
    // The counter picks the group: the first use has counter 0 and raises group 0. As in
    // ApplyClick, the states follow only if the flags left the object alive.
    if (mToolClickCount >= 0) {
        if (!ObjectReactions_t::ApplyFlagGroup(mToolClickCount, mReactions.mTFlags, mListener, this, alive)) return;
        ApplyStateGroup(mToolClickCount, mReactions.mTStates);
    }
}

void TObject::ApplyClickReactions(int32_t x, int32_t y)
{
    mReactions.ApplyClick(mClickCount, mListener, this);
}

void TObject::ApplyToolReactions(int32_t x, int32_t y)
{
    mReactions.ApplyTool(mToolClickCount, mListener, this);
}

// The event row raises its own flag and state groups.
void TObject::ApplyEventReactions(int32_t n)
{
    mReactions.ApplyEvent(n, mListener, this);
}

void TObject::ApplyFlagGroup(int32_t n, const FlagGroups_t& groups)
{
    ObjectReactions_t::ApplyFlagGroup(n, groups, mListener, this);
}

void TObject::ApplyStateGroup(int32_t n, const StateGroups_t& groups)
{
    ObjectReactions_t::ApplyStateGroup(n, groups);
}

bool TObject::NeedsTool()
{
    // Only asks whether some list names a tool; whether the tool in hand fits is decided by
    // CanAcceptTool.
    return !mNeededTools.empty() || !mToolToOpenPocket.empty() || !mToolToOpenMiniGame.empty();
}

bool TObject::CanAcceptTool(TTool* tool)
{
    if (!tool) return false;
    const std::string name = tool->GetCurrentName();
    // The executer can veto a tool that the lists would allow, but it cannot admit one they do not
    // name.
    if (mExecuter && !mExecuter->CanAcceptTool(this, name)) return false;
    if (Contains(mNeededTools, name)) return true;
    return OpensPocketWith(tool) || OpensMiniGameWith(tool);
}

bool TObject::OpensPocketWith(TTool* tool)
{
    return tool && Contains(mToolToOpenPocket, tool->GetCurrentName());
}

bool TObject::OpensMiniGameWith(TTool* tool)
{
    return tool && Contains(mToolToOpenMiniGame, tool->GetCurrentName());
}

TObject* TObject::FindChildAcceptingTool(TTool* tool)
{
    // The object itself is not considered, and a child is preferred to its own descendants.
    for (const auto& child : mChildren) {
        if (child->CanAcceptTool(tool)) return child.get();
        if (TObject* found = child->FindChildAcceptingTool(tool)) return found;
    }
    return nullptr;
}

TObject* TObject::FindObjectNeedingTool(const std::string& toolName)
{
    // Unlike FindChildAcceptingTool this starts with the object itself, looks only at the needed
    // tools and asks no executer.
    if (Contains(mNeededTools, toolName)) return this;
    for (const auto& child : mChildren)
        if (TObject* found = child->FindObjectNeedingTool(toolName)) return found;
    return nullptr;
}

bool TObject::IsToolUsed(const std::string& name)
{
    // One used entry of that name is enough, in either list or anywhere below.
    for (const auto* list : {&mToolEntries, &mToolEntriesAe})
        for (const ToolEntry_t& entry : *list)
            if (entry.mUsed && entry.mName == name) return true;
    for (const auto& child : mChildren)
        if (child->IsToolUsed(name)) return true;
    return false;
}

bool TObject::AllToolsUsed()
{
    // A single unused entry in the subtree makes the answer false, and an object without entries
    // or children counts as done.
    for (const auto* list : {&mToolEntries, &mToolEntriesAe})
        for (const ToolEntry_t& entry : *list)
            if (!entry.mUsed) return false;
    for (const auto& child : mChildren)
        if (!child->AllToolsUsed()) return false;
    return true;
}

bool TObject::MarkToolUsed(int32_t n, std::vector<ToolEntry_t>& entries)
{
    // Callers may pass a step counter that is still -1 or already past the last entry; nothing is
    // marked then.
    if (n < 0 || static_cast<size_t>(n) >= entries.size()) return false;
    ToolEntry_t& entry = entries[static_cast<size_t>(n)];
    entry.mUsed = true;
    gUsedToolEntries.push_back(&entry);
    if (mListener) {
        // Only entries of mode 0 are announced as used tools, while the click itself is reported
        // for each mode.
        if (entry.mMode == 0) mListener->OnToolEntriesUsed({&entry}, this, 0.1f);
        mListener->OnClicked(this);
    }
    return true;
}

std::string TObject::GetWrongToolText(TTool* tool)
{
    // A tool of type 3 gets no text and leaves the refusal standing. Otherwise the refusal is
    // cleared here, so the general wrong-tool text is given once per refused press.
    if (tool && tool->GetType() == 3) return std::string();
    mToolRejected = false;
    return "WrongTool1";
}

std::string TObject::GetHintText(TTool* tool)
{
    std::string text;
    // An executer of another kind, or none, fails the cast and leaves the text empty.
    if (auto* executer = dynamic_cast<THintExecuter*>(mHintExecuter)) executer->GetHintText(text, this, tool);
    return text;
}

// ---- activation, locks, effectors -------------------------------------------------------------

void TObject::Activate(int32_t n, int32_t x, int32_t y)
{
    mActive = true;
    // Each sound started here is stopped again by Deactivate, which walks the same list.
    for (const std::string& id : mActivateSounds) PlaySceneSound(id);
}

void TObject::Deactivate(int32_t n, int32_t x, int32_t y)
{
    mActive = false;
    // With no sound manager nothing can be playing.
    if (TSoundManager* sounds = GetExistingSoundManager())
        for (const std::string& id : mActivateSounds) sounds->StopSound(id);
}

void TObject::Lock()
{
    // As with hiding, a running hint effect ends at once, since a locked object gives no hint.
    mHintEffect.reset();
    mLocked = true;
}

void TObject::StartEffector()
{
    if (mEffector) mEffector->Start();
}

void TObject::StopEffector()
{
    if (mEffector) mEffector->Stop();
}

bool TObject::SavesPosition()
{
    // SaveState and LoadState both ask this to decide whether a position is in the record, so the
    // answer has to be the same at both times.
    return !mEffectorName.empty() || mMoveable;
}

bool TObject::IsInert()
{
    return GetType() == 0 && !mDummy && mMiniGame.empty() && mPocket.empty() && mDialog.empty() && mDialog2.empty() &&
           mRoomXo.empty() && mToolEntries.empty();
}

// ---- hints ------------------------------------------------------------------------------------

TGameSpace* TObject::GetLinkedPocket() const
{
    // Only the name is stored; the scene is looked up again on each call, so the result is null
    // without a top scene or a pocket name.
    TGameSpace* top = GetTopScene();
    return top && !mPocket.empty() ? top->FindPocket(mPocket) : nullptr;
}

TGameSpace* TObject::GetLinkedMiniGame() const
{
    TGameSpace* top = GetTopScene();
    return top && !mMiniGame.empty() ? top->FindLinkedScene(mMiniGame) : nullptr;
}

TGameSpace* TObject::GetLinkedMiniGameRoom() const
{
    TGameSpace* game = GetLinkedMiniGame();
    return game && game->IsRoom() ? game : nullptr;
}

bool TObject::IsLinkedRoomHinted() const
{
    TGameSpace* top = GetTopScene();
    if (!top || mRoom.empty()) return false;
    TGameSpace* room = top->FindLinkedScene(mRoom);
    // A link to the scene already on show does not count as a hint.
    return room && room != top->GetCurrentScene() && room->CheckHints();
}

bool TObject::CanShowHint()
{
    if (!mVisible || mLocked) return false;
    // For this type the profile setting alone decides, and the hint mode and links below are not
    // looked at.
    if (GetType() == kGhostTypeId) {
        THopaBaseUserInfo* profile = THopaBaseUserInfo::Current();
        return profile && profile->HasState(kSceneShowGhostsHint, "true");
    }
    // Mode 1 comes from "no_hint" and mode 2 from "show_hint"; both settle the matter before tools
    // and links are examined.
    if (mHintMode == 1) return false;
    if (mHintMode == 2) return true;
    if (!mNeededTools.empty()) {
        // Hinted while a tool it takes exists to be found or used, in hand or not.
        for (const std::string& name : mNeededTools) {
            TTool* tool = FindTool(gToolRegistry, name);
            if (tool && tool->IsUsable()) return true;
        }
        // Needed tools decide alone: with none of them usable the object stays unhinted, even if
        // it also links to a pocket or a room.
        return false;
    }
    if (!mToolEntries.empty() || !mRoomXo.empty() || !mDialog.empty() || !mDialog2.empty()) return true;
    for (TGameSpace* linked : {GetLinkedPocket(), GetLinkedMiniGame(), GetLinkedMiniGameRoom()})
        if (linked && linked->CheckHints()) return true;
    return IsLinkedRoomHinted();
}

void TObject::CollectHintTargets(std::vector<TObject*>& list)
{
    // The object comes before its children, and a hidden or locked one drops out without holding
    // its children back.
    if (CanShowHint()) list.push_back(this);
    for (const auto& child : mChildren) child->CollectHintTargets(list);
}

bool TObject::CanShowXoHint()
{
    THopaBaseUserInfo* profile = THopaBaseUserInfo::Current();
    // The last condition keeps a running effect, of either kind, from being replaced.
    return profile && profile->AreXoHintsOn() && mVisible && !mLocked && (!mRoomXo.empty() || mCanRunXoEffect) &&
           !mHintEffect;
}

bool TObject::XoHintsEnabled()
{
    THopaBaseUserInfo* profile = THopaBaseUserInfo::Current();
    return profile && profile->GetHintSparklePeriod() > 0;
}

void TObject::ShowXoHint()
{
    // Spans the unscaled size from the stored position, without the scene offset.
    const int32_t x = SaturateToInt32(mX);
    const int32_t y = SaturateToInt32(mY);
    mHintEffect = std::make_unique<TEffectRoomXoHint>(x, y, x + SaturateToInt32(mWidth), y + SaturateToInt32(mHeight));
}

void TObject::HideXoHints()
{
    mHintEffect.reset();
    for (const auto& child : mChildren) child->HideXoHints();
}

// ---- update and draw --------------------------------------------------------------------------

bool TObject::Update(float dt)
{
    StepClickDelay(dt);
    // This runs before the finished effect is cleared below, so an ended effect can start again on
    // the next update at the earliest.
    if (CanShowXoHint()) ShowXoHint();
    UpdateSparkle(dt);
    if (mHintEffect) {
        mHintEffect->Update(dt);
        if (mHintEffect && mHintEffect->IsFinished()) mHintEffect.reset();
    }
    if (mExecuter) mExecuter->Update(this, dt);
    if (mEffector) mEffector->Apply(dt);
    StepFrames(dt);
    // Copied after the executer, the effector and the frame step, so the picture shows what they
    // changed in this same update.
    SyncImage();
    // A child's update may make its scene change this list: walk it by index.
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->Update(dt);
    return false;
}

void TObject::UpdateSparkle(float dt)
{
    THopaBaseUserInfo* profile = THopaBaseUserInfo::Current();
    // A period of 0 or less switches the sparkle off.
    if (!profile || profile->GetHintSparklePeriod() <= 0) return;
    TGameSpace* top = GetTopScene();
    // Objects with a "roomxo" link are left out here, as they get their own effect from
    // ShowXoHint.
    if (!top || !top->IsRoom() || !mVisible || mLocked || !mRoomXo.empty() || !CanShowHint()) return;
    mSparkleTimer += dt;
    // The timer goes on counting while another effect is shown, so a sparkle that has come due
    // starts as soon as that effect is gone.
    if (mSparkleTimer < static_cast<float>(profile->GetHintSparklePeriod()) || mHintEffect) return;
    mSparkleTimer = 0.0f;
    // An offset of 0 means none was given and selects the centre. With mX 100, an offset of 15
    // puts the sparkle at 115.
    const float x = mSparkleOffsetX != 0 ? mX + static_cast<float>(mSparkleOffsetX) : GetCenterX();
    const float y = mSparkleOffsetY != 0 ? mY + static_cast<float>(mSparkleOffsetY) : GetCenterY();
    mHintEffect = std::make_unique<EffectBlink>(x, y, 2.0f, "textures/effect/single_particle", 5.0f);
}

void TObject::StepFrames(float dt)
{
    if (!DrawsFrames()) return;
    mFrameTimer += dt;
    if (mFrameTimer < mFrameDelay) return;
    // The excess time is dropped and one update advances by one frame at most: with a delay of
    // 0.1, a dt of 0.25 still moves a single frame.
    mFrameTimer = 0.0f;
    const int32_t last = static_cast<int32_t>(mFrameRects.size()) - 1;
    if (mFrame < last)
        ++mFrame;
    else
        mFrame = mAnimMode == 1 ? 0 : last;
}

void TObject::ApplyFrame(int32_t index)
{
    // The index may come straight from the file or from an object without frames, so one out of
    // range leaves the picture's source rectangle alone.
    if (!mImage || index < 0 || static_cast<size_t>(index) >= mFrameRects.size()) return;
    const FrameRect_t& frame = mFrameRects[static_cast<size_t>(index)];
    mImage->SetSourceRect(static_cast<float>(frame.mLeft), static_cast<float>(frame.mTop),
                          static_cast<float>(frame.mRight - frame.mLeft),
                          static_cast<float>(frame.mBottom - frame.mTop));
}

void TObject::SyncImage()
{
    // A dummy is never drawn, so its image need not follow.
    if (mDummy || !mImage) return;
    if (mTcx != 0 || mTcy != 0) mImage->SetCustomCenter(static_cast<float>(mTcx), static_cast<float>(mTcy));
    mImage->SetBlendMode(mBlendMode);
    mImage->SetScale(mScaleX, mScaleY);
    mImage->mAlpha = mAlpha;
    mImage->mAngle = mAngle;
    if (mAnimMode != 0) ApplyFrame(mFrame);
    mImage->SetPosition(GetX(), GetY());
}

void TObject::Draw(float alphaFactor)
{
    if (!mVisible) return;
    if (mShowBlink) DrawBlink();
    // The order decides what covers what: children drawn first end up beneath the object's own
    // picture.
    if (mDrawChildsFirst) {
        for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->Draw(alphaFactor);
        DrawSelf(alphaFactor);
        return;
    }
    DrawSelf(alphaFactor);
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->Draw(alphaFactor);
}

void TObject::DrawSelf(float alphaFactor)
{
    // A clip rectangle without width hands a null renderer to the scope instead of an empty
    // rectangle.
    SDL_Renderer* renderer = gRenderer && mClipRect.w > 0 ? gRenderer->renderer : nullptr;
    const TClipScope clip(renderer, SDL_Rect{mClipRect.x, mClipRect.y, mClipRect.w, mClipRect.h});
    if (mImage && !mDummy) mImage->Draw(alphaFactor);
    if (mShowBlink) DrawBlink();
    // Drawn at full strength, so the hint does not fade with the alpha factor of the scene.
    if (mHintEffect) mHintEffect->Draw(1.0f);
}

void TObject::DrawBlink()
{
    const int width = SaturateToInt32(mWidth * mScaleX);
    const int height = SaturateToInt32(mHeight * mScaleY);
    // The red frame marks the stored position and the blue one the drawn corner. They coincide for
    // a plain top-left object and move apart when the draw type or texture offset shifts the
    // corner.
    DrawRectFrame(SaturateToInt32(mX + GetOwnerOffsetX()), SaturateToInt32(mY + GetOwnerOffsetY()), width, height,
                  Color_t{1.0f, 0.0f, 0.0f, 1.0f});
    DrawRectFrame(SaturateToInt32(GetX()), SaturateToInt32(GetY()), width, height, Color_t{0.0f, 0.0f, 1.0f, 1.0f});
}

// ---- resources and scene life -----------------------------------------------------------------

TPictureLoadScope TObject::PictureLoad() const
{
    // The alpha mask serves the pixel test in HitTest, so an object tested by its bounds alone
    // does not ask for it.
    return TPictureLoadScope(gKeepAlphaMask && !mCheckOnlyBounds, gKeepColorCopy || mCacheRgb);
}

void TObject::LoadResources()
{
    mImage = std::make_unique<StaticImage>();
    {
        // The scope ends with these braces, so this object's load settings do not reach the
        // children, which open their own.
        const TPictureLoadScope load = PictureLoad();
        mImage->SetTexture(mTextureName);
    }
    // The picture supplies only a size the file left at 0. A size obtained this way remains after
    // FreeResources and is kept on the next load.
    if (mWidth == 0.0f && mImage->GetWidth() > 0) mWidth = static_cast<float>(mImage->GetWidth());
    if (mHeight == 0.0f && mImage->GetHeight() > 0) mHeight = static_cast<float>(mImage->GetHeight());
    if (mAnimMode != 0) ApplyFrame(0);
    for (const auto& child : mChildren) child->LoadResources();
    SyncImage();
    for (const auto& child : mChildren) child->SyncImage();
}

void TObject::FreeResources()
{
    // Position, size and counters stay, so LoadResources can bring the picture back later.
    mImage.reset();
    for (const auto& child : mChildren) child->FreeResources();
}

void TObject::OnAfterLoad()
{
    for (const auto& child : mChildren) child->OnAfterLoad();
    if (mTcx != 0 || mTcy != 0) {
        // Takes out what GetX and GetY add again: x 100 with an offset of 10 is stored as 90 and
        // drawn at 100. A second call would shift the object once more, so this runs once per
        // load.
        mX -= static_cast<float>(mTcx);
        mY -= static_cast<float>(mTcy);
    }
    // An object loaded as active starts its sounds here, once its children have finished their own
    // step.
    if (mActive) Activate(0, 0, 0);
}

void TObject::OnSceneShow()
{
    // Fields changed while the scene was hidden, for instance by LoadState, reach the image before
    // the first draw.
    SyncImage();
    if (CanShowXoHint()) ShowXoHint();
    for (const auto& child : mChildren) child->OnSceneShow();
}

void TObject::OnSceneHide()
{
    for (const auto& child : mChildren) child->OnSceneHide();
}

// ---- attributes -------------------------------------------------------------------------------

namespace {
std::vector<std::string> ReadList(const TiXmlElement* element, const char* name)
{
    std::vector<std::string> list;
    // The list comes back without regard to what the element held before, so a reload replaces the
    // old names.
    GetXmlStringList(element, name, ',', list);
    return list;
}

// The first key, or the second when the first is absent or empty.
std::string ReadEither(const TiXmlElement* element, const char* name, const char* alias)
{
    std::string text = GetXmlString(element, name);
    return text.empty() ? GetXmlString(element, alias) : text;
}

// More frames than this no sheet holds; the count comes from the file.
constexpr int32_t kMaxFrames = 65536;
}  // namespace

bool TObject::Load(const TiXmlElement* element, const std::string& folder)
{
    ClearChildren();
    const bool useFolder = GetXmlBool(element, "udf", true);
    const std::string name = GetXmlString(element, "name");
    mTextureName.clear();
    // The folder is joined as it stands, so it has to end in a separator: "rooms/hall/" and "lamp"
    // give "rooms/hall/lamp". With "udf" off or no folder, the result is "textures/lamp".
    if (!name.empty()) mTextureName = useFolder && !folder.empty() ? folder + name : "textures/" + name;
    mName = GetXmlString(element, "id");
    // The order matters. The counters need the tools, the placement needs the draw type and scale,
    // the executer needs the needed tools and tool entries, and the last keys look at the cursor
    // and the entries.
    LoadLinksAndSounds(element);
    LoadFlagsAndTools(element);
    LoadCountersAndLook(element);
    LoadPlacement(element);
    LoadToolEntries(element);
    mReactions.Load(element);
    LoadExecuters(element);
    LoadFrames(element);
    LoadLastKeys(element);
    return true;
}

void TObject::LoadLinksAndSounds(const TiXmlElement* element)
{
    GetXmlString(mRoom, element, "room");
    GetXmlString(mRoomXo, element, "roomxo");
    GetXmlString(mPocket, element, "pocket");
    GetXmlString(mMiniGame, element, "minigame");
    GetXmlString(mDialog, element, "dialog");
    GetXmlString(mDialog2, element, "dialog2");
    GetXmlString(mRoomAfterTool, element, "roomaftertool");
    GetXmlString(mRoomXoAfterTool, element, "roomxoaftertool");
    GetXmlString(mPocketAfterTool, element, "pocketaftertool");
    GetXmlString(mMiniGameAfterTool, element, "minigameaftertool");
    GetXmlString(mDialogAfterTool, element, "dialogaftertool");
    GetXmlString(mDialogAfterTool2, element, "dialogaftertool2");
    GetXmlString(mSound, element, "sound");
    GetXmlString(mSoundTool, element, "soundtool", "drop_tool");
    GetXmlString(mSoundNeedTool, element, "soundneedtool", "need_tool");
    GetXmlString(mSoundMouseEnter, element, "soundmouseenter");
    GetXmlString(mSoundMouseLeave, element, "soundmouseleave");
    mActivateSounds = ReadList(element, "sounda");
    GetXmlString(mEffectorName, element, "effector");
    GetXmlString(mParam1, element, "param1");
    GetXmlString(mParam2, element, "param2");
}

void TObject::LoadFlagsAndTools(const TiXmlElement* element)
{
    mParentHint = GetXmlBool(element, "phint", mParentHint);
    mOnClick = GetXmlBool(element, "onclick", true);
    mActive = GetXmlBool(element, "active", mActive);
    const std::string hintMode = GetXmlString(element, "hint_mod", "default");
    // An unknown word matches none of the three and leaves the mode as it was.
    if (hintMode == "show_hint") mHintMode = 2;
    if (hintMode == "no_hint") mHintMode = 1;
    if (hintMode == "default") mHintMode = 0;
    mMoveable = GetXmlBool(element, "moveable", mMoveable);
    mToolToOpenPocket = ReadList(element, "tooltoopenpocket");
    mToolToOpenMiniGame = ReadList(element, "tooltoopenminigame");
    mNeededTools = ReadList(element, "tool");
    mCursor = ReadEither(element, "c", "cursor");
    mHideAfterTakeTool = GetXmlBool(element, "hideaftertaketool", mHideAfterTakeTool);
    mHints = ReadList(element, "hint");
    mHintsLocked = ReadList(element, "hintlocked");
    mHintsTool = ReadList(element, "hinttool");
    mWrongToolHints.clear();
    std::vector<const TiXmlElement*> wrong;
    GetXmlChildren(element, "wrongtoolhint", wrong);
    for (const TiXmlElement* child : wrong)
        mWrongToolHints.push_back({GetXmlString(child, "tool"), ReadList(child, "hints")});
    std::string hintExecuter = GetXmlString(element, "hintexe");
    // A name given in the file must lead to a THintExecuter, or GetHintText finds no text for this
    // object.
    if (hintExecuter.empty()) hintExecuter = "hint";
    mHintExecuter = FindExecuter(hintExecuter);
}

void TObject::LoadCountersAndLook(const TiXmlElement* element)
{
    mDrawType = GetXmlInt(element, "drawtype", mDrawType);
    mMaxClicks = GetXmlInt(element, "maxclicks", kUnlimited);
    mMaxClicksTool = GetXmlInt(element, "maxclickstool", kUnlimited);
    mFreezeClicks = GetXmlInt(element, "freezeclicks", kUnlimited, "fc");
    mFreezeToolClicks = GetXmlInt(element, "freezetoolclicks", 1, "ftc");
    mDelayClick = GetXmlFloat(element, "delayclick", 0.0f);
    mCheckOnlyBounds = GetXmlBool(element, "cob", false, "checkonlybounds");
    mCacheRgb = GetXmlBool(element, "cachergb", mCacheRgb);
    // An object that needs a tool takes it once unless the file says otherwise, which is why the
    // tools must be read before this.
    if (!mNeededTools.empty() && mMaxClicksTool == kUnlimited) mMaxClicksTool = 1;
    // A percentage; counted in 64 bits so that no value from the file can overflow.
    mAlphaThreshold = ClampToInt32(static_cast<int64_t>(GetXmlInt(element, "testalpha", 25)) * 255 / 100);
    SetVisible(GetXmlBool(element, "v", true, "visible"));
    mDummy = GetXmlBool(element, "d", false, "dummy");
    mHideOnClick = GetXmlBool(element, "hideonclick", false);
    mHoldToolAfterUse = GetXmlInt(element, "holdtoolafteruse", 0);
    mLocked = GetXmlBool(element, "locked", false, "l");
    mSetVisibleAfterTempTool = GetXmlBool(element, "setvisibleaftertemptool", true);
    mAlpha = GetXmlFloat(element, "a", mAlpha, "alpha");
    mAngle = DegToRad(GetXmlFloat(element, "angle", 0.0f));
    const float scale = GetXmlFloat(element, "scale", 1.0f);
    mScaleX = mScaleY = scale;
    const float scaleX = GetXmlFloat(element, "scalex", 1.0f);
    const float scaleY = GetXmlFloat(element, "scaley", 1.0f);
    // A separate scale of 1 cannot be told from a missing one, so "scale" 2 with "scalex" 1 still
    // gives 2.
    if (scaleX != 1.0f) mScaleX = scaleX;
    if (scaleY != 1.0f) mScaleY = scaleY;
    mHintPointX = GetXmlInt(element, "hpx", 0);
    mHintPointY = GetXmlInt(element, "hpy", 0);
    const std::string blend = GetXmlString(element, "blendmode");
    mBlendMode = blend == "additive" ? 2 : blend == "multiplicative" ? 3 : 1;
    mBlink = GetXmlFloat(element, "blink", 0.0f);
    mSparkleOffsetX = GetXmlInt(element, "bx", 0);
    mSparkleOffsetY = GetXmlInt(element, "by", 0);
}

void TObject::LoadPlacement(const TiXmlElement* element)
{
    mX = mDrawX = GetXmlFloat(element, "x", 0.0f);
    mY = mDrawY = GetXmlFloat(element, "y", 0.0f);
    mWidth = GetXmlFloat(element, "w", 0.0f);
    mHeight = GetXmlFloat(element, "h", 0.0f);
    // GetX depends on the draw type, scale and size, so the origin is taken only after those are
    // set.
    mOriginX = SaturateToInt32(GetX());
    mOriginY = SaturateToInt32(GetY());
    mTag = GetXmlFloat(element, "tag", 0.0f);
}

void TObject::LoadToolEntries(const TiXmlElement* element)
{
    mToolEntries.clear();
    mToolEntriesAe.clear();
    std::vector<std::string> entries;
    std::vector<std::string> items;
    SplitString(GetXmlString(element, "tools").c_str(), ';', entries);
    for (const std::string& text : entries) {
        if (SplitString(text.c_str(), ',', items) < 1) continue;
        ToolEntry_t entry;
        entry.mName = items[0];
        // A missing second part counts as "true" and gives 0, "false" gives 1 and any other word
        // 2. So "key,false;lamp" yields "key" with mode 1 and "lamp" with mode 0.
        entry.mMode = items.size() < 2 || items[1] == "true" ? 0 : items[1] == "false" ? 1 : 2;
        if (items.size() > 2) entry.mParam = items[2];
        entry.mOwner = this;
        mToolEntries.push_back(entry);
    }
    // Without a limit in the file, the object takes as many clicks as it has tools to give: three
    // entries allow three clicks.
    if (!mToolEntries.empty() && mMaxClicks == kUnlimited) mMaxClicks = static_cast<int32_t>(mToolEntries.size());
    SplitString(GetXmlString(element, "toolsae").c_str(), ';', entries);
    for (const std::string& text : entries) {
        // Here exactly two parts are required, and an entry of another length is left out.
        if (SplitString(text.c_str(), ',', items) != 2) continue;
        ToolEntry_t entry;
        entry.mName = items[0];
        // The sense is reversed from the list above: "true" gives 1 here, not 0.
        entry.mMode = items[1] == "true" ? 1 : 0;
        mToolEntriesAe.push_back(entry);
    }
}

void TObject::LoadExecuters(const TiXmlElement* element)
{
    std::string name = GetXmlString(element, "exe");
    // An object with tools but no named executer gets one by whether it first needs a tool itself.
    if (name.empty() && !mToolEntries.empty()) name = mNeededTools.empty() ? "tool" : "toolaftertool";
    mExecuter = name.empty() ? nullptr : FindExecuter(name);
    mToolPower = GetXmlFloat(element, "toolpower", -1.0f);
    mTcx = GetXmlInt(element, "tcx", 0);
    mTcy = GetXmlInt(element, "tcy", 0);
}

int32_t TObject::GrantFrames(size_t held, int32_t wanted)
{
    // The scene may grant fewer frames than wanted, and without an owner scene the wish is met in
    // full.
    return mOwnerScene ? mOwnerScene->GrantFrames(held, wanted) : wanted;
}

void TObject::LoadFrames(const TiXmlElement* element)
{
    const size_t held = mFrameRects.size();
    mFrameRects.clear();
    int32_t a = 0;
    int32_t b = 0;
    int32_t width = 0;
    int32_t height = 0;
    // Without this key the method ends early, so the start frame, delay and animation mode keep
    // their values.
    if (!GetXmlInts4(a, b, width, height, ".", element, "texrects")) {
        GrantFrames(held, 0);
        return;
    }
    int32_t frames = GetXmlInt(element, "frames", 0);
    if (frames > 0) {
        const int32_t texWidth = GetXmlInt(element, "texw", 0);
        const int32_t perRow = width > 0 ? texWidth / width : 0;
        // Tested before the division and the loop below, so each granted frame has a real size and
        // each row holds at least one.
        if (width <= 0 || height <= 0 || perRow <= 0 || frames > kMaxFrames) {
            GrantFrames(held, 0);
            TLog::Instance()->Write("object %s: texrects %d.%d with texw %d and %d frames make no frames",
                                    mName.c_str(), width, height, texWidth, frames);
        } else {
            // The granted number replaces the wanted one, so the list can end before the sheet
            // does.
            frames = GrantFrames(held, frames);
            mFrameRects.reserve(static_cast<size_t>(frames));
            for (int32_t i = 0; i < frames; ++i) {
                // Frames run row by row: width 64 on a sheet 256 wide gives 4 per row, so frame 5
                // is in column 1 of row 1, with its left edge at 64. The products are formed in 64
                // bits and clamped afterwards.
                const int64_t left = static_cast<int64_t>(i % perRow) * width;
                const int64_t top = static_cast<int64_t>(i / perRow) * height;
                mFrameRects.push_back(
                    {ClampToInt32(left), ClampToInt32(top), ClampToInt32(left + width), ClampToInt32(top + height)});
            }
        }
    }
    mFrame = GetXmlInt(element, "startframe", 0);
    mFrameDelay = GetXmlFloat(element, "framedelay", 0.0f);
    const std::string mode = GetXmlString(element, "animmode");
    mAnimMode = mode == "loop" ? 1 : mode == "noloop" ? 2 : 0;
}

void TObject::LoadLastKeys(const TiXmlElement* element)
{
    mIgnoreSubObjects = GetXmlBool(element, "ignoresubobjects", false);
    mSkipOwnerOffset = GetXmlBool(element, "skipowneroffset", false);
    // An object that has a cursor or hands out tools blinks by default, so a "blink" of 0 in the
    // file does not switch it off.
    if (mBlink == 0.0f && (!mCursor.empty() || !mToolEntries.empty())) mBlink = 3.0f;
    // Cleared first, so that a missing key leaves no width and DrawSelf does not clip.
    mClipRect = Rect_t();
    GetXmlInts4(mClipRect.x, mClipRect.y, mClipRect.w, mClipRect.h, ".", element, "cliprect");
    mCanRunXoEffect = GetXmlBool(element, "canrunxoeffect", mCanRunXoEffect);
    mDrawChildsFirst = GetXmlBool(element, "drawchildsfirst", mDrawChildsFirst);
    mDrawZ = GetXmlInt(element, "drawz", mDrawZ);
    mAllowClickWithTool = GetXmlBool(element, "allowclickwithtool", mAllowClickWithTool);
    mCanBeWrongClickXo = GetXmlBool(element, "canbewrongclickxo", mCanBeWrongClickXo);
    mMarked = false;
}

// ---- state ------------------------------------------------------------------------------------

namespace {
constexpr int32_t kUnlimitedInRecord = 9999;

// The 16-bit form of a counter: the unlimited pair is 9999, anything else clamped to 16 bits.
int CounterForRecord(int32_t counter, int32_t limit)
{
    // Both values must be unlimited for the marker; an ordinary 40000 is stored as 32767.
    if (counter == TObject::kUnlimited && limit == TObject::kUnlimited) return kUnlimitedInRecord;
    return std::clamp<int32_t>(counter, INT16_MIN, INT16_MAX);
}

// A counter read back; one that no run could have reached keeps the current value.
int32_t CounterFromRecord(int16_t stored, int32_t limit, int32_t current)
{
    if (stored == kUnlimitedInRecord) return TObject::kUnlimited;
    // The limit itself is allowed because ExhaustClicks stores it, and -1 is a counter that has
    // not moved yet.
    if (stored < -1 || stored > limit) return current;
    return stored;
}
}  // namespace

void TObject::SaveState(TBaseBuffer& out)
{
    if (mFullName.empty()) mFullName = GetFullName();
    // The order and width of these writes are the record format. LoadState reads them in the same
    // order and counts their bytes, so a change here has to be made there as well.
    out.WriteString(mFullName);
    if (SavesPosition()) {
        out.WriteFloat(mX);
        out.WriteFloat(mY);
    }
    // An object whose effector hides its target is saved as hidden, though its own flag may still
    // say visible.
    out.WriteBool(mVisible && !(mEffector && mEffector->HidesTarget()));
    out.WriteFloat(mAlpha);
    out.WriteBool(mLocked);
    out.WriteBool(mMarked);
    out.WriteBool(mToolApplied);
    out.WriteInt32(mDrawType);
    out.WriteInt16(CounterForRecord(mClickCount, mMaxClicks));
    out.WriteInt16(CounterForRecord(mToolClickCount, mMaxClicksTool));
    out.WriteBool(mActive);
    out.WriteInt16(std::clamp<int32_t>(mHintIndex, INT16_MIN, INT16_MAX));
    out.WriteInt16(std::clamp<int32_t>(mHintIndex2, INT16_MIN, INT16_MAX));
    // No count is written, so the reader relies on having the same number of entries from the same
    // file.
    for (const auto* list : {&mToolEntries, &mToolEntriesAe})
        for (const ToolEntry_t& entry : *list) out.WriteBool(entry.mUsed);
    for (const auto& child : mChildren) child->SaveState(out);
}

bool TObject::LoadState(TBaseBuffer& in)
{
    if (mFullName.empty()) mFullName = GetFullName();
    const std::string name = in.ReadString();
    const bool position = SavesPosition();
    // Everything after the name has a fixed size: a record cut short is left unread and unapplied.
    const size_t fixed = (position ? 8u : 0u) + 21u + mToolEntries.size() + mToolEntriesAe.size();
    // The 21 bytes are five flags, alpha, draw type and four 16-bit numbers: 5 + 4 + 4 + 8. With a
    // position and three entries the record needs 8 + 21 + 3 = 32.
    if (in.GetBytesLeft() < fixed) return false;
    mFullName = name;
    if (position) {
        mX = in.ReadFloat();
        mY = in.ReadFloat();
    }
    mVisible = in.ReadBool();
    if (!mVisible) mHintEffect.reset();
    const float alpha = in.ReadFloat();
    // A value out of range or NaN keeps the present alpha, but its bytes are consumed all the
    // same.
    if (alpha >= 0.0f && alpha <= 1.0f) mAlpha = alpha;
    mLocked = in.ReadBool();
    if (mLocked) mHintEffect.reset();
    mMarked = in.ReadBool();
    mToolApplied = in.ReadBool();
    mDrawType = in.ReadInt32();
    // The limits come from Load, which therefore has to run before the state is read.
    mClickCount = CounterFromRecord(in.ReadInt16(), mMaxClicks, mClickCount);
    mToolClickCount = CounterFromRecord(in.ReadInt16(), mMaxClicksTool, mToolClickCount);
    mActive = in.ReadBool();
    const int16_t hint = in.ReadInt16();
    const int16_t hint2 = in.ReadInt16();
    // A negative index in the record leaves the present one in place.
    if (hint >= 0) mHintIndex = hint;
    if (hint2 >= 0) mHintIndex2 = hint2;
    for (auto* list : {&mToolEntries, &mToolEntriesAe})
        for (ToolEntry_t& entry : *list) entry.mUsed = in.ReadBool();
    // Records are matched by their place in the tree, not by name. A failing child stops the walk,
    // while objects read before it keep their new state.
    for (const auto& child : mChildren)
        if (!child->LoadState(in)) return false;
    return true;
}
