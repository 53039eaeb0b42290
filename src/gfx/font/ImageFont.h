// A font drawn from the image layers of a font descriptor. It picks the layers that serve its
// point size and tags, measures with kerning and spacing, and draws a text by queueing one glyph
// per character and layer into 256 draw-order buckets, so that outlines and shadows of the whole
// text lie under its glyphs. The queue lives in a static pool shared by all fonts: no allocation
// per draw, and one draw call must end before the next begins (main thread only).
#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "gfx/DrawState.h"
#include "gfx/TexturePtr.h"
#include "gfx/font/FontData.h"
#include "gfx/font/TMyFont.h"

// A layer chosen for the font's point size, scale and tags, with its glyphs' source rectangles.
struct ActiveFontLayer {
    using RectPage = std::array<Rect_t, 256>;

    ActiveFontLayer() = default;
    ActiveFontLayer(const ActiveFontLayer& other) { *this = other; }
    ActiveFontLayer& operator=(const ActiveFontLayer& other);

    const Rect_t& GlyphRect(uint32_t c) const { return (*mGlyphRects[c >> 8])[c & 0xFF]; }

    FontLayer* mSource = nullptr;
    TexturePtr mImage;  // empty for a scaled layer: it measures but does not draw
    bool mScaled = false;
    float mFactor = 1.0f;                                    // glyph metrics times this give the font's
    std::array<std::unique_ptr<RectPage>, 256> mGlyphRects;  // a page exactly where the layer has one
};

struct FontGlyphDraw_t {
    TexturePtr mTexture;
    int32_t mX = 0;  // top left on screen
    int32_t mY = 0;
    Rect_t mSource;
    int32_t mDrawMode = 0;
    uint32_t mColor = 0;  // 0xAARRGGBB
    FontGlyphDraw_t* mNext = nullptr;
};

constexpr int kFontGlyphPoolSize = 4096;
constexpr int kFontBucketCount = 256;
// The pool and the bucket chains of the last draw call.
FontGlyphDraw_t* GetFontGlyphPool();
FontGlyphDraw_t** GetFontBucketHeads();
// Drops the texture handles the pool keeps from the last draw; shutdown calls it before the
// textures are reported and the renderer goes.
void ReleaseFontGlyphPool();

class ImageFont : public TMyFont {
public:
    explicit ImageFont(const std::string& descriptorPath);
    ~ImageFont() override;

    int32_t StringWidth(const std::wstring& text) override;
    int32_t StringWidthW(const std::wstring& text) override;
    int32_t CharWidth(wchar_t c) override { return CharWidthKern(c, 0); }
    int32_t CharWidthKern(wchar_t c, wchar_t previous) override;
    int32_t CharWidthW(wchar_t c) override { return CharWidthKernW(c, 0); }
    int32_t CharWidthKernW(wchar_t c, wchar_t previous) override;
    std::unique_ptr<TMyFont> Duplicate() override;

    virtual void Prepare();
    // y is the baseline; colour 0xAARRGGBB. The rectangle is not read. rects (emptied first) gets
    // each queued glyph's screen rectangle, width the advance of the text. Nothing is drawn unless
    // draw is set.
    virtual void DrawString(int32_t x, int32_t y, const std::wstring& text, uint32_t color, const Rect_t& rect,
                            std::list<Rect_t>* rects, int32_t* width, bool draw);
    virtual void DrawStringW(int32_t x, int32_t y, const std::wstring& text, uint32_t color, const Rect_t& rect,
                             std::list<Rect_t>* rects, int32_t* width, bool draw);
    virtual void DrawText(int32_t x, int32_t y, const std::wstring& text, uint32_t color, const Rect_t& rect, bool draw)
    {
        DrawString(x, y, text, color, rect, nullptr, nullptr, draw);
    }
    virtual void DrawTextW(int32_t x, int32_t y, const std::wstring& text, uint32_t color, const Rect_t& rect,
                           bool draw)
    {
        DrawStringW(x, y, text, color, rect, nullptr, nullptr, draw);
    }
    virtual void SetPointSize(int32_t size);
    virtual int32_t GetPointSize() { return mPointSize; }
    virtual void SetScale(float scale);
    virtual int32_t GetDefaultPointSize() { return mData->mDefaultPointSize; }
    virtual bool AddTag(const std::string& tag);
    virtual bool RemoveTag(const std::string& tag);
    virtual bool HasTag(const std::string& tag);
    virtual std::wstring GetDefineText(const std::string& name);
    virtual void EnsurePrepared();

    bool IsLoaded() const { return mData->mLoaded; }
    const FontData* GetData() const { return mData; }
    const std::list<ActiveFontLayer>& GetActiveLayers() const { return mActiveLayers; }

private:
    explicit ImageFont(const ImageFont& other, int);  // Duplicate's copy; the data is shared
    uint32_t Map(wchar_t c, bool wide) const;
    int32_t WidthKern(uint32_t c, uint32_t previous);  // both already mapped
    int32_t StringWidthOf(const std::wstring& text, bool wide);
    void Draw(int32_t x, int32_t y, const std::wstring& text, uint32_t color, std::list<Rect_t>* rects, int32_t* width,
              bool draw, bool wide);

    FontData* mData = nullptr;  // shared by the duplicates; counted in its mRefCount
    int32_t mPointSize = 0;
    std::vector<std::wstring> mTags;  // upper-cased
    bool mPrepared = false;
    std::list<ActiveFontLayer> mActiveLayers;
    float mScale = 1.0f;
};
