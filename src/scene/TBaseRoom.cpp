/*
 * Steps, draws and offers input to a scene's top-level objects, and passes on what they report.
 * Update drives the frame and sends ghost and infrared objects through StepUnderLens, which steps
 * them only where the lens of the held catcher overlaps them. The lens itself is worked out in
 * FindLens; the other finders only choose the point it hangs on. Flags and object events go to
 * PostSceneEvent, while hover, press and notify reports go to the owner, if there is one.
 */
#include "scene/TBaseRoom.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "app/TBaseBuffer.h"
#include "app/THopaBaseUserInfo.h"
#include "app/TLog.h"
#include "app/TTermins.h"
#include "common/PtrVector.h"
#include "gfx/StaticImage.h"
#include "gfx/TGameCursors.h"
#include "scene/SceneEvent.h"
#include "scene/TGhostCatcherTool.h"
#include "scene/TObject.h"
#include "scene/TSceneOwnerListener.h"
#include "scene/TToolPanel.h"
#include "scene/objects/TGhostObject.h"
#include "scene/objects/TInfraredObject.h"

namespace {
// The object's corner is GetX, GetY here and wherever a lens object works out its part under the
// lens, so the two always agree on what lies inside.
bool Overlaps(const Rect_t& lens, TObject* object)
{
    // Edges that only touch do not overlap: with a lens at x 100 and 50 wide, an object at x 150
    // fails 150 < 150 and is outside.
    const float x = object->GetX(), y = object->GetY();
    const float w = static_cast<float>(object->GetWidth()), h = static_cast<float>(object->GetHeight());
    const float left = static_cast<float>(lens.x), top = static_cast<float>(lens.y);
    return x < left + static_cast<float>(lens.w) && y < top + static_cast<float>(lens.h) && left < x + w && top < y + h;
}

// The object's corner in the lens picture.
Point_t CornerInLens(const Rect_t& lens, TObject* object)
{
    // The value is cut toward zero and clamped before the cast, since converting a double beyond
    // the int32_t range is undefined. With the lens at 100, an object at 130.7 gives 30 and one at
    // 90.5 gives -9: negative means that the object starts before the lens.
    auto cut = [](double v) { return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0)); };
    return Point_t(cut(double{object->GetX()} - lens.x), cut(double{object->GetY()} - lens.y));
}

// A ghost or an infrared object under the lens gets it as its mask (an infrared object also the part
// of it that the lens covers) and is stepped; away from the lens it stands still, without a mask.
template <class T> void StepUnderLens(T* object, const Lens_t* lens, float dt)
{
    if (!lens || !Overlaps(lens->mRect, object)) {
        object->ClearToolMask();
        object->SetUnderTool(false);
        return;
    }
    const Rect_t& r = lens->mRect;
    if constexpr (std::is_same_v<T, TInfraredObject>) {
        // The overlap is in scene coordinates: an object at x 80, 100 wide, and a lens at x 120,
        // 40 wide, share 120 to 160, so the width is 40. The Overlaps test above keeps the sizes
        // from turning negative.
        const float x = object->GetX(), y = object->GetY();
        const float left = std::max(x, static_cast<float>(r.x)), top = std::max(y, static_cast<float>(r.y));
        const float right = std::min(x + static_cast<float>(object->GetWidth()), static_cast<float>(r.x + r.w));
        const float bottom = std::min(y + static_cast<float>(object->GetHeight()), static_cast<float>(r.y + r.h));
        object->SetOverlap(left, top, right - left, bottom - top);
    }
    const Point_t corner = CornerInLens(r, object);
    object->SetToolMask(corner.x, corner.y, lens->mImage);
    object->Update(dt);
    object->SetUnderTool(true);
}
}  // namespace

std::wstring FormatPlayTime(const TimeCounter_t& counter)
{
    TTermins* texts = TTermins::Instance();
    const int32_t hours = static_cast<int32_t>(counter.mSeconds) / 3600;
    auto part = [texts](int32_t value, const char* key) { return std::to_wstring(value) + L" " + texts->GetText(key); };
    return part(hours, "hours") + L", " + part(counter.GetMinutes(), "minutes") + L", " +
           part(counter.GetSeconds(), "secundes");
}

