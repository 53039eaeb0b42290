// What the puzzle objects share: input passed on to their children the way a see-through container
// passes it, and the lists of numbers their scene files give.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scene/SceneMouseEvent.h"

class TObject;
class TiXmlElement;

// Nothing while the object is hidden; else the object's own handling first, then the children from
// the topmost (the last) down, until one takes the event. True when a child took it, else the
// object's own answer.
bool PassMouseDown(TObject& object, const SceneMouseEvent_t& event);
bool PassMouseMove(TObject& object, const SceneMouseEvent_t& event, bool* hoverTaken);
bool PassMouseUp(TObject& object, const SceneMouseEvent_t& event);

// A comma-separated list, each entry read as an integer (what is no number reads as 0).
std::vector<int32_t> ReadIntList(const TiXmlElement* element, const char* key);

// Whether index names one of count entries; when not, one log line naming the object and the key.
bool CheckIndex(int32_t index, size_t count, const std::string& object, const char* key);
