// The object tree the scene fuzz targets and their seeds share: a chest that gives tools and moves,
// with a lid that counts clicks and animates and a lock that needs a key, in a room named "hall".
#pragma once
#include <tinyxml.h>

#include <memory>
#include <string>

#include "scene/TGameSpace.h"
#include "scene/TObject.h"

inline const char kFuzzObjectTree[] =
    R"(<object id='chest' moveable='1' x='10' y='20' w='40' h='30' cob='1' tools='key;coin,false' toolsae='gem,true'>
    <object id='lid' maxclicks='5' hint='a,b,c' x='12' y='22' w='8' h='8' cob='1' texrects='0.0.8.8' frames='4'
        texw='16' animmode='loop' framedelay='0.1'/>
    <object id='lock' tool='key' l='1' x='30' y='30' w='5' h='5' cob='1' effector='sway'/>
</object>)";

// Loads an element and its "object" children the way a scene does.
inline std::unique_ptr<TObject> FuzzLoadObject(const TiXmlElement* element, TGameSpace* scene, int depth = 0)
{
    auto object = std::make_unique<TObject>();
    object->SetOwnerScene(scene);
    object->Load(element, "rooms/hall/");
    // Deep nesting is the XML parser's problem, not the object's: stop where a scene file never goes.
    if (depth < 32)
        for (const TiXmlElement* child = element->FirstChildElement("object"); child;
             child = child->NextSiblingElement("object"))
            object->AddChild(FuzzLoadObject(child, scene, depth + 1).release());
    object->OnLoaded();
    return object;
}

inline std::unique_ptr<TObject> FuzzLoadObjectText(const std::string& text, TGameSpace* scene)
{
    TiXmlDocument document;
    document.Parse(text.c_str());
    const TiXmlElement* root = document.RootElement();
    return root ? FuzzLoadObject(root, scene) : nullptr;
}
