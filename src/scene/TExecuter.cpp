#include "scene/TExecuter.h"

#include "app/TLog.h"

std::map<std::string, std::unique_ptr<TExecuter>> gExecuters;

TExecuter* FindExecuter(const std::string& name)
{
    auto it = gExecuters.find(name);
    if (it != gExecuters.end()) return it->second.get();
    TLog::Instance()->Debug("Wrong executer %s", name.c_str());
    return nullptr;
}

void DestroyExecuters()
{
    gExecuters.clear();
}
