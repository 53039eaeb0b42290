#include "scene/TEffectorsFactory.h"

#include "app/TLog.h"
#include "scene/TCadrEffector.h"
#include "scene/TEffector.h"
#include "scene/TParentSignalEffector.h"

namespace {
// Effector kinds that scene files name and that this game does not make yet.
const char* const kLaterKinds[] = {"random", "randomsv", "trajectory", "showpocket", "shake"};
}  // namespace

TEffector* TEffectorsFactory::Create(const std::string& typeKey)
{
    if (typeKey.empty()) return new TEffector();
    if (typeKey == "cadr") return new TCadrEffector();
    if (typeKey == "parent_signal") return new TParentSignalEffector();
    for (const char* kind : kLaterKinds) {
        if (typeKey == kind) {
            TLog::Instance()->Write("effector type \"%s\" is not in this game yet", typeKey.c_str());
            return nullptr;
        }
    }
    TLog::Instance()->Write("effector type \"%s\" is unknown", typeKey.c_str());
    return nullptr;
}
