/*
 * Keeps one executer per name in a global map that owns them, and hands out plain pointers to
 * them. A static object fills the map before main runs; lookups of unknown names are logged and
 * answer null.
 */
#include "scene/TExecuter.h"

#include "app/TLog.h"
#include "scene/TGiveTool.h"
#include "scene/TGiveToolAfterTool.h"
#include "scene/THintExecuter.h"
#include "scene/TIteractionExecuter.h"
#include "scene/TToolToolExecuter.h"
#include "scene/TXODoubleScoresExecuter.h"
#include "scene/TXOExecuter.h"
#include "scene/TXOMissExecuter.h"
#include "scene/UnknownNames.h"

// Must stay above gExecutersAtStart: statics in one source file are built in order, and that
// object's constructor writes into this map.
std::map<std::string, std::unique_ptr<TExecuter>> gExecuters;

namespace {
template <typename T> void Register(const char* name)
{
    // A name already taken keeps its executer: objects may already share it.
    if (!gExecuters.count(name)) gExecuters[name] = std::make_unique<T>();
}

// Every executer is there before any scene loads.
struct TExecutersAtStart {
    TExecutersAtStart() { RegisterExecuters(); }
} gExecutersAtStart;
}  // namespace

void RegisterExecuters()
{
    Register<TXOExecuter>("xo");
    Register<TXOMissExecuter>("xomiss");
    Register<TXODoubleScoresExecuter>("xodouble");
    Register<TGiveTool>("tool");
    Register<TGiveToolAfterTool>("toolaftertool");
    Register<TToolToolExecuter>("tooltool");
    Register<THintExecuter>("hint");
    Register<TIteractionExecuter>("iteraction");
}

TExecuter* FindExecuter(const std::string& name)
{
    auto it = gExecuters.find(name);
    if (it != gExecuters.end()) return it->second.get();
    TLog::Instance()->Debug("Wrong executer %s", name.c_str());
    NoteUnknownName("executer", name);
    return nullptr;
}

// Pointers handed out by FindExecuter dangle after this, so the objects that hold them must be
// done with them.
void DestroyExecuters()
{
    gExecuters.clear();
}
