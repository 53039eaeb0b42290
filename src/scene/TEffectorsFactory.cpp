/*
 * Turns a type key into a new effector by exact comparison. An empty key, as from an element
 * without a type, gives the plain keyframe effector; an unknown key is logged and gives null,
 * which the scene loader skips. A new effector type needs a line here.
 */
#include "scene/TEffectorsFactory.h"

#include "app/TLog.h"
#include "scene/TCadrEffector.h"
#include "scene/TEffector.h"
#include "scene/TParentSignalEffector.h"
#include "scene/TRandomEffector.h"
#include "scene/TRandomEffectorOwnSV.h"
#include "scene/TShakeEffector.h"
#include "scene/TShowPocketEffector.h"
#include "scene/TTrajectoryEffector.h"

TEffector* TEffectorsFactory::Create(const std::string& typeKey)
{
    if (typeKey.empty()) return new TEffector();
    if (typeKey == "cadr") return new TCadrEffector();
    if (typeKey == "parent_signal") return new TParentSignalEffector();
    if (typeKey == "random") return new TRandomEffector();
    if (typeKey == "randomsv") return new TRandomEffectorOwnSV();
    if (typeKey == "trajectory") return new TTrajectoryEffector();
    if (typeKey == "showpocket") return new TShowPocketEffector();
    if (typeKey == "shake") return new TShakeEffector();
    TLog::Instance()->Write("effector type \"%s\" is unknown", typeKey.c_str());
    return nullptr;
}