TBaseRoom::TBaseRoom()
{
    mUpdateObjects = false;  // the room steps its objects itself, lenses included
    mOpened = false;
    mPressedObject = nullptr;
    mToolInHand = nullptr;
    SetParent(nullptr);
}

TBaseRoom::~TBaseRoom()
{
    TGameSpace::Clear(true);
    TBaseRoom::ClearObjects(true);
    mDelayedDraws.mOwns = mOwnsDelayedDraws;
    mDelayedDraws.Clear();
}

void TBaseRoom::Clear(bool all)
{
    TGameSpace::Clear(all);
    ClearObjects(all);
}

void TBaseRoom::ClearObjects(bool all)
{
    for (TObject* object : mObjects) object->ClearChildren();
    if (!all) return;
    PtrVector_t::DeleteAll(mObjects);
}

bool TBaseRoom::LoadObjectsState(TBaseBuffer& in)
{
    const bool ok = TGameSpace::LoadObjectsState(in);
    // The hint text follows the base state, in the order SaveObjectsState writes it; the two must
    // change together, or a load reads the wrong bytes.
    mHintOnShow = in.ReadString();
    return ok;
}

void TBaseRoom::SaveObjectsState(TBaseBuffer& out)
{
    TGameSpace::SaveObjectsState(out);
    out.WriteString(mHintOnShow);
}

void TBaseRoom::Show()
{
    TGameSpace::Show();
    mToolInHand = nullptr;
    if (TGameCursors* cursors = TGameCursors::Existing()) cursors->SelectDefault();
    if (DrawObject* marker = mDelayedDraws.FindMarker()) mDelayedDraws.Remove(marker);
}

bool TBaseRoom::Hide()
{
    if (mShowCount == 1)
        if (THopaBaseUserInfo* profile = THopaBaseUserInfo::Current())
            TLog::Instance()->Write("==============  %s First Hide : %s =======================", mName.c_str(),
                                    TTermins::Instance()->Narrow(FormatPlayTime(profile->GetPlayTime())).c_str());
    mHoverText.clear();
    return TGameSpace::Hide();
}

bool TBaseRoom::FindLens(float anchorX, float anchorY, Lens_t& lens) const
{
    // The lens is written only on success. The type id is a cheap first test; the cast then makes
    // sure that the tool really is a catcher.
    if (!mToolInHand || mToolInHand->GetType() != TGhostCatcherTool::kTypeId) return false;
    auto* catcher = dynamic_cast<TGhostCatcherTool*>(mToolInHand);
    if (!catcher) return false;
    StaticImage& shape = catcher->GetShapeImage();
    const TexturePtr image = shape.GetTexture();
    const int32_t w = shape.GetWidth(), h = shape.GetHeight();
    if (!image || w <= 0 || h <= 0) return false;
    Point_t hand = catcher->GetHandOffset();
    // A hand offset of 0, 0 stands for the middle of the picture: 120 by 80 gives 60, 40, so an
    // anchor at 500, 300 puts the corner at 440, 260. An offset with just one zero is used as it
    // is.
    if (hand.x == 0 && hand.y == 0) hand = Point_t(w / 2, h / 2);
    // The bound is 2^30, not the int32_t limit, so that adding the picture's width or height to
    // the corner, as StepUnderLens does, stays in range.
    auto cut = [](double v) { return static_cast<int32_t>(std::clamp(std::trunc(v), -1073741824.0, 1073741824.0)); };
    lens.mRect = Rect_t{cut(double{anchorX} - hand.x), cut(double{anchorY} - hand.y), w, h};
    lens.mImage = image;
    return true;
}

// The answer points to the caller's own lens, so it is good only as long as that variable lives.
const Lens_t* TBaseRoom::FindLensAtPointer(Lens_t& lens) const
{
    const TGameCursors* cursors = TGameCursors::Existing();
    if (!cursors) return nullptr;
    const float x = static_cast<float>(cursors->GetMouseX()), y = static_cast<float>(cursors->GetMouseY());
    return FindLens(x, y, lens) ? &lens : nullptr;
}

