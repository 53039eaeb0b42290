/*
 * Swaps an image's texture by name and keeps a failed load from filling the log.
 */
#include "puzzle/EffectPicture.h"

#include <set>

#include "app/TLog.h"

bool LoadEffectPicture(StaticImage& image, const std::string& name)
{
    image.FreeTexture();
    image.SetTexture(name);
    if (image.GetTexture()) return true;
    ReportMissingPicture(name);
    return false;
}

void ReportMissingPicture(const std::string& name)
{
    static std::set<std::string> sReported;
    // insert gives true only for a name not yet in the set.
    if (sReported.insert(name).second) TLog::Instance()->Write("Effect picture %s could not be loaded", name.c_str());
}
