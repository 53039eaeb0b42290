/*
 * Keeps the list of effectors that share one repeater, names the one whose update may advance it,
 * and creates the repeater that an XML element asks for.
 */
#include "scene/TRepeater.h"

#include <tinyxml.h>

#include <algorithm>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/TEffector.h"
#include "scene/TVariousTimeRepeater.h"

void TRepeater::AddEffector(TEffector* effector)
{
    if (effector && std::find(mEffectors.begin(), mEffectors.end(), effector) == mEffectors.end())
        mEffectors.push_back(effector);
}

void TRepeater::RemoveEffector(TEffector* effector)
{
    mEffectors.erase(std::remove(mEffectors.begin(), mEffectors.end(), effector), mEffectors.end());
}

bool TRepeater::AdvancesWith(const TEffector* effector) const
{
    // The first sharer in list order that is playing on a target decides. With three clones
    // playing, one gets true and two get false, so the time moves on once a frame, not three
    // times.
    for (const TEffector* sharer : mEffectors)
        if (sharer->IsPlaying() && sharer->GetTarget()) return sharer == effector;
    return false;
}

void TRepeater::RestartEffectors()
{
    // By index: a restart may reach a listener, and no copy is made on a frame that restarts.
    for (size_t i = 0; i < mEffectors.size(); ++i)
        if (mEffectors[i]->IsPlaying()) mEffectors[i]->Start();
}

TRepeater* CreateRepeater(const TiXmlElement* element, TEffector* effector)
{
    if (!element) return nullptr;
    const std::string type = GetXmlString(element, "type", "vartime");
    if (type != "vartime") {
        TLog::Instance()->Write("effector %s: repeater type \"%s\" is unknown",
                                effector ? effector->GetName().c_str() : "", type.c_str());
        return nullptr;
    }
    return new TVariousTimeRepeater(element, effector);
}
