// What the frame-object tests share: object trees made through the object factory from XML text the
// way the scene loader makes them, updates stepped by the virtual clock, the child shown, and saved
// records written and read back.
#pragma once
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TBufferBin.h"
#include "app/TClock.h"
#include "scene/TGameSpace.h"
#include "scene/TObject.h"
#include "scene/TObjectFactory.h"

// Loads the element into the object and its "object" children into objects the factory makes from
// their "type", then runs the loader's last step.
inline void LoadTreeInto(TObject& object, const TiXmlElement* element, TGameSpace* scene, const std::string& folder)
{
    object.SetOwnerScene(scene);
    object.Load(element, folder);
    for (const TiXmlElement* child = element->FirstChildElement("object"); child;
         child = child->NextSiblingElement("object")) {
        const char* type = child->Attribute("type");
        std::unique_ptr<TObject> made(TObjectFactory::CreateObject(type ? type : ""));
        if (!made) continue;
        LoadTreeInto(*made, child, scene, folder);
        object.AddChild(made.release());
    }
    object.OnLoaded();
}

// The first element of the text loaded into a new T; null when the text does not parse.
template <class T>
std::unique_ptr<T> LoadTree(const std::string& xml, TGameSpace* scene = nullptr, const std::string& folder = "")
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* root = document.RootElement();
    if (!root) return nullptr;
    auto object = std::make_unique<T>();
    LoadTreeInto(*object, root, scene, folder);
    return object;
}

// The first element of the text made by the factory from its "type", with its children; null
// when the text does not parse or names no kind.
inline std::unique_ptr<TObject> MakeKind(const std::string& xml, TGameSpace* scene)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* root = document.RootElement();
    if (!root) return nullptr;
    std::unique_ptr<TObject> object(TObjectFactory::CreateObject(root->Attribute("type")));
    if (object) LoadTreeInto(*object, root, scene, "");
    return object;
}

// One frame of the game loop: the virtual clock moves on and the object steps by the time it moved.
inline void RunFrame(TObject& object, double milliseconds)
{
    const uint32_t before = TClock::GetTicks();
    TClock::Advance(milliseconds);
    object.Update(static_cast<float>(TClock::GetTicks() - before) / 1000.0f);
}

// Frames of 1/60 s, as the game loop steps them, until that long has passed.
inline void RunFramesFor(TObject& object, double seconds)
{
    constexpr double kFrame = 1000.0 / 60.0;
    for (double t = 0.0; t < seconds; t += kFrame / 1000.0) RunFrame(object, kFrame);
}

// The one visible child's place; -1 when none is visible, -2 when more than one is.
inline int ShownChild(const TObject& object)
{
    int shown = -1;
    const auto& children = object.GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i]->IsVisible()) continue;
        if (shown != -1) return -2;
        shown = static_cast<int>(i);
    }
    return shown;
}

inline std::vector<uint8_t> SaveRecord(TObject& object)
{
    TBufferBin out;
    object.SaveState(out);
    return out.GetBytes();
}

// A stream of the first count bytes (all of them by default), read from the start.
inline TBufferBin RecordStream(const std::vector<uint8_t>& bytes, size_t count = SIZE_MAX)
{
    TBufferBin in;
    for (size_t i = 0; i < bytes.size() && i < count; ++i) in.WriteByte(bytes[i]);
    return in;
}
