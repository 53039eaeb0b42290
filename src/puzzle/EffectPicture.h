// Pictures of the board's effects: a missing one is logged once by name and the effect goes on
// without it, since several effects ask for their picture every frame.
#pragma once
#include <string>

#include "gfx/StaticImage.h"

// Frees the image's texture and sets it by name; false when the picture could not be loaded.
bool LoadEffectPicture(StaticImage& image, const std::string& name);
// Logs the first time a picture of this name is found missing.
void ReportMissingPicture(const std::string& name);
