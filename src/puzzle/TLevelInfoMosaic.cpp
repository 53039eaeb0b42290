/*
 * Reads a picture level's attributes on top of the base record and tells which star rules apply at
 * a difficulty. Load turns the "stars" text into groups through ParseStarGroups, and GetStars and
 * GetMostStars read those groups. ApplySecret overwrites the secret fields with a shared record,
 * so it must run after Load, which would otherwise replace them again.
 */
#include "puzzle/TLevelInfoMosaic.h"

#include <algorithm>

#include "app/StringHelpers.h"
#include "app/XmlHelpers.h"
#include "puzzle/TLevelCatalogue.h"

namespace {
void ReadList(const TiXmlElement* element, const char* name, std::vector<std::string>& list)
{
    GetXmlStringList(element, name, ',', list);
}
}  // namespace

void GetXmlPoints(const TiXmlElement* element, const char* name, std::vector<Point_t>& points)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    GetXmlPointList(element, name, pairs);
    points.clear();
    for (const auto& [x, y] : pairs) points.emplace_back(x, y);
}

std::vector<std::vector<std::string>> ParseStarGroups(const std::string& text)
{
    std::vector<std::string> parts;
    SplitString(text.c_str(), ';', parts);
    // Sized to four groups or more, so difficulties 0 to 3 always have an entry. "a,b;c" fills
    // groups 0 and 1, and the loop after the split copies "a" and "b" into groups 2 and 3.
    std::vector<std::vector<std::string>> groups(std::max(parts.size(), TLevelInfoMosaic::kMinStarGroups));
    for (size_t i = 0; i < parts.size(); ++i) SplitString(parts[i].c_str(), ',', groups[i]);
    // Starts at 1 because group 0 is the source; if that is empty, the other empty groups stay
    // empty.
    for (size_t i = 1; i < groups.size(); ++i)
        if (groups[i].empty()) groups[i] = groups[0];
    return groups;
}

void TLevelInfoMosaic::Load(const TiXmlElement* element, const std::string& folder)
{
    TLevelInfo::Load(element, folder);
    mLayType = GetXmlInt(element, "laytype", 0);
    mName = GetXmlString(element, "name");
    mTime = GetXmlFloat(element, "time", 20.0f);
    // Derived from mFileName, which the base Load at the top has to set first.
    mTitle = GetFileTitle(mFileName);
    mTileset = GetXmlString(element, "tileset");
    ReadList(element, "secrettileset", mSecretTileset);
    ReadList(element, "secrets", mSecrets);
    GetXmlPoints(element, "secretpoints", mSecretPoints);
    mMaxErrors = GetXmlInt(element, "maxerrors", 0);
    mSound = GetXmlString(element, "sound");
    mFrame = GetXmlString(element, "frame");
    mFramePocket = GetXmlString(element, "framepocket");
    mStartX = GetXmlInt(element, "startx", 0);
    mStartY = GetXmlInt(element, "starty", 0);
    mPreviewType = GetXmlInt(element, "previewtype", 1);
    mHiddenCells = GetXmlInt(element, "hiddencells", 1);
    mBackIdx = GetXmlInt(element, "backidx", -1);
    mSecretIdx = GetXmlInt(element, "secretidx", -1);
    mInfo = GetXmlString(element, "info");
    mStars = ParseStarGroups(GetXmlString(element, "stars"));
}

void TLevelInfoMosaic::ApplySecret(const LevelSecret_t& secret)
{
    mSecretTileset = secret.mSecretTileset;
    mSecrets = secret.mSecrets;
    mSecretPoints = secret.mSecretPoints;
    mFramePocket = secret.mFramePocket;
    // Leaves exactly one entry however often it is called; the level's own mInfo is not touched.
    mSecretInfos.assign(1, secret.mInfo);
}

const std::vector<std::string>& TLevelInfoMosaic::GetStars(int difficulty) const
{
    // Static, so the reference returned for a difficulty out of range stays valid after the call.
    static const std::vector<std::string> kNone;
    if (difficulty < 0 || static_cast<size_t>(difficulty) >= mStars.size()) return kNone;
    return mStars[static_cast<size_t>(difficulty)];
}

size_t TLevelInfoMosaic::GetMostStars() const
{
    size_t most = 0;
    for (const std::vector<std::string>& group : mStars) most = std::max(most, group.size());
    return most;
}
