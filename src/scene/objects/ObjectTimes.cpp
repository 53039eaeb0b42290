/*
 * Reads one time attribute, replaces an unusable value with the default and logs at most one line
 * per call.
 */
#include "scene/objects/ObjectTimes.h"

#include <cmath>

#include "app/TLog.h"
#include "app/XmlHelpers.h"

float ReadObjectSeconds(const TiXmlElement* element, const char* key, float defaultValue, const std::string& object,
                        bool mustBePositive, bool* reported)
{
    if (reported) *reported = false;
    const float seconds = GetXmlFloat(element, key, defaultValue);
    // NaN compares false with 0, so the finite test is needed beside the sign test. A value of -2
    // with a default of 0.5 logs a line and gives 0.5.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        TLog::Instance()->Write("object %s: \"%s\" %s is not a time in seconds, %g used", object.c_str(), key,
                                GetXmlString(element, key).c_str(), static_cast<double>(defaultValue));
        if (reported) *reported = true;
        return defaultValue;
    }
    if (mustBePositive && seconds == 0.0f) {
        TLog::Instance()->Write("object %s: \"%s\" is 0, so it steps once per update", object.c_str(), key);
        if (reported) *reported = true;
    }
    return seconds;
}
