// What the two swap puzzles' handles share: their children are places of one kind, and the handle
// runs its event row 0 once every place shows what it needs. Handle is the puzzle's own class, the
// one its places report to; Place is the kind of child that takes part.
#pragma once
#include <cstdint>
#include <string>

#include "app/XmlHelpers.h"
#include "scene/objects/ObjectTimes.h"
#include "scene/objects/TTransparentObject.h"

void LogStrangerChild(const TObject& handle, const TObject& child, const char* kind);

template <class Handle, class Place> class TPlacesHandle : public TTransparentObject {
public:
    bool OnMouseDown(const SceneMouseEvent_t& event) override
    {
        return RouteToPlaces([&event](TObject& place) { return place.OnMouseDown(event); });
    }
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override
    {
        return RouteToPlaces([&event, hoverTaken](TObject& place) { return place.OnMouseMove(event, hoverTaken); });
    }
    bool OnMouseUp(const SceneMouseEvent_t& event) override
    {
        return RouteToPlaces([&event](TObject& place) { return place.OnMouseUp(event); });
    }
    bool Load(const TiXmlElement* element, const std::string& folder) override
    {
        if (!TTransparentObject::Load(element, folder)) return false;
        mMovingTime = ReadObjectSeconds(element, "moving_time", 0.001f, mName, false);
        mAlignToCenter = GetXmlBool(element, "align_to_center", false);
        return true;
    }
    // Such children take no part; said once per child, at load.
    void OnLoaded() override
    {
        for (const auto& child : mChildren)
            if (!dynamic_cast<Place*>(child.get())) LogStrangerChild(*this, *child, Handle::kKey);
    }
    void OnSceneShow() override
    {
        TTransparentObject::OnSceneShow();
        for (const auto& child : mChildren)
            if (auto* place = dynamic_cast<Place*>(child.get())) place->SetHandle(static_cast<Handle*>(this));
        CheckAndComplete();
    }
    void Unlock() override
    {
        mLocked = false;
        for (const auto& child : mChildren) child->Unlock();
    }
    void Lock() override
    {
        mHintEffect.reset();
        mLocked = true;
        for (const auto& child : mChildren) child->Lock();
    }

    // Marks every right place set; true when all are right.
    bool CheckAll()
    {
        bool all = true;
        for (const auto& child : mChildren) {
            auto* place = dynamic_cast<Place*>(child.get());
            if (!place) continue;
            if (place->IsRight())
                place->MarkSet();
            else
                all = false;
        }
        return all;
    }
    // CheckAll, and the handle's event row 0 when all are right and it is not locked.
    void CheckAndComplete()
    {
        if (CheckAll() && !mLocked) ApplyEventReactions(0);
    }

protected:
    float mMovingTime = 0.001f;  // seconds of flight per unit of distance
    bool mAlignToCenter = false;

private:
    // Hands a press to the children, first to last, until one takes it; false while locked.
    template <class Pass> bool RouteToPlaces(Pass pass)
    {
        if (IsLocked()) return false;
        for (size_t i = 0; i < mChildren.size(); ++i)
            if (pass(*mChildren[i])) return true;
        return false;
    }
};
