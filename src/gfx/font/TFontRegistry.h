// Owns every font of the game under a text id, as "fonts.xml" lists them. Text widgets and layout
// styles find fonts here; shutdown destroys the registry and with it all fonts. Made empty on first use.
#pragma once
#include <tinyxml.h>

#include <map>
#include <memory>
#include <string>

#include "common/TSingleton.h"
#include "gfx/font/ImageFont.h"

class TFontRegistry : public TSingleton<TFontRegistry> {
    friend class TSingleton<TFontRegistry>;

public:
    // One font per "font" child ("name": its descriptor, "id"); a repeated id replaces the earlier font.
    void Load(const TiXmlElement* root);
    ImageFont* Find(const std::string& id) const;  // exact, case-sensitive; null when absent
    size_t GetCount() const { return mFonts.size(); }

private:
    TFontRegistry() = default;

    std::map<std::string, std::unique_ptr<ImageFont>> mFonts;
};
