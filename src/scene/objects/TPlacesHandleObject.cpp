#include "scene/objects/TPlacesHandleObject.h"

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/objects/ObjectTimes.h"
#include "scene/objects/TPlacesObject.h"

void LogStrangerChild(const TObject& handle, const TObject& child, const char* kind)
{
    TLog::Instance()->Write("%s %s: child %s is no place of its kind and takes no part", kind, handle.mName.c_str(),
                            child.mName.c_str());
}

bool TPlacesHandleObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TTransparentObject::Load(element, folder)) return false;
    mMovingTime = ReadObjectSeconds(element, "moving_time", 0.001f, mName, false);
    mAlignToCenter = GetXmlBool(element, "align_to_center", false);
    return true;
}

void TPlacesHandleObject::OnLoaded()
{
    ReportStrangers<TPlacesObject>(*this, "places_handle_object");
}

void TPlacesHandleObject::OnSceneShow()
{
    TTransparentObject::OnSceneShow();
    for (const auto& child : mChildren)
        if (auto* place = dynamic_cast<TPlacesObject*>(child.get())) place->SetHandle(this);
    CheckAndComplete();
}

bool TPlacesHandleObject::CheckAll()
{
    bool all = true;
    for (const auto& child : mChildren) {
        auto* place = dynamic_cast<TPlacesObject*>(child.get());
        if (!place) continue;
        if (place->IsRight())
            place->MarkSet();
        else
            all = false;
    }
    return all;
}

void TPlacesHandleObject::CheckAndComplete()
{
    if (CheckAll() && !mLocked) ApplyEventReactions(0);
}

void TPlacesHandleObject::Draw(float alphaFactor)
{
    TTransparentObject::Draw(alphaFactor);
    if (!mVisible) return;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        auto* place = dynamic_cast<TPlacesObject*>(mChildren[i].get());
        if (place && place->IsFlying()) place->Draw(alphaFactor);
    }
}

bool TPlacesHandleObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    return RouteToPlaces(*this, [&event](TObject& place) { return place.OnMouseDown(event); });
}

bool TPlacesHandleObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    return RouteToPlaces(*this, [&event, hoverTaken](TObject& place) { return place.OnMouseMove(event, hoverTaken); });
}

bool TPlacesHandleObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    return RouteToPlaces(*this, [&event](TObject& place) { return place.OnMouseUp(event); });
}

void TPlacesHandleObject::Lock()
{
    mHintEffect.reset();
    mLocked = true;
    for (const auto& child : mChildren) child->Lock();
}

void TPlacesHandleObject::Unlock()
{
    mLocked = false;
    for (const auto& child : mChildren) child->Unlock();
}