const Lens_t* TBaseRoom::FindLensAtSlot(const ToolSlot_t* slot, Lens_t& lens) const
{
    if (!slot) return nullptr;
    return FindLens(static_cast<float>(slot->mPosition.x), static_cast<float>(slot->mPosition.y), lens) ? &lens
                                                                                                        : nullptr;
}

const Lens_t* TBaseRoom::FindGhostLens(Lens_t& lens) const
{
    // The slot only gives the position: FindLens still asks for the catcher in hand, so a catcher
    // resting in the panel makes no lens.
    return FindLensAtSlot(gToolPanel ? gToolPanel->FindGhostCatcherSlot() : nullptr, lens);
}

const Lens_t* TBaseRoom::FindInfraredLens(Lens_t& lens) const
{
    // Stricter than the ghost's lens: the slot must belong to the tool in hand, be active and
    // carry a tool of the catcher type.
    const ToolSlot_t* slot = gToolPanel ? gToolPanel->FindSlot(mToolInHand) : nullptr;
    const bool lit = slot && slot->mActive && slot->mTool && slot->mTool->GetType() == TToolPanel::kGhostCatcherType;
    return FindLensAtSlot(lit ? slot : nullptr, lens);
}

void TBaseRoom::UpdateGhostMask(TGhostObject* ghost, float dt)
{
    Lens_t lens;
    StepUnderLens(ghost, FindGhostLens(lens), dt);
}

void TBaseRoom::UpdateInfraredMask(TInfraredObject* infrared, float dt)
{
    Lens_t lens;
    StepUnderLens(infrared, FindInfraredLens(lens), dt);
}

bool TBaseRoom::Update(float dt)
{
    TGameSpace::Update(dt);
    if (mOwner) mOwner->OnSceneUpdate(this);
    // By index: an object's update may ask the scene to act, but never to add top-level objects.
    for (size_t i = 0; i < mObjects.size(); ++i) {
        TObject* object = mObjects[i];
        auto* ghost = object->GetType() == kGhostTypeId ? dynamic_cast<TGhostObject*>(object) : nullptr;
        auto* infrared = object->GetType() == kInfraredTypeId ? dynamic_cast<TInfraredObject*>(object) : nullptr;
        if (ghost)
            UpdateGhostMask(ghost, dt);
        else if (infrared)
            UpdateInfraredMask(infrared, dt);
        else
            object->Update(dt);
    }
    if (ItemsList* list = GetCurrentList(); list && !list->GetShownItems().empty()) list->Update(dt);
    mDelayedDraws.Update(dt);
    // The countdown may end a little below zero, 0.01 less a step of 0.016 giving -0.006, and then
    // rests there: test for above zero, not for equality.
    if (mHintCountdown > 0.0f) mHintCountdown -= dt;
    return false;
}

ItemsList* TBaseRoom::GetCurrentList()
{
    // The index comes from a saved state too: only one that names a list is used.
    const bool inRange = mCurrentListIndex >= 0 && static_cast<size_t>(mCurrentListIndex) < mItemLists.size();
    mCurrentList = inRange ? mItemLists[static_cast<size_t>(mCurrentListIndex)].get() : nullptr;
    return mCurrentList;
}

void TBaseRoom::OnItemFound(ItemsList* list)
{
    if (!list) return;
    // Only group 0 of each reaction is carried out, further groups are ignored; the empty checks
    // guard the index.
    if (!list->mUnlock.empty()) Unlock(list->mUnlock[0]);
    if (!list->mLock.empty()) Lock(list->mLock[0]);
    if (!list->mVisible.empty()) Show(list->mVisible[0]);
    if (!list->mHide.empty()) Hide(list->mHide[0]);
    if (!list->mActivate.empty()) Activate(list->mActivate[0]);
    if (!list->mDeactivate.empty()) Deactivate(list->mDeactivate[0]);
    if (!list->mTasks.empty()) AddTasks(list->mTasks[0], nullptr);
    if (!list->mTasksRemoved.empty()) RemoveTasks(list->mTasksRemoved[0], nullptr);
    RaiseSceneFlags(0, list->mFlags);
    ApplySceneStates(0, list->mStates);
}

