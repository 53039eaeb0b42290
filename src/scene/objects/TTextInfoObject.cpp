/*
 * Adds one text attribute to the base load and fails only with it.
 */
#include "scene/objects/TTextInfoObject.h"

#include "app/XmlHelpers.h"

bool TTextInfoObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mText = GetXmlString(element, "text");
    return true;
}
