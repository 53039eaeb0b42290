// The base of the stage-map and level-complete tests: the widget test's screen and window manager,
// the shipped layouts of both windows with the shipped global records, plain art of known colours
// for what the pixel probes look at, a level catalogue of tiny 2 x 2 pictures, and a player whose
// folder "1" holds the progress files.
#pragma once
#include <SDL.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "TestCaseName.h"
#include "WidgetTest.h"

class MapScreenTest : public WidgetTest {
protected:
    // The colours of the art the probes see.
    static constexpr uint32_t kBackground = 0xFF3050A0;  // the map's backdrop
    static constexpr uint32_t kCard = 0xFFD0C8B0;        // the card behind a thumbnail
    static constexpr uint32_t kMark = 0xFF00C000;        // the completion mark, 48 x 48
    // The four colours of every level picture: cell (0, 0), (1, 0), (0, 1), (1, 1).
    static const std::vector<SDL_Color> kPalette;

    void SetUp() override;
    void TearDown() override;

    // Writes "textures/pics/" + name, a 2 x 2 picture of kPalette, one colour per cell.
    void WritePicture(const std::string& name) const;
    // The player's progress file of a picture: no mistakes, then one byte per cell (255 unpainted).
    void WriteProgress(const std::string& pictureTitle, const std::vector<uint8_t>& cells) const;
    // Loads the catalogue from a "stages.xml" holding these stage lists (inner XML of "stages" and
    // "stagesusual", folder "pics/") and sizes the profile's results to it.
    void LoadCatalogue(const std::string& stages, const std::string& stagesUsual);
    // Gives the first n levels of a mode's first stage a best score.
    void FinishFirstLevels(int32_t mode, int32_t n);
    // A level element for the catalogue.
    static std::string Level(const std::string& file);
};
