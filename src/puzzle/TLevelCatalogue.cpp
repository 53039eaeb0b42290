/*
 * Builds the level catalogue from the stages XML and answers lookups by stage, level and mode.
 * LoadStages drops the old content, then reads frames, stage lists, layouts and secrets while the
 * document is open; secrets come last because they are copied into picture levels that must
 * already exist. Stages and levels are held by unique_ptr, so a pointer to one holds until
 * FreeStages or a reload. Global level indices run through the stages of one mode as a single
 * sequence, and the player's results are found by that index.
 */
#include "puzzle/TLevelCatalogue.h"

#include <algorithm>

#include "app/TLog.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "media/TSoundManager.h"
#include "puzzle/TLevelInfoMosaic.h"
#include "puzzle/TMosaicLayoutInfo.h"

namespace {
const char kStagesFile[] = "stages.xml";
const char kSoundTag[] = "sound";

// The record of a level element's "type", compared exactly; null for a type no record has.
std::unique_ptr<TLevelInfo> MakeLevel(const std::string& type)
{
    // An element without a type counts as a picture level. This is the only branch that makes a
    // TLevelInfoMosaic, which the casts after IsPicture depend on.
    if (type.empty() || type == "mahjong") return std::make_unique<TLevelInfoMosaic>();
    if (type == "xo") return std::make_unique<TLevelInfo>(kLevelXo);
    if (type == "click") return std::make_unique<TLevelInfo>(kLevelClick);
    if (type == "m3") return std::make_unique<TLevelInfo>(kLevelMatch3);
    return nullptr;
}
}  // namespace

// Level indices count the records kept, not the elements read: with types "m3", an unknown one and
// "xo", the "xo" level gets index 1. The levels are cleared first, so a second call replaces them.
void StageInfo_t::Load(const TiXmlElement* element, const std::string& folder)
{
    mMapImage = GetXmlString(element, "mapimage");
    mSlideShow = GetXmlString(element, "slideshow");
    mTempleInfo = GetXmlString(element, "templeinfo");
    mSoundList = GetXmlString(element, "soundlist");
    mFrame = GetXmlString(element, "frame");
    mLevels.clear();
    std::vector<const TiXmlElement*> children;
    GetXmlChildren(element, "level", children);
    for (const TiXmlElement* child : children) {
        const std::string type = GetXmlString(child, "type");
        std::unique_ptr<TLevelInfo> level = MakeLevel(type);
        if (!level) {
            TLog::Instance()->Write("%s: level type \"%s\" is unknown, level skipped", kStagesFile, type.c_str());
            continue;
        }
        level->Load(child, folder);
        mLevels.push_back(std::move(level));
    }
}

void LevelFrame_t::Load(const TiXmlElement* element)
{
    mX = GetXmlInt(element, "x", 0);
    mY = GetXmlInt(element, "y", 0);
    mFrame = GetXmlString(element, "frame");
    mId = GetXmlString(element, "id");
    // Only the position is set here. The texture names stay in the record, so LoadTextures can
    // bring the pictures back after FreeTextures without reading the XML again.
    mImage.SetPosition(static_cast<float>(mX), static_cast<float>(mY));
    mXBack = GetXmlInt(element, "xback", 0);
    mYBack = GetXmlInt(element, "yback", 0);
    mBack = GetXmlString(element, "back");
    mBackImage.SetPosition(static_cast<float>(mXBack), static_cast<float>(mYBack));
}

void LevelFrame_t::LoadTextures()
{
    mImage.SetTexture(mFrame);
    mBackImage.SetTexture(mBack);
}

void LevelFrame_t::FreeTextures()
{
    mImage.FreeTexture();
    mBackImage.FreeTexture();
}

