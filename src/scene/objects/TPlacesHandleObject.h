// The handle of a picture swap puzzle: its children are places; it runs event row 0 once every
// place shows its needed picture. Presses go to the places, first to last, unless it is locked.
#pragma once
#include <cstdint>
#include <string>

#include "scene/objects/TTransparentObject.h"

class TPlacesHandleObject : public TTransparentObject {
public:
    static constexpr int32_t kTypeId = 32;

    void Draw(float alphaFactor) override;  // a flying picture is drawn over the other places
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnLoaded() override;
    void OnSceneShow() override;
    void Unlock() override;
    void Lock() override;

    // Marks every right place set; true when all are right.
    bool CheckAll();
    // CheckAll, and the handle's event row 0 when all are right and it is not locked.
    void CheckAndComplete();

    float GetMovingTime() const { return mMovingTime; }

private:
    float mMovingTime = 0.001f;   // seconds of flight per unit of distance
    bool mAlignToCenter = false;  // read, and left without effect for pictures
};

// Hands a press to the children, first to last, until one takes it; false while locked.
template <class Handle> bool RouteToPlaces(TObject& handle, Handle pass)
{
    if (handle.IsLocked()) return false;
    const auto& children = handle.GetChildren();
    for (size_t i = 0; i < children.size(); ++i)
        if (pass(*children[i])) return true;
    return false;
}

void LogStrangerChild(const TObject& handle, const TObject& child, const char* kind);

// Logs each child of a handle that is no place of its kind; such children take no part.
template <class Place> void ReportStrangers(const TObject& handle, const char* kind)
{
    for (const auto& child : handle.GetChildren())
        if (!dynamic_cast<Place*>(child.get())) LogStrangerChild(handle, *child, kind);
}
