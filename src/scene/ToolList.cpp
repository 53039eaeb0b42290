/*
 * Builds tools from scene XML into a list that owns them, and finds them by id or loads and frees
 * their pictures there. The same functions serve the global registry and other lists, since the
 * list is passed in; owned tools carry their room's name, by which the picture steps pick them
 * out.
 */
#include "scene/ToolList.h"

#include <tinyxml.h>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/TGhostCatcherTool.h"
#include "scene/TTool.h"

ToolList_t gToolRegistry;
int32_t gToolImagesLoaded = 0;
ToolMaker gToolFactory;

TTool* FindTool(const ToolList_t& tools, const std::string& name)
{
    for (const auto& tool : tools)
        if (tool && tool->GetId() == name) return tool.get();
    return nullptr;
}

std::unique_ptr<TTool> CreateTool(const std::string& type)
{
    // A null from the factory falls through to the built-in types.
    if (gToolFactory)
        if (std::unique_ptr<TTool> tool = gToolFactory(type)) return tool;
    if (type == "ghostcatcher") return std::make_unique<TGhostCatcherTool>();
    return std::make_unique<TTool>();
}

void LoadToolsList(ToolList_t& tools, const TiXmlElement* element, bool owned, const std::string& ownerName)
{
    const TiXmlElement* list = element ? element->FirstChildElement("tools") : nullptr;
    if (!list) return;
    for (const TiXmlElement* child = list->FirstChildElement("tool"); child;
         child = child->NextSiblingElement("tool")) {
        std::unique_ptr<TTool> tool = CreateTool(GetXmlString(child, "type"));
        tool->Load(child);
        if (owned) {
            tool->SetOwned(true);
            tool->SetOwnerRoom(ownerName);
        }
        // The id is checked only after Load, so a duplicate is fully built before it is destroyed
        // here; the tool already in the list stays, and pointers to it remain valid.
        if (FindTool(tools, tool->GetId())) {
            TLog::Instance()->Debug("Duplicated tool %s", tool->GetId().c_str());
            continue;
        }
        tools.push_back(std::move(tool));
    }
}

namespace {
template <typename Step> void ForToolsOf(ToolList_t& tools, bool ownedOnly, const std::string& name, Step step)
{
    // Without this an owned tool with an empty owner name would match an empty name.
    if (ownedOnly && name.empty()) return;
    for (const auto& tool : tools)
        if (!ownedOnly || (tool->IsOwned() && tool->GetOwnerRoom() == name)) step(*tool);
}
}  // namespace

void LoadToolImages(ToolList_t& tools, bool ownedOnly, const std::string& name)
{
    ForToolsOf(tools, ownedOnly, name, [](TTool& tool) { tool.LoadImages(); });
}

void FreeToolImages(ToolList_t& tools, bool ownedOnly, const std::string& name)
{
    ForToolsOf(tools, ownedOnly, name, [](TTool& tool) { tool.FreeImages(); });
}

void ClearToolRegistry()
{
    // This destroys the tools, so pointers got from FindTool on the registry must not be used
    // afterwards.
    gToolRegistry.clear();
}
