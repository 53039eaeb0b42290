/*
 * Prepares the world that the map screens run in: SetUp puts art, layouts and a one-player
 * settings object in place, the helpers write pictures, progress files and a level catalogue, and
 * TearDown dismantles it all in a fixed order. A test loads the catalogue before it gives levels a
 * score, because loading resets the results of both modes. Progress files have to be written
 * before the thumbnails that read them are loaded.
 */
#include "MapScreenTest.h"

#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "puzzle/TBoardMahjong.h"
#include "puzzle/TLevelCatalogue.h"
#include "ui/TMyWindowManager.h"
#include "ui/layout/TUIInfoHolder.h"

namespace {
// One player, id 1: the screens only ask for the folder of the current player.
class TOnePlayerSettings : public TSettings {
public:
    std::string GetCurrentUserIdText() const override { return "1"; }
    int32_t GetCurrentUserIndex() const override { return 0; }
    int32_t GetUserCount() const override { return 1; }
    // The profile goes to and comes from its file, as the main menu's reload expects.
    bool LoadCurrentUser() override { return GetUserInfo()->Load("user:user1"); }
    bool SaveCurrentUser() override { return GetUserInfo()->Save("user:user1"); }
};

// An opaque rim four pixels wide, columns and rows 0 to 3 and 212 to 215; the rest has zero alpha,
// so the card shows through the frame.
uint32_t Frame216(int x, int y)
{
    return (x < 4 || y < 4 || x >= 212 || y >= 212) ? 0xFFFFD000u : 0u;
}
}  // namespace

const std::vector<SDL_Color> MapScreenTest::kPalette = {
    {200, 40, 40, 255}, {40, 160, 60, 255}, {40, 70, 200, 255}, {240, 210, 60, 255}};

void MapScreenTest::SetUp()
{
    WidgetTest::SetUp();
    UseShippedAssets({"ui/map.xml", "ui/levelcomplete.xml", "ui/interface.xml", "ui/tutorial.xml",
                      "textures/gui/buttons", "textures/gui/windows", "textures/gui/button_wide.png",
                      "textures/gui/pagedots.png"});
    SaveSolidPng("textures/gui/backgrounds/map.png", 1366, 768, kBackground);
    SaveSolidPng("textures/map/level.png", 216, 216, kCard);
    SavePng("textures/map/frame.png", 216, 216, Frame216);
    SaveSolidPng("textures/tilesets/complete.png", 48, 48, kMark);
    SaveSolidPng("textures/scuare1.png", 1, 1, 0xFFF4F4F4u);
    SaveSolidPng("textures/scuare1white.png", 1, 1, 0xFFFFFFFFu);
    gInterfaceInfoHolder.Load(LoadXmlFile("ui/interface.xml"));
    FreeXmlFile();
    gSettings = new TOnePlayerSettings();
    WriteUserFile("1/.keep", "");
}

void MapScreenTest::TearDown()
{
    // The windows first, as the game's shutdown does (a room window points at the board), then the
    // board before the renderer goes: its picture holds textures.
    TMyWindowManager::Destroy();
    TBoardMahjong::Destroy();
    TLevelCatalogue::Destroy();
    WidgetTest::TearDown();
    // Freed only once the windows, the board and the base fixture are gone; the null keeps a
    // dangling pointer from the next test.
    delete gSettings;
    gSettings = nullptr;
}

void MapScreenTest::WritePicture(const std::string& name) const
{
    // The palette index equals the cell number: (1, 0) gives 1 and (0, 1) gives 2, so the progress
    // bytes 0, 1, 2, 3 paint the picture whole.
    SaveIndexedPng("textures/pics/" + name, 2, 2, kPalette,
                   [](int x, int y) { return static_cast<uint8_t>(y * 2 + x); });
}

void MapScreenTest::WriteProgress(const std::string& pictureTitle, const std::vector<uint8_t>& cells) const
{
    // Four zero bytes precede the cells, so a 2 x 2 picture's file has 8 bytes; a fifth cell makes
    // 9, as for a picture of another size.
    std::string bytes(4, '\0');
    for (uint8_t cell : cells) bytes.push_back(static_cast<char>(cell));
    WriteUserFile("1/" + pictureTitle + ".dat", bytes);
}

std::string MapScreenTest::Level(const std::string& file)
{
    return "<level filename=\"" + file + "\" laytype=\"0\" name=\"" + file +
           "\" stars=\"complete,2error,1hint; complete,0error,0hint; complete,1error,90time; complete\"/>";
}

void MapScreenTest::LoadCatalogue(const std::string& stages, const std::string& stagesUsual)
{
    WriteAssetFile("stages.xml", "<root><stages folder=\"pics/\">" + stages +
                                     "</stages><stagesusual folder=\"pics/\">" + stagesUsual + "</stagesusual></root>");
    TLevelCatalogue::Instance()->LoadStages("stages.xml");
    // Reset follows the load because the results are sized to the new catalogue; earlier scores
    // are lost.
    for (int32_t mode = 0; mode < TUserInfo::kModeCount; ++mode) GetUserInfo()->GetModeProgress(mode).Reset(mode);
}

void MapScreenTest::FinishFirstLevels(int32_t mode, int32_t n)
{
    std::vector<LevelProgress_t>& results = GetUserInfo()->GetModeProgress(mode).mResults;
    // An n beyond the list marks all of it. With three levels, n = 2 leaves the last unscored and
    // the next stage locked.
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(results.size()); ++i) results[i].mBestScore = 100;
}
