// The tile sets of "tilesets/tilesets.xml", each read from its own file and kept for the run. One set
// is current; a set's tile textures are loaded when it is selected and held until they are unloaded
// while it is current, so only the sets in use keep textures.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/TSingleton.h"
#include "gfx/StaticImage.h"
#include "ui/TSimpleTextImage.h"

class TiXmlElement;

struct TilesetTile_t {
    void Load(const TiXmlElement* element);

    int32_t mGroup = 0;
    int32_t mType = 0;
    std::string mSprite;  // the tile's texture; empty for none
    int32_t mMast = 0;
    int32_t mOverColor = -1;
    StaticImage mImage;  // no texture until the set is loaded
};

struct Tileset_t {
    Tileset_t() = default;
    // The "tile" and "numbershapes" children and the "numbers" of the file's root. A file that cannot
    // be read gives a set without tiles, shapes or numbers. The fonts must be registered before.
    explicit Tileset_t(const std::string& path);
    Tileset_t(const Tileset_t&) = delete;
    Tileset_t& operator=(const Tileset_t&) = delete;

    std::vector<std::unique_ptr<TilesetTile_t>> mTiles;
    std::vector<std::unique_ptr<TilesetTile_t>> mNumberShapes;  // never given textures
    // One text image per font id that "numbers" lists, in order, bound to the registry's font of
    // that id; without a font when the registry has none (logged).
    std::vector<TSimpleTextImage> mNumbers;
    StaticImage mPreview;  // what the in-game menu shows of the set
    std::string mName;
    bool mLoaded = false;  // the tile textures are held
};

class TTilesetRegistry : public TSingleton<TTilesetRegistry> {
public:
    void Load(const std::string& path);          // replaces the sets held
    void LoadTextures(int32_t index);            // makes the set current and loads its tile textures once
    void UnloadTextures();                       // those of the current set
    Tileset_t* Select(const std::string& name);  // the first set of that name; null leaves all as it was
    void Free();

    const std::vector<std::unique_ptr<Tileset_t>>& GetTilesets() const { return mTilesets; }
    int32_t GetCurrentIndex() const { return mCurrent; }

private:
    std::vector<std::unique_ptr<Tileset_t>> mTilesets;
    int32_t mCurrent = 0;
};

void LoadTilesets(const std::string& path);
void LoadTilesetTextures(int32_t index);
void UnloadTilesetTextures();
Tileset_t* SelectTileset(const std::string& name);
void SelectTilesetByName(const std::string& name);
void FreeTilesets();
