/*
 * Joins folder and "filename" without adding a separator, so the folder must end with its own
 * slash.
 */
#include "puzzle/TLevelInfo.h"

#include "app/XmlHelpers.h"

void TLevelInfo::Load(const TiXmlElement* element, const std::string& folder)
{
    const std::string name = GetXmlString(element, "filename");
    const size_t first = name.find_first_not_of(' ');
    mFileName = folder + (first == std::string::npos ? std::string() : name.substr(first));
}
