#include "scene/TBaseRoom.h"

#include <algorithm>

#include "app/TBaseBuffer.h"
#include "app/TBufferBin.h"
#include "app/THopaBaseUserInfo.h"
#include "app/TLog.h"
#include "app/TTermins.h"
#include "gfx/TGameCursors.h"
#include "scene/SceneEvent.h"
#include "scene/TObject.h"
#include "scene/TSceneOwnerListener.h"

namespace {
bool Overlaps(const Rect_t& lens, TObject* object)
{
    const float x = object->GetX(), y = object->GetY();
    const float w = static_cast<float>(object->GetWidth()), h = static_cast<float>(object->GetHeight());
    const float left = static_cast<float>(lens.x), top = static_cast<float>(lens.y);
    return x < left + static_cast<float>(lens.w) && y < top + static_cast<float>(lens.h) && left < x + w && top < y + h;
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
    ForgetUsedToolEntries();
    TGameSpace::Clear(true);
    TBaseRoom::ClearObjects(true);
    mDelayedDraws.mOwns = mOwnsDelayedDraws;
    mDelayedDraws.Clear();
}

void TBaseRoom::Clear(bool all)
{
    if (all) ForgetUsedToolEntries();
    TGameSpace::Clear(all);
    ClearObjects(all);
}

void TBaseRoom::ClearObjects(bool all)
{
    if (all) ForgetUsedToolEntries();
    for (TObject* object : mObjects) object->ClearChildren();
    if (!all) return;
    for (TObject* object : mObjects) delete object;
    mObjects.clear();
}

void TBaseRoom::ForgetUsedToolEntries()
{
    // The objects take their own entries out as they go; a room that goes takes out every entry
    // of its scene too, so the global list can never point into a room that no longer exists.
    auto mine = [this](const ToolEntry_t* entry) {
        return entry && entry->mOwner && entry->mOwner->GetOwnerScene() == this;
    };
    gUsedToolEntries.erase(std::remove_if(gUsedToolEntries.begin(), gUsedToolEntries.end(), mine),
                           gUsedToolEntries.end());
}

bool TBaseRoom::LoadObjectsState(TBaseBuffer& in)
{
    bool ok = true;
    if (mSkipObjectStates) {
        // This copy is replaced by a later one: read past it without touching the objects, so
        // that what a loaded record starts in an object happens once.
        for (size_t i = 0; i < mObjects.size(); ++i) {
            TBufferBin record;
            in.ReadBuffer(record);
        }
    } else {
        ok = TGameSpace::LoadObjectsState(in);
    }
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
    if (DrawObject* marker = mDelayedDraws.FindMarker()) {
        mDelayedDraws.Remove(marker);
        // Taken out of a list that owned it, nothing else would ever delete it.
        if (mOwnsDelayedDraws) delete marker;
    }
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

bool TBaseRoom::IsLensObject(const TObject* object)
{
    const int32_t type = object->GetType();
    return type == kGhostTypeId || type == kInfraredTypeId;
}

void TBaseRoom::UpdateLensObject(TObject* object, float dt)
{
    // Seen only through the lens: frozen while no lens overlaps it.
    Rect_t lens;
    float x = 0.0f, y = 0.0f;
    if (FindLensSlot(x, y) && FindLens(x, y, lens) && Overlaps(lens, object)) object->Update(dt);
}

bool TBaseRoom::Update(float dt)
{
    TGameSpace::Update(dt);
    if (mOwner) mOwner->OnSceneUpdate(this);
    // By index: an object's update may ask the scene to act, but never to add top-level objects.
    for (size_t i = 0; i < mObjects.size(); ++i) {
        TObject* object = mObjects[i];
        if (IsLensObject(object))
            UpdateLensObject(object, dt);
        else
            object->Update(dt);
    }
    if (ItemsList* list = GetCurrentList(); list && !list->GetShownItems().empty()) list->Update(dt);
    mDelayedDraws.Update(dt);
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
    BeginClip();
    for (TObject* object : mObjects) {
        if (object->GetDrawZ() != 0) continue;
        if (object->GetType() == kGhostTypeId) {
            const TGameCursors* cursors = TGameCursors::Existing();
            Rect_t lens;
            if (!cursors ||
                !FindLens(static_cast<float>(cursors->GetMouseX()), static_cast<float>(cursors->GetMouseY()), lens) ||
                !Overlaps(lens, object))
                continue;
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
    // The host's switch of the marks; no host of this game has one, so nothing is marked.
    constexpr bool kHostHintMarks = false;
    for (TObject* object : mObjects) {
        const bool linked =
            !object->IsLocked() && (!object->GetRoomLink().empty() || !object->GetRoomXoLink().empty() ||
                                    !object->GetPocketLink().empty() || !object->GetMiniGameLink().empty());
        const bool worth =
            object->CanShowHint() || linked || object->GetType() == kMapObjectTypeId || object->NeedsTool();
        object->SetMarkFlag(value && kHostHintMarks && worth);
    }
}