void LevelSecret_t::Load(const TiXmlElement* element)
{
    GetXmlStringList(element, "secrettileset", ',', mSecretTileset);
    GetXmlStringList(element, "secrets", ',', mSecrets);
    GetXmlPoints(element, "secretpoints", mSecretPoints);
    mFramePocket = GetXmlString(element, "framepocket");
    mInfo = GetXmlString(element, "info");
}

void StageBack_t::Load(const TiXmlElement* element)
{
    mBack = GetXmlString(element, "back");
    mHero = GetXmlString(element, "hero");
}

void GameTypeInfo_t::Load(const TiXmlElement* element)
{
    mGameType = GetXmlInt(element, "gametype", 0);
    mCanChange = GetXmlBool(element, "canchange", false);
    mNeedReshuffle = GetXmlBool(element, "needreshuffle", false);
    GetXmlStringList(element, "tilesets", ',', mTilesets);
}

TLevelCatalogue::~TLevelCatalogue()
{
    FreeStages();
    // The level count provider is shared by the whole program, so it is reset only while it is
    // still this catalogue; one installed later stays in place.
    if (&GetLevelCounts() == this) SetLevelCountProvider(nullptr);
}

void TLevelCatalogue::LoadStages(const std::string& path)
{
    // FreeStages leaves frames and secrets alone, so they are cleared separately. All of this
    // comes before the file is opened, which is why a failed load ends with an empty catalogue.
    FreeStages();
    mFrames.clear();
    mSecrets.clear();
    // Installed before the early return below, so the counts come from this catalogue even when
    // the file cannot be loaded; they are then zero.
    SetLevelCountProvider(this);
    const TiXmlElement* root = LoadXmlFile(path);
    if (!root) return;

    std::vector<const TiXmlElement*> children;
    GetXmlChildren(root->FirstChildElement("frames"), "frame", children);
    mFrames.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) mFrames[i].Load(children[i]);

    const TiXmlElement* stages = root->FirstChildElement("stages");
    if (stages) LoadStageList(stages, mStages[0]);
    if (const TiXmlElement* usual = root->FirstChildElement("stagesusual")) LoadStageList(usual, mStages[1]);
    // Backs and game types are read from the "stages" element alone; "stagesusual" adds none.
    LoadStageExtras(stages);
    LoadMosaicLayouts(root);

    children.clear();
    GetXmlChildren(root->FirstChildElement("secrets"), "level", children);
    mSecrets.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) mSecrets[i].Load(children[i]);
    // Needs both the stage lists and mSecrets filled, as it copies from one into the other.
    ApplySecrets();
    // The element pointers used above belong to the document, so nothing may read them after this.
    FreeXmlFile();
}

void TLevelCatalogue::LoadStageList(const TiXmlElement* list, StageList& stages)
{
    // One folder serves the whole list and is put before the file name of every level in it.
    const std::string folder = GetXmlString(list, "folder");
    std::vector<const TiXmlElement*> children;
    GetXmlChildren(list, "stage", children);
    for (const TiXmlElement* child : children) {
        auto stage = std::make_unique<StageInfo_t>();
        stage->Load(child, folder);
        // Must follow Load, which sets the mSoundList name that this tests and registers under.
        AddSoundList(*stage, child);
        stages.push_back(std::move(stage));
    }
}

void TLevelCatalogue::LoadStageExtras(const TiXmlElement* stages)
{
    std::vector<const TiXmlElement*> children;
    GetXmlChildren(stages, "back", children);
    mBacks.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) mBacks[i].Load(children[i]);
    children.clear();
    GetXmlChildren(stages, "tilesets", children);
    mGameTypes.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) mGameTypes[i].Load(children[i]);
}

