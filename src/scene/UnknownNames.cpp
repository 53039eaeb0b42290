/*
 * Remembers each pair of kind and name in one set shared by both functions, and logs a pair only
 * when it is new.
 */
#include "scene/UnknownNames.h"

#include <set>
#include <utility>

#include "app/TLog.h"

namespace {
std::set<std::pair<std::string, std::string>>& Noted()
{
    static std::set<std::pair<std::string, std::string>> noted;
    return noted;
}
}  // namespace

bool NoteUnknownName(const std::string& what, const std::string& name)
{
    // The kind is part of the key, so one name can be logged once as a tool and once as an item.
    if (!Noted().emplace(what, name).second) return false;
    TLog::Instance()->Write("%s %s is unknown and is ignored", what.c_str(), name.c_str());
    return true;
}

void ForgetUnknownNames()
{
    Noted().clear();
}
