// The colour lists of "settings.xml": the base over-colours in order and named ones by id. Loaded at
// start-up and kept until shutdown.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "common/Color.h"
#include "common/TSingleton.h"

class TiXmlElement;

struct OverColors_t : public TSingleton<OverColors_t> {
    static void Free() { Destroy(); }

    // "baseovercolor" children replace the base list; "overcolor" children add to the map by "id".
    // A missing "color" is transparent black.
    void Load(const TiXmlElement* root);

    std::vector<Color_t> mBaseColors;
    std::map<std::string, Color_t> mColors;
};

// Reads the file into the singleton; a missing or broken file is logged by the XML reader. True
// when the file was read.
bool LoadOverColors(const std::string& path);
