/*
 * Turns a comma-separated attribute into integers and checks indexes against a count, logging the
 * ones out of range.
 */
#include "scene/objects/PuzzleParts.h"

#include <tinyxml.h>

#include <cstdlib>

#include "app/TLog.h"
#include "app/XmlHelpers.h"

std::vector<int32_t> ReadIntList(const TiXmlElement* element, const char* key)
{
    std::vector<std::string> entries;
    GetXmlStringList(element, key, ',', entries);
    std::vector<int32_t> values;
    values.reserve(entries.size());
    // atoi stops at the first character that is no digit, so "3,x,12a" gives 3, 0, 12.
    for (const std::string& entry : entries) values.push_back(static_cast<int32_t>(std::atoi(entry.c_str())));
    return values;
}

bool CheckIndex(int32_t index, size_t count, const std::string& object, const char* key)
{
    // With 4 entries 0 to 3 pass; with none every index fails.
    if (index >= 0 && static_cast<size_t>(index) < count) return true;
    TLog::Instance()->Write("object %s: %s %d is not one of its %zu entries", object.c_str(), key, index, count);
    return false;
}
