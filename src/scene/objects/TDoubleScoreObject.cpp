/*
 * Runs the base load first, then reads the bonus length, passing 9 as default.
 */
#include "scene/objects/TDoubleScoreObject.h"

#include "scene/objects/ObjectTimes.h"

bool TDoubleScoreObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mTime = ReadObjectSeconds(element, "time", 9.0f, mName, false);
    return true;
}