void TLevelCatalogue::ApplySecrets()
{
    // The second game mode keeps the secret keys of its own level elements.
    for (const std::unique_ptr<StageInfo_t>& stage : mStages[0])
        for (const std::unique_ptr<TLevelInfo>& level : stage->mLevels) {
            if (!level->IsPicture()) continue;
            auto* picture = static_cast<TLevelInfoMosaic*>(level.get());
            // Index -1 or one past the end leaves the level with the secret keys from its own
            // element. With three secrets, index 2 is applied and index 3 is ignored.
            if (picture->mSecretIdx >= 0 && static_cast<size_t>(picture->mSecretIdx) < mSecrets.size())
                picture->ApplySecret(mSecrets[static_cast<size_t>(picture->mSecretIdx)]);
        }
}

void TLevelCatalogue::AddSoundList(const StageInfo_t& stage, const TiXmlElement* element)
{
    // Closed until a level of the stage starts; a list of that name already there gives way to it.
    if (!stage.mSoundList.empty()) GetSoundManager()->AddSoundList(stage.mSoundList, element, kSoundTag, false, 0);
}

void TLevelCatalogue::ReleaseSoundList(const StageInfo_t& stage)
{
    const std::string& name = stage.mSoundList;
    if (name.empty()) return;
    // At shutdown the sound manager goes first and takes its lists with it; never make a new one here.
    TSoundManager* sounds = GetExistingSoundManager();
    if (!sounds) return;
    SharedPtr<TSoundPlayList> list = sounds->FindSoundList(name);
    // Reached, for example, when two stages name the same list: the first release erases it and
    // the second finds nothing.
    if (!list) {
        TLog::Instance()->Write("Sound playlist not found %s", name.c_str());
        return;
    }
    // Erasing only drops the manager's reference, and another holder could keep the list alive. It
    // is therefore stopped and its streams closed explicitly instead of leaving that to its
    // destruction.
    list->Stop();
    list->CloseStreams();
    sounds->GetSoundLists().erase(name);
}

void TLevelCatalogue::FreeStages()
{
    for (StageList& stages : mStages) {
        for (std::unique_ptr<StageInfo_t>& stage : stages) {
            stage->mLevels.clear();
            // Reads the list name from the stage, so it has to run before the stages are cleared.
            // Pointers handed out by GetStage or GetLevel are invalid once this loop is done.
            ReleaseSoundList(*stage);
        }
        stages.clear();
    }
    mBacks.clear();
    mGameTypes.clear();
}

StageInfo_t* TLevelCatalogue::GetStage(int32_t index, int32_t mode) const
{
    const StageList& stages = GetStageList(mode);
    if (index < 0 || static_cast<size_t>(index) >= stages.size()) return nullptr;
    return stages[static_cast<size_t>(index)].get();
}

TLevelInfo* TLevelCatalogue::GetLevel(int32_t stage, int32_t level, int32_t mode) const
{
    const StageInfo_t* info = GetStage(stage, mode);
    // An unknown stage gives null here too, so callers need only one check for a bad stage or a
    // bad level.
    if (!info || level < 0 || static_cast<size_t>(level) >= info->mLevels.size()) return nullptr;
    return info->mLevels[static_cast<size_t>(level)].get();
}

TLevelInfoMosaic* TLevelCatalogue::GetMosaicLevel(int32_t stage, int32_t level, int32_t mode) const
{
    TLevelInfo* info = GetLevel(stage, level, mode);
    // The kind test makes the static_cast valid; a level of another kind gives null, just like a
    // missing one.
    return info && info->IsPicture() ? static_cast<TLevelInfoMosaic*>(info) : nullptr;
}

GameTypeInfo_t* TLevelCatalogue::FindGameTypePreview(int32_t gameType)
{
    // The first record wins if a game type is listed twice. The result points into mGameTypes, so
    // it must not be kept across FreeStages or a reload.
    for (GameTypeInfo_t& info : mGameTypes)
        if (info.mGameType == gameType) return &info;
    return nullptr;
}

void TLevelCatalogue::LoadFrameTextures()
{
    for (LevelFrame_t& frame : mFrames) frame.LoadTextures();
}

void TLevelCatalogue::FreeFrameTextures()
{
    for (LevelFrame_t& frame : mFrames) frame.FreeTextures();
}

