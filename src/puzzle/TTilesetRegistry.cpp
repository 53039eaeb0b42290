/*
 * Reads a list of tile sets, each from a file of its own, and manages which one is current and
 * holds tile textures. Load builds the sets without tile textures; Select finds one by name and
 * passes its index to LoadTextures, which fills it once. UnloadTextures acts on the current set
 * only, so call it before selecting another set if the old textures should go. The free functions
 * at the end forward to the single registry.
 */
#include "puzzle/TTilesetRegistry.h"

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/font/TFontRegistry.h"

namespace {
void ReadTiles(const TiXmlElement* root, const char* name, std::vector<std::unique_ptr<TilesetTile_t>>& tiles)
{
    std::vector<const TiXmlElement*> children;
    GetXmlChildren(root, name, children);
    for (const TiXmlElement* child : children) {
        auto tile = std::make_unique<TilesetTile_t>();
        tile->Load(child);
        tiles.push_back(std::move(tile));
    }
}
}  // namespace

void TilesetTile_t::Load(const TiXmlElement* element)
{
    mGroup = GetXmlInt(element, "group", 0);
    mType = GetXmlInt(element, "type", 0);
    mSprite = GetXmlString(element, "sprite");
    mMast = GetXmlInt(element, "mast", 0);
    mOverColor = GetXmlInt(element, "overcolor", -1);
}

Tileset_t::Tileset_t(const std::string& path)
{
    std::unique_ptr<TiXmlDocument> document;
    const TiXmlElement* root = LoadXmlDocument(path, document);
    if (!root) return;
    ReadTiles(root, "tile", mTiles);
    ReadTiles(root, "numbershapes", mNumberShapes);
    std::vector<std::string> fonts;
    GetXmlStringList(root, "numbers", ',', fonts);
    // Sized up front so that each index matches its place in the list. A font that is not found
    // still keeps its slot: if the second of three is missing, the third stays at index 2.
    mNumbers.resize(fonts.size());
    for (size_t i = 0; i < fonts.size(); ++i) {
        mNumbers[i].SetFont(fonts[i]);
        if (!mNumbers[i].mFont)
            TLog::Instance()->Write("%s: no font \"%s\" for its numbers", path.c_str(), fonts[i].c_str());
    }
}

void TTilesetRegistry::Load(const std::string& path)
{
    Free();
    // This tree stays open while the loop runs; each Tileset_t reads its file through a document
    // of its own, so children remain valid until FreeXmlFile.
    const TiXmlElement* root = LoadXmlFile(path);
    if (!root) return;
    std::vector<const TiXmlElement*> children;
    GetXmlChildren(root, "tileset", children);
    for (const TiXmlElement* child : children) {
        auto tileset = std::make_unique<Tileset_t>(GetXmlString(child, "path"));
        tileset->mName = GetXmlString(child, "name");
        tileset->mPreview.SetTexture(GetXmlString(child, "preview"));
        mTilesets.push_back(std::move(tileset));
    }
    FreeXmlFile();
}

void TTilesetRegistry::LoadTextures(int32_t index)
{
    // Set before the range check, so an index outside the list still becomes current, and
    // UnloadTextures then does nothing.
    mCurrent = index;
    if (index < 0 || static_cast<size_t>(index) >= mTilesets.size()) return;
    Tileset_t& tileset = *mTilesets[static_cast<size_t>(index)];
    if (tileset.mLoaded) return;
    for (std::unique_ptr<TilesetTile_t>& tile : tileset.mTiles) {
        tile->mImage.FreeTexture();
        if (!tile->mSprite.empty()) tile->mImage.SetTexture(tile->mSprite);  // the pair, else the single file
    }
    tileset.mLoaded = true;
}

void TTilesetRegistry::UnloadTextures()
{
    if (mCurrent < 0 || static_cast<size_t>(mCurrent) >= mTilesets.size()) return;
    Tileset_t& tileset = *mTilesets[static_cast<size_t>(mCurrent)];
    for (std::unique_ptr<TilesetTile_t>& tile : tileset.mTiles) tile->mImage.FreeTexture();
    // Cleared so that the next LoadTextures for this set fetches the textures again instead of
    // returning early.
    tileset.mLoaded = false;
}

Tileset_t* TTilesetRegistry::Select(const std::string& name)
{
    for (size_t i = 0; i < mTilesets.size(); ++i)
        if (mTilesets[i]->mName == name) {
            LoadTextures(static_cast<int32_t>(i));
            return mTilesets[i].get();
        }
    return nullptr;
}

// Destroys the sets, so pointers obtained from Select are no longer valid.
void TTilesetRegistry::Free()
{
    mTilesets.clear();
    mCurrent = 0;
}

void LoadTilesets(const std::string& path)
{
    TTilesetRegistry::Instance()->Load(path);
}

void LoadTilesetTextures(int32_t index)
{
    TTilesetRegistry::Instance()->LoadTextures(index);
}

void UnloadTilesetTextures()
{
    TTilesetRegistry::Instance()->UnloadTextures();
}

Tileset_t* SelectTileset(const std::string& name)
{
    return TTilesetRegistry::Instance()->Select(name);
}

void SelectTilesetByName(const std::string& name)
{
    TTilesetRegistry::Instance()->Select(name);
}

void FreeTilesets()
{
    TTilesetRegistry::Instance()->Free();
}
