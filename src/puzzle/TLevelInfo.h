// One level of a stage as "stages.xml" lists it. Every kind of level has a record; only picture
// levels (TLevelInfoMosaic) carry what the board needs to play them.
#pragma once
#include <cstdint>
#include <string>

class TiXmlElement;

enum LevelKind : int32_t {
    kLevelMatch3 = 0,   // "m3"
    kLevelXo = 1,       // "xo"
    kLevelClick = 2,    // "click"
    kLevelPicture = 3,  // no type, or "mahjong"
};

class TLevelInfo {
public:
    explicit TLevelInfo(int32_t kind = kLevelPicture) : mKind(kind) {}
    TLevelInfo(const TLevelInfo&) = delete;  // other parts keep pointers to the records
    TLevelInfo& operator=(const TLevelInfo&) = delete;
    virtual ~TLevelInfo() = default;

    // "filename", its leading blanks removed, behind the stage list's folder.
    virtual void Load(const TiXmlElement* element, const std::string& folder);

    bool IsPicture() const { return mKind == kLevelPicture; }

    int32_t mKind = kLevelPicture;
    std::string mFileName;
    std::string mName;     // picture levels only
    std::string mTileset;  // picture levels only
};