void TBaseRoom::DrawLayer0()
{
    // Clipping covers the objects alone; the hint effects and the timed drawables are drawn after
    // EndClip, above the objects.
    BeginClip();
    for (TObject* object : mObjects) {
        if (object->GetDrawZ() != 0) continue;
        if (object->GetType() == kGhostTypeId) {
            Lens_t lens;
            const Lens_t* found = FindLensAtPointer(lens);
            if (!found || !Overlaps(found->mRect, object)) continue;
        }
        object->Draw(1.0f);
    }
    EndClip();
    if (mHintEffect1) mHintEffect1->Draw(1.0f);
    if (mHintEffect2) mHintEffect2->Draw(1.0f);
    mDelayedDraws.Draw();
}

bool TBaseRoom::OnInputOther(const SceneMouseEvent_t& event)
{
    // The walk starts at the last object, which is drawn over the earlier ones, and ends at the
    // first that answers true. With three objects it visits 2, 1, 0; with none, nothing.
    for (size_t i = mObjects.size(); i-- > 0;)
        if (mObjects[i]->OnInputOther(event)) return true;
    return false;
}

void TBaseRoom::OnObjectNotify(TObject* object)
{
    if (mOwner) mOwner->OnObjectNotify(object);
}

void TBaseRoom::MoveObjectsBy(float dx, float dy)
{
    for (TObject* object : mObjects) object->MoveBy(dx, dy);
}

bool TBaseRoom::RaiseFlag(const FlagEntry_t& flag, TObject* object)
{
    // The flag's value becomes the delay in milliseconds and its target the first parameter: 500
    // waits in the queue, while 0 is delivered during this call. As the post is not forced, a
    // filtered name or one that already waits is dropped, even with value 0.
    SceneEvent_t event(flag);
    event.mUser = object;
    PostSceneEvent(event, false);
    return false;
}

bool TBaseRoom::PostObjectEvent(const std::string& name, int delayMs, TObject* object)
{
    SceneEvent_t event(name, delayMs);
    event.mUser = object;
    PostSceneEvent(event, false);
    return false;
}

void TBaseRoom::OnOwnerNotify()
{
    if (mOwner) mOwner->OnOwnerNotify();
}

void TBaseRoom::OnObjectEnter(TObject* object, const SceneMouseEvent_t& event)
{
    if (mOwner) mOwner->OnObjectEnter(object, event);
}

void TBaseRoom::OnObjectLeave(TObject* object, const SceneMouseEvent_t& event)
{
    if (mOwner) mOwner->OnObjectLeave(object, event);
}

void TBaseRoom::OnObjectOver(TObject* object, const SceneMouseEvent_t& event)
{
    if (mOwner) mOwner->OnObjectOver(object, event);
}

void TBaseRoom::OnObjectMouseDown(TObject* object, const SceneMouseEvent_t& event)
{
    if (mOwner) mOwner->OnObjectMouseDown(object, event);
}

void TBaseRoom::UpdateHintFlags(bool value)
{
    // The host's switch of the marks; no host of this game has one, so nothing is marked. The mark
    // is the blink outline, never an object's solved marker, which the object alone raises.
    constexpr bool kHostHintMarks = false;
    for (TObject* object : mObjects) {
        // A lock only rules out the links: a locked object still counts through its hint, its type
        // or the tool it needs.
        const bool linked =
            !object->IsLocked() && (!object->GetRoomLink().empty() || !object->GetRoomXoLink().empty() ||
                                    !object->GetPocketLink().empty() || !object->GetMiniGameLink().empty());
        const bool worth =
            object->CanShowHint() || linked || object->GetType() == kCollectionItemTypeId || object->NeedsTool();
        // The setter is called for unworthy objects too, so a blink raised before is put out.
        object->SetShowBlink(value && kHostHintMarks && worth);
    }
}