int32_t TLevelCatalogue::GetStageCount(int32_t mode) const
{
    // mStages has two entries and is indexed directly below, so any other mode has to stop here.
    if (mode != 0 && mode != 1) return 0;
    return static_cast<int32_t>(mStages[mode].size());
}

int32_t TLevelCatalogue::GetLevelCount(int32_t stage, int32_t mode) const
{
    // GetStageList takes every nonzero mode as the second list. Without this check mode 2 would
    // report the level counts of mode 1.
    if (mode != 0 && mode != 1) return 0;
    const StageInfo_t* info = GetStage(stage, mode);
    return info ? static_cast<int32_t>(info->mLevels.size()) : 0;
}

int32_t TLevelCatalogue::GetMostStars() const
{
    size_t most = 0;
    // Looks through the lists of both modes. Levels that are not pictures have no stars and are
    // passed over, and an empty catalogue gives 0.
    for (const StageList& stages : mStages)
        for (const auto& stage : stages)
            for (const auto& level : stage->mLevels)
                if (const auto* mosaic = dynamic_cast<const TLevelInfoMosaic*>(level.get()))
                    most = std::max(most, mosaic->GetMostStars());
    return static_cast<int32_t>(most);
}

void LoadStages()
{
    TLevelCatalogue::Instance()->LoadStages(kStagesFile);
}

StageInfo_t* GetStage(int32_t index, int32_t mode)
{
    return TLevelCatalogue::Instance()->GetStage(index, mode);
}

int32_t TotalLevelCount(const StageList& list)
{
    // A stage equal to the list's size lies just past the end, which makes the helper add up all
    // the stages and ignore the level.
    return GlobalLevelIndexIn(static_cast<int32_t>(list.size()), 0, list);
}

int32_t GlobalLevelIndexIn(int32_t stage, int32_t level, const StageList& list)
{
    const int32_t count = static_cast<int32_t>(list.size());
    int32_t index = 0;
    // With stages of 5, 3 and 4 levels, stage 2 level 1 gives 5 + 3 + 1 = 9, and stage 3 gives 12
    // whatever the level. The level is not compared with the size of its stage; a caller that
    // needs that must check it first.
    for (int32_t s = 0; s < stage && s < count; ++s)
        index += static_cast<int32_t>(list[static_cast<size_t>(s)]->mLevels.size());
    return stage < count ? index + level : index;
}

int32_t GlobalLevelIndex(int32_t stage, int32_t level, int32_t mode)
{
    return GlobalLevelIndexIn(stage, level, TLevelCatalogue::Instance()->GetStageList(mode));
}

GameTypeInfo_t* FindGameTypePreview(int32_t gameType)
{
    return TLevelCatalogue::Instance()->FindGameTypePreview(gameType);
}

void LoadFrameTextures()
{
    TLevelCatalogue::Instance()->LoadFrameTextures();
}

void FreeStages()
{
    TLevelCatalogue::Instance()->FreeStages();
}

LevelProgress_t* FindLevelResult(TUserInfo& user, int32_t stage, int32_t level, int32_t mode)
{
    // The profile keeps two lists, for modes 0 and 1; any other mode has none.
    if (mode != 0 && mode != 1) return nullptr;
    // The global index alone would not reveal a bad level: if stage 0 has 5 levels, its level 6
    // would become index 6, a result that belongs to a later stage.
    if (!TLevelCatalogue::Instance()->GetLevel(stage, level, mode)) return nullptr;
    std::vector<LevelProgress_t>& results = user.GetModeProgress(mode).mResults;
    const int32_t index = GlobalLevelIndex(stage, level, mode);
    if (index < 0 || static_cast<size_t>(index) >= results.size()) return nullptr;
    // Points into the profile's vector, so it holds only until that vector is resized or replaced.
    return &results[static_cast<size_t>(index)];
}
