// What the puzzle objects share: the lists of numbers their scene files give, and index checks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

// A comma-separated list, each entry read as an integer (what is no number reads as 0).
std::vector<int32_t> ReadIntList(const TiXmlElement* element, const char* key);

// Whether index names one of count entries; when not, one log line naming the object and the key.
bool CheckIndex(int32_t index, size_t count, const std::string& object, const char* key);
