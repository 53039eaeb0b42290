// "stages.xml": the two stage lists with their levels, frames, secrets, layout styles and stage sound
// lists, then the profile sized and checked against the catalogue the file made.
#include "FuzzSupport.h"
#include "app/TUserInfo.h"
#include "media/TSoundManager.h"
#include "puzzle/TLevelCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    TSoundManager::SetAudioThreadEnabled(false);
    FuzzWrite("stages.xml", data, size);
    TLevelCatalogue* catalogue = TLevelCatalogue::Instance();
    catalogue->LoadStages("stages.xml");
    for (int32_t mode = 0; mode < 2; ++mode)
        for (int32_t stage = 0; stage < catalogue->GetStageCount(mode); ++stage)
            for (int32_t level = 0; level < catalogue->GetLevelCount(stage, mode); ++level) {
                if (TLevelInfoMosaic* picture = catalogue->GetMosaicLevel(stage, level, mode))
                    for (int difficulty = 0; difficulty < 5; ++difficulty) picture->GetStars(difficulty);
                GlobalLevelIndex(stage, level, mode);
            }
    catalogue->LoadFrameTextures();
    for (int32_t type = 0; type < 4; ++type) catalogue->FindGameTypePreview(type);
    GetUserInfo()->Reset();
    DestroyUserInfo();
    TLevelCatalogue::Destroy();
    FuzzEndInput();
    return 0;
}
