/*
 * Maps font ids to descriptors and builds each font only when needed, either when Find first asks
 * for it or one per LoadNext call, so loading can be spread over many steps.
 */
#include "gfx/font/TFontRegistry.h"

#include "app/XmlHelpers.h"

void TFontRegistry::Load(const TiXmlElement* root)
{
    if (!root) return;
    for (const TiXmlElement* entry = root->FirstChildElement("font"); entry;
         entry = entry->NextSiblingElement("font")) {
        const std::string name = GetXmlString(entry, "name", "");
        const std::string id = GetXmlString(entry, "id", "");
        // A repeated id replaces the entry and destroys any font already built for it, so pointers
        // from Find end there.
        mFonts[id] = Entry_t{name, nullptr};
    }
}

ImageFont* TFontRegistry::Find(const std::string& id) const
{
    auto it = mFonts.find(id);
    if (it == mFonts.end()) return nullptr;
    Entry_t& entry = it->second;
    if (!entry.mFont) entry.mFont = std::make_unique<ImageFont>(entry.mDescriptor);
    return entry.mFont.get();
}

bool TFontRegistry::LoadNext()
{
    for (auto& [id, entry] : mFonts) {
        if (entry.mFont) continue;
        entry.mFont = std::make_unique<ImageFont>(entry.mDescriptor);
        return true;
    }
    return false;
}

size_t TFontRegistry::GetReadCount() const
{
    size_t read = 0;
    for (const auto& [id, entry] : mFonts) read += entry.mFont != nullptr;
    return read;
}
