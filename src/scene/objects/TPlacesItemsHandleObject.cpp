#include "scene/objects/TPlacesItemsHandleObject.h"

#include "app/XmlHelpers.h"
#include "scene/objects/ObjectTimes.h"
#include "scene/objects/TPlacesHandleObject.h"
#include "scene/objects/TPlacesItemsObject.h"

bool TPlacesItemsHandleObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TTransparentObject::Load(element, folder)) return false;
    mMovingTime = ReadObjectSeconds(element, "moving_time", 0.001f, mName, false);
    mAlignToCenter = GetXmlBool(element, "align_to_center", false);
    return true;
}

void TPlacesItemsHandleObject::OnLoaded()
{
    ReportStrangers<TPlacesItemsObject>(*this, "placesitems_handle_object");
}

void TPlacesItemsHandleObject::OnAfterLoad()
{
    TTransparentObject::OnAfterLoad();
    if (!mAlignToCenter) return;
    for (const auto& child : mChildren) {
        auto* place = dynamic_cast<TPlacesItemsObject*>(child.get());
        if (!place || place->GetDrawType() == 1) continue;
        const float dx = place->mWidth * 0.5f * place->mScaleX;
        const float dy = place->mHeight * 0.5f * place->mScaleY;
        place->SetDrawType(1);
        place->SetPosition(place->mX + dx, place->mY + dy, true);
    }
}

void TPlacesItemsHandleObject::OnSceneShow()
{
    TTransparentObject::OnSceneShow();
    for (const auto& child : mChildren)
        if (auto* place = dynamic_cast<TPlacesItemsObject*>(child.get())) place->SetHandle(this);
    CheckAndComplete();
}

bool TPlacesItemsHandleObject::CheckAll()
{
    bool all = true;
    for (const auto& child : mChildren) {
        auto* place = dynamic_cast<TPlacesItemsObject*>(child.get());
        if (!place) continue;
        if (place->IsRight())
            place->MarkSet();
        else
            all = false;
    }
    return all;
}

void TPlacesItemsHandleObject::CheckAndComplete()
{
    if (CheckAll() && !mLocked) ApplyEventReactions(0);
}

bool TPlacesItemsHandleObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    return RouteToPlaces(*this, [&event](TObject& place) { return place.OnMouseDown(event); });
}

bool TPlacesItemsHandleObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    return RouteToPlaces(*this, [&event, hoverTaken](TObject& place) { return place.OnMouseMove(event, hoverTaken); });
}

bool TPlacesItemsHandleObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    return RouteToPlaces(*this, [&event](TObject& place) { return place.OnMouseUp(event); });
}

void TPlacesItemsHandleObject::Lock()
{
    mHintEffect.reset();
    mLocked = true;
    for (const auto& child : mChildren) child->Lock();
}

void TPlacesItemsHandleObject::Unlock()
{
    mLocked = false;
    for (const auto& child : mChildren) child->Unlock();
}
