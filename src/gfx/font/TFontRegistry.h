// Owns every font of the game under a text id, as "fonts.xml" lists them. Text widgets and layout
// styles find fonts here; shutdown destroys the registry and with it all fonts. Made empty on first use.
// A font reads its descriptor and atlases when it is first found, not when the list is read: the
// first screen comes up without waiting for fonts it does not show.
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
    // Reads the next font that nobody has asked for yet; false when all are read. The game calls it
    // once a frame after its first, so that a broken descriptor is still logged early.
    bool LoadNext();
    size_t GetCount() const { return mFonts.size(); }
    size_t GetReadCount() const;  // fonts whose descriptors have been read

private:
    struct Entry_t {
        std::string mDescriptor;
        std::unique_ptr<ImageFont> mFont;  // made on the first Find
    };

    TFontRegistry() = default;

    mutable std::map<std::string, Entry_t> mFonts;
};
