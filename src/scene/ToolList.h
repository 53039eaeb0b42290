// The tool lists: the global registry of room-owned tools, and the loader, lookups and image steps
// that rooms use on it and on their own lists of global tools.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TTool;
class TiXmlElement;

using ToolList_t = std::vector<std::unique_ptr<TTool>>;
using ToolMaker = std::function<std::unique_ptr<TTool>(const std::string& type)>;

// The room-owned tools of every room loaded so far; they live as long as the program.
extern ToolList_t gToolRegistry;
// How many tools have their pictures loaded.
extern int32_t gToolImagesLoaded;
// The host's tool factory; none in this game. It may answer null to leave a type to CreateTool.
extern ToolMaker gToolFactory;

// The tool of that id, or null.
TTool* FindTool(const ToolList_t& tools, const std::string& name);
// The host's factory's tool when it makes one; else a ghost catcher for "ghostcatcher", else a plain tool.
std::unique_ptr<TTool> CreateTool(const std::string& type);
// Reads the "tool" children of the element's first "tools" child; a duplicated id keeps the first.
void LoadToolsList(ToolList_t& tools, const TiXmlElement* element, bool owned, const std::string& ownerName);
// With ownedOnly the tools owned by the room of that name (none for an empty name), else all.
void LoadToolImages(ToolList_t& tools, bool ownedOnly, const std::string& name);
void FreeToolImages(ToolList_t& tools, bool ownedOnly, const std::string& name);
// Empties the registry, so a test starts clean.
void ClearToolRegistry();
