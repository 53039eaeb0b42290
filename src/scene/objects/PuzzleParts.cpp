#include "scene/objects/PuzzleParts.h"

#include <tinyxml.h>

#include <cstdlib>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/TObject.h"

namespace {
// A child's input may make its scene change the list: walk it by index, from the end.
template <class Offer> bool OfferToChildren(TObject& object, Offer offer)
{
    for (size_t i = object.GetChildren().size(); i > 0; --i) {
        const auto& children = object.GetChildren();
        if (i > children.size()) continue;
        if (offer(*children[i - 1])) return true;
    }
    return false;
}
}  // namespace

bool PassMouseDown(TObject& object, const SceneMouseEvent_t& event)
{
    if (!object.IsVisible()) return false;
    const bool own = object.TObject::OnMouseDown(event);
    if (OfferToChildren(object, [&](TObject& child) { return child.OnMouseDown(event); })) return true;
    return own;
}

bool PassMouseMove(TObject& object, const SceneMouseEvent_t& event, bool* hoverTaken)
{
    if (!object.IsVisible()) return false;
    const bool own = object.TObject::OnMouseMove(event, hoverTaken);
    if (OfferToChildren(object, [&](TObject& child) { return child.OnMouseMove(event, hoverTaken); })) return true;
    return own;
}

bool PassMouseUp(TObject& object, const SceneMouseEvent_t& event)
{
    if (!object.IsVisible()) return false;
    const bool own = object.TObject::OnMouseUp(event);
    if (OfferToChildren(object, [&](TObject& child) { return child.OnMouseUp(event); })) return true;
    return own;
}

std::vector<int32_t> ReadIntList(const TiXmlElement* element, const char* key)
{
    std::vector<std::string> entries;
    GetXmlStringList(element, key, ',', entries);
    std::vector<int32_t> values;
    values.reserve(entries.size());
    for (const std::string& entry : entries) values.push_back(static_cast<int32_t>(std::atoi(entry.c_str())));
    return values;
}

bool CheckIndex(int32_t index, size_t count, const std::string& object, const char* key)
{
    if (index >= 0 && static_cast<size_t>(index) < count) return true;
    TLog::Instance()->Write("object %s: %s %d is not one of its %zu entries", object.c_str(), key, index, count);
    return false;
}
