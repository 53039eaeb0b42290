// The level catalogue: everything "stages.xml" describes. Two stage lists, one per game mode, each
// stage holding its levels in order; per-game-type tile-set choices; level frames and secrets. It is
// loaded once at start-up and read through the index helpers below for the rest of the run; other
// parts keep pointers to its records.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/TLevelCountProvider.h"
#include "common/TSingleton.h"
#include "gfx/DrawState.h"
#include "gfx/StaticImage.h"
#include "puzzle/TLevelInfoMosaic.h"

class TiXmlElement;
class TUserInfo;
struct LevelProgress_t;

// A stage of one game mode's list. Its sound list belongs to the sound manager; the catalogue adds
// it while loading and removes it when the stage goes.
struct StageInfo_t {
    StageInfo_t() = default;
    StageInfo_t(const StageInfo_t&) = delete;
    StageInfo_t& operator=(const StageInfo_t&) = delete;

    // The stage's keys, then its levels in document order; an unknown level type is skipped.
    void Load(const TiXmlElement* element, const std::string& folder);

    std::vector<std::unique_ptr<TLevelInfo>> mLevels;
    std::string mMapImage;
    std::string mSlideShow;
    std::string mTempleInfo;
    std::string mSoundList;  // empty for none
    std::string mFrame;
};

struct LevelFrame_t {
    void Load(const TiXmlElement* element);
    void LoadTextures();
    void FreeTextures();

    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mXBack = 0;
    int32_t mYBack = 0;
    std::string mFrame;  // the frame image's texture
    std::string mId;
    std::string mBack;  // the back image's texture
    StaticImage mImage;
    StaticImage mBackImage;
};

struct LevelSecret_t {
    void Load(const TiXmlElement* element);

    std::vector<std::string> mSecretTileset;
    std::vector<std::string> mSecrets;
    std::vector<Point_t> mSecretPoints;
    std::string mFramePocket;
    std::string mInfo;
};

struct StageBack_t {
    void Load(const TiXmlElement* element);

    std::string mBack;
    std::string mHero;
};

// Which tile sets the in-game menu offers for a game type.
struct GameTypeInfo_t {
    void Load(const TiXmlElement* element);

    int32_t mGameType = 0;
    bool mCanChange = false;
    bool mNeedReshuffle = false;
    std::vector<std::string> mTilesets;
};

using StageList = std::vector<std::unique_ptr<StageInfo_t>>;

class TLevelCatalogue : public TLevelCountProvider, public TSingleton<TLevelCatalogue> {
public:
    TLevelCatalogue() = default;
    TLevelCatalogue(const TLevelCatalogue&) = delete;
    TLevelCatalogue& operator=(const TLevelCatalogue&) = delete;
    ~TLevelCatalogue() override;

    // Replaces whatever was loaded; a missing or broken file leaves the catalogue empty. Installs the
    // catalogue as the profile's level counts.
    void LoadStages(const std::string& path);
    // Deletes every stage with its levels and sound list, and empties the back and game-type lists.
    void FreeStages();

    const StageList& GetStageList(int32_t mode) const { return mStages[mode != 0 ? 1 : 0]; }
    StageInfo_t* GetStage(int32_t index, int32_t mode) const;  // null outside the list
    TLevelInfo* GetLevel(int32_t stage, int32_t level, int32_t mode) const;
    TLevelInfoMosaic* GetMosaicLevel(int32_t stage, int32_t level, int32_t mode) const;  // null unless a picture
    GameTypeInfo_t* FindGameTypePreview(int32_t gameType);
    void LoadFrameTextures();
    // The frames' pictures go with the other textures at shutdown; the catalogue itself outlives them
    // because the stages' sound lists must go after the sound manager's users.
    void FreeFrameTextures();

    // Mode 0 is the "stages" list and mode 1 the "stagesusual" one; no other mode has levels.
    int32_t GetStageCount(int32_t mode) const override;
    int32_t GetLevelCount(int32_t stage, int32_t mode) const override;
    int32_t GetMostStars() const override;

    std::vector<StageBack_t> mBacks;
    std::vector<GameTypeInfo_t> mGameTypes;
    std::vector<LevelFrame_t> mFrames;
    std::vector<LevelSecret_t> mSecrets;

private:
    void LoadStageList(const TiXmlElement* list, StageList& stages);
    void LoadStageExtras(const TiXmlElement* stages);
    void ApplySecrets();
    void AddSoundList(const StageInfo_t& stage, const TiXmlElement* element);
    void ReleaseSoundList(const StageInfo_t& stage);

    StageList mStages[2];
};

// The forms the board and the screens call, on the one catalogue.
void LoadStages();  // "stages.xml"
StageInfo_t* GetStage(int32_t index, int32_t mode);
int32_t TotalLevelCount(const StageList& list);
// The levels of the stages before it plus the level; the list's total for a stage past its end.
int32_t GlobalLevelIndexIn(int32_t stage, int32_t level, const StageList& list);
int32_t GlobalLevelIndex(int32_t stage, int32_t level, int32_t mode);
GameTypeInfo_t* FindGameTypePreview(int32_t gameType);
void LoadFrameTextures();
void FreeStages();
// The player's stored result of a level, at its global index in its own mode's list; null for a level
// the catalogue lacks or a list that does not reach it (a profile saved for another catalogue).
LevelProgress_t* FindLevelResult(TUserInfo& user, int32_t stage, int32_t level, int32_t mode);
