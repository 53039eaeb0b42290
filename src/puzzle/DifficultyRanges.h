// The ready-made difficulty presets (casual, normal, expert, and the starting values of custom, in
// that order) and the ranges within which the player sets a custom one, from "settings.xml".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/TBasePaintByNumberSettings.h"
#include "common/TSingleton.h"

class TiXmlElement;

// Zeroed, without presets, until loaded.
struct DifficultyRanges_t : public TSingleton<DifficultyRanges_t> {
    // The six ranges from the root's attributes, then one preset per "settings" child in document
    // order; an attribute missing from the file takes its default.
    void Load(const TiXmlElement* root);

    int32_t mFillColorRechargeMin = 0;
    int32_t mFillColorRechargeMax = 0;
    int32_t mErrorsMin = 0;
    int32_t mErrorsMax = 0;
    int32_t mSecsPerOneCellMin = 0;  // whole seconds
    int32_t mSecsPerOneCellMax = 0;
    std::vector<TBasePaintByNumberSettings> mPresets;  // indexed by the difficulty mode
};

// Reads the file into the singleton; a missing or broken file is logged by the XML reader and leaves
// the singleton as it was. True when the file was read.
bool LoadDifficultyRanges(const std::string& path);
