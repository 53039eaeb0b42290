// What a font descriptor describes: a character map, a default point size, named values and the
// image layers with their glyph tables. Filled once by executing the descriptor's commands and
// shared by every ImageFont made from it.
#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gfx/TexturePtr.h"
#include "gfx/font/DescParserW.h"

struct CharData {
    int32_t mRect[4] = {0, 0, 0, 0};  // x, y, w, h in the layer image
    int32_t mGlyphOffsetX = 0;
    int32_t mGlyphOffsetY = 0;
    // Signed offsets of the pairs that begin with this character: page q holds the followers
    // q * 256 .. q * 256 + 255. A missing page, or one past the end, reads as 0.
    std::vector<std::unique_ptr<std::array<int8_t, 256>>> mKerning;
    int32_t mWidth = 0;  // advance
    int32_t mOrder = 0;

    int32_t KerningWith(uint32_t next) const
    {
        const uint32_t page = next >> 8;
        if (page >= mKerning.size() || !mKerning[page]) return 0;
        return (*mKerning[page])[next & 0xFF];
    }
};

using GlyphPage = std::array<CharData, 256>;

class FontData;

// One image layer. Glyph data lives in pages of 256 characters, made the first time a command
// stores data for one of them, so that a lookup of a 16-bit character is two indexings.
struct FontLayer {
    FontData* mOwner = nullptr;
    std::vector<std::wstring> mRequiredTags;  // upper-cased
    std::vector<std::wstring> mExcludedTags;
    std::array<std::unique_ptr<GlyphPage>, 256> mGlyphPages;
    uint32_t mColorMult = 0xFFFFFFFF;  // 0xAARRGGBB
    uint32_t mColorAdd = 0;
    TexturePtr mImage;
    int32_t mDrawMode = -1;
    int32_t mOffsetX = 0;
    int32_t mOffsetY = 0;
    int32_t mSpacing = 0;
    int32_t mPointMin = -1;  // -1: no bound
    int32_t mPointMax = -1;
    int32_t mPointSize = 0;  // the size the glyphs were drawn for; 0: not scaled by point size
    int32_t mAscent = 0;
    int32_t mAscentPadding = 0;
    int32_t mGlyphHeight = 0;
    int32_t mLineSpacingOffset = 0;
    int32_t mBaseOrder = 0;

    // The page of a character, or null; characters beyond 16 bits have none.
    const GlyphPage* FindPage(uint32_t c) const { return c > 0xFFFF ? nullptr : mGlyphPages[c >> 8].get(); }
    const CharData* FindGlyph(uint32_t c) const
    {
        const GlyphPage* page = FindPage(c);
        return page ? &(*page)[c & 0xFF] : nullptr;
    }
    CharData& GlyphForWrite(uint32_t c);  // c below 0x10000
};

class FontData : public DescParserW {
public:
    FontData();
    ~FontData() override = default;

    // Reads the descriptor once; false (and nothing done) when the data is already loaded.
    bool Load(const std::string& path);
    bool ReportError(const std::wstring& message) override;  // logged with the file and line
    bool HandleCommand(const ListDataElement& command) override;
    bool GetLayer(const DataElement* element, FontLayer*& out);

    bool mLoaded = false;
    int32_t mRefCount = 0;  // ImageFont objects sharing this data
    int32_t mDefaultPointSize = 0;
    std::array<uint8_t, 256> mCharMap{};
    std::map<std::string, TexturePtr> mImageCache;   // by resolved path
    std::list<FontLayer> mLayers;                    // creation order: drawing walks it
    std::map<std::wstring, FontLayer*> mLayerNames;  // upper-cased
    std::string mPath;

private:
    bool TypeError() { return ReportError(L"Invalid Paramater Type"); }
    bool DoDefine(const ListDataElement& command);
    bool DoCreateHorzSpanRectList(const ListDataElement& command);
    bool DoSetCharMap(const ListDataElement& command);
    bool DoCreateLayer(const ListDataElement& command, bool fromSource);
    bool DoSetImage(FontLayer& layer, const DataElement* value);
    bool DoPerGlyph(FontLayer& layer, const std::wstring& name, const ListDataElement& command);
    bool DoKerningPairs(FontLayer& layer, const ListDataElement& command);
    void UpdateGlyphHeight(FontLayer& layer);
};
