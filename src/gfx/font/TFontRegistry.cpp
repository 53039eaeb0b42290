#include "gfx/font/TFontRegistry.h"

#include "app/XmlHelpers.h"

void TFontRegistry::Load(const TiXmlElement* root)
{
    if (!root) return;
    for (const TiXmlElement* entry = root->FirstChildElement("font"); entry;
         entry = entry->NextSiblingElement("font")) {
        const std::string name = GetXmlString(entry, "name", "");
        const std::string id = GetXmlString(entry, "id", "");
        mFonts[id] = std::make_unique<ImageFont>(name);
    }
}

ImageFont* TFontRegistry::Find(const std::string& id) const
{
    auto it = mFonts.find(id);
    return it == mFonts.end() ? nullptr : it->second.get();
}
