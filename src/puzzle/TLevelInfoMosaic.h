// A picture level: the picture, its tile set and game type, its mistake limit, the sound of its
// completion and, per difficulty mode, the names of the star rules it is judged by.
#pragma once
#include <string>
#include <vector>

#include "gfx/DrawState.h"
#include "puzzle/TLevelInfo.h"

struct LevelSecret_t;

class TLevelInfoMosaic : public TLevelInfo {
public:
    static constexpr size_t kMinStarGroups = 4;  // casual, normal, expert, custom

    TLevelInfoMosaic() : TLevelInfo(kLevelPicture) {}

    void Load(const TiXmlElement* element, const std::string& folder) override;
    void ApplySecret(const LevelSecret_t& secret);

    // The star-rule names of a difficulty mode; empty for a mode beyond the groups.
    const std::vector<std::string>& GetStars(int difficulty) const;
    // The longest group: the most stars the level can earn at any difficulty.
    size_t GetMostStars() const;

    int32_t mLayType = 0;  // the game type
    float mTime = 20.0f;
    std::string mTitle;  // the picture's file name without folder and extension
    std::vector<std::string> mSecretTileset;
    std::vector<std::string> mSecrets;
    std::vector<Point_t> mSecretPoints;
    int32_t mMaxErrors = 0;  // 0 or less: the player's preset decides
    std::string mSound;      // played when the picture is complete
    std::string mFrame;
    std::string mFramePocket;
    int32_t mStartX = 0;
    int32_t mStartY = 0;
    int32_t mPreviewType = 1;
    int32_t mHiddenCells = 1;
    int32_t mBackIdx = -1;
    int32_t mSecretIdx = -1;  // into the catalogue's secrets; -1 for none
    std::string mInfo;
    std::vector<std::string> mSecretInfos;
    // Indexed by the difficulty mode; at least four groups, an empty one from index 1 on copies group 0.
    std::vector<std::vector<std::string>> mStars;
};

// Splits "stars" into its groups as a picture level does.
std::vector<std::vector<std::string>> ParseStarGroups(const std::string& text);
// "x,y;x,y" points of an attribute, replacing the list.
void GetXmlPoints(const TiXmlElement* element, const char* name, std::vector<Point_t>& points);
