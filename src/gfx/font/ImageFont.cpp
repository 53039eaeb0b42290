/*
 * Turns a loaded font descriptor into measured and drawn text. Prepare filters the shared layers
 * by point size and tags and works out a factor and source rectangles for each one kept; measuring
 * and drawing then walk that list. Setters only mark it stale, and EnsurePrepared rebuilds it
 * before the next measurement or draw. Drawing has two passes: glyphs are queued in the static
 * pool and chained by draw order, then the chains are submitted to the textures. Duplicates share
 * the descriptor data through a plain reference count.
 */
#include "gfx/font/ImageFont.h"

#include <algorithm>

#include "app/StringHelpers.h"
#include "gfx/StaticImage.h"
#include "gfx/TTexture.h"

namespace {
struct GlyphPool {
    // The texture registry must outlive the handles kept here: touching it first makes it so.
    GlyphPool() { TTexture::GetLiveCount(); }
    // Reused from the start by each draw, so slots past the last queued glyph still hold older
    // entries; only the chains tell which are current.
    std::array<FontGlyphDraw_t, kFontGlyphPoolSize> mSlots;
    std::array<FontGlyphDraw_t*, kFontBucketCount> mHeads{};
    // The last slot of each chain, so that appending needs no walk and glyphs of equal order keep
    // the order they were queued in.
    std::array<FontGlyphDraw_t*, kFontBucketCount> mTails{};
};

GlyphPool& Pool()
{
    static GlyphPool pool;
    return pool;
}

// Scaled metrics saturate far off any screen (and NaN is 0), so the pen's sums stay in range.
constexpr float kMaxScaled = 1 << 24;
constexpr int64_t kMaxPen = 1 << 30;

int32_t Trunc(float value)
{
    // The negated test catches NaN as well as values at or below the lower bound, since converting
    // either unchecked to an integer could be undefined.
    if (!(value > -kMaxScaled)) return value != value ? 0 : -static_cast<int32_t>(kMaxScaled);
    return static_cast<int32_t>(std::min(value, kMaxScaled));
}

// Callers add in 64 bits and clamp afterwards, so the sum itself cannot overflow before it is
// limited.
int32_t ClampPen(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, -kMaxPen, kMaxPen));
}

uint32_t Channel(uint32_t color, int shift)
{
    return (color >> shift) & 0xFF;
}
}  // namespace

FontGlyphDraw_t* GetFontGlyphPool()
{
    return Pool().mSlots.data();
}

FontGlyphDraw_t** GetFontBucketHeads()
{
    return Pool().mHeads.data();
}

// Empties the chains along with the handles, so no bucket leads to a cleared slot. The pool stays
// usable and a later draw fills it again.
void ReleaseFontGlyphPool()
{
    for (FontGlyphDraw_t& slot : Pool().mSlots) {
        slot.mTexture.Reset();
        slot.mNext = nullptr;
    }
    Pool().mHeads.fill(nullptr);
    Pool().mTails.fill(nullptr);
}

// The rectangle pages are uniquely owned and must be cloned, while mSource keeps pointing at the
// same layer in the shared data.
ActiveFontLayer& ActiveFontLayer::operator=(const ActiveFontLayer& other)
{
    if (this == &other) return *this;
    mSource = other.mSource;
    mImage = other.mImage;
    mScaled = other.mScaled;
    mFactor = other.mFactor;
    for (size_t p = 0; p < mGlyphRects.size(); ++p)
        mGlyphRects[p] = other.mGlyphRects[p] ? std::make_unique<RectPage>(*other.mGlyphRects[p]) : nullptr;
    return *this;
}

ImageFont::ImageFont(const std::string& descriptorPath) : mData(new FontData())
{
    ++mData->mRefCount;
    mData->Load(descriptorPath);
    mPointSize = mData->mDefaultPointSize;
    Prepare();
    mPrepared = true;
}

// Copies the prepared state with its flag, so a duplicate of a stale font is stale too and
// rebuilds itself on first use. The copied layers point into the shared data, which the raised
// count keeps alive.
ImageFont::ImageFont(const ImageFont& other, int) : mData(other.mData)
{
    mAscent = other.mAscent;
    mAscentPadding = other.mAscentPadding;
    mHeight = other.mHeight;
    mLineSpacingOffset = other.mLineSpacingOffset;
    ++mData->mRefCount;
    mPointSize = other.mPointSize;
    mTags = other.mTags;
    mPrepared = other.mPrepared;
    mActiveLayers = other.mActiveLayers;
    mScale = other.mScale;
}

ImageFont::~ImageFont()
{
    // The active layers point into the data, so they go before the last owner deletes it.
    mActiveLayers.clear();
    if (--mData->mRefCount <= 0) delete mData;
}

std::unique_ptr<TMyFont> ImageFont::Duplicate()
{
    return std::unique_ptr<TMyFont>(new ImageFont(*this, 0));
}

void ImageFont::Prepare()
{
    if (!mData->mLoaded) return;
    mActiveLayers.clear();
    mAscent = mAscentPadding = mHeight = mLineSpacingOffset = 0;
    bool first = true;
    for (FontLayer& layer : mData->mLayers) {
        // The lower bound needs no test for -1, which is below every size from 0 up. With bounds
        // 10 and 12, sizes 10, 11 and 12 pass.
        if (layer.mPointMin > mPointSize || (layer.mPointMax != -1 && mPointSize > layer.mPointMax)) continue;
        auto has = [this](const std::wstring& tag) {
            return std::find(mTags.begin(), mTags.end(), tag) != mTags.end();
        };
        // A layer without required tags passes here; one excluded tag on the font is enough to
        // reject it below.
        if (!std::all_of(layer.mRequiredTags.begin(), layer.mRequiredTags.end(), has)) continue;
        auto excluded = [&layer](const std::wstring& tag) {
            return std::find(layer.mExcludedTags.begin(), layer.mExcludedTags.end(), tag) != layer.mExcludedTags.end();
        };
        if (std::any_of(mTags.begin(), mTags.end(), excluded)) continue;

        ActiveFontLayer& active = mActiveLayers.emplace_back();
        active.mSource = &layer;
        if (mScale == 1.0f && (layer.mPointSize == 0 || layer.mPointSize == mPointSize)) {
            active.mImage = layer.mImage;
            active.mFactor = 1.0f;
            for (size_t p = 0; p < layer.mGlyphPages.size(); ++p) {
                if (!layer.mGlyphPages[p]) continue;
                auto page = std::make_unique<ActiveFontLayer::RectPage>();
                for (size_t i = 0; i < 256; ++i) {
                    const int32_t* r = (*layer.mGlyphPages[p])[i].mRect;
                    (*page)[i] = Rect_t{r[0], r[1], r[2], r[3]};
                }
                active.mGlyphRects[p] = std::move(page);
            }
        } else {
            // No scaled atlas is built: a scaled layer keeps its metrics and widths but draws nothing.
            active.mScaled = true;
            // A layer drawn for size 12 in a font of size 18 at scale 1 gets 18 * 1 / 12 = 1.5. A
            // layer without a size of its own follows the scale alone.
            active.mFactor = layer.mPointSize != 0
                                 ? static_cast<float>(mPointSize) * mScale / static_cast<float>(layer.mPointSize)
                                 : mScale;
            // Scaled rectangles are laid side by side in one row. At factor 1.5, glyphs 10 and 7
            // wide become 15 wide at x 0 and 10 wide at x 15, and the next starts at 25. Drawing
            // reports their sizes in its rectangle list.
            int32_t packedX = 0;
            for (size_t p = 0; p < layer.mGlyphPages.size(); ++p) {
                if (!layer.mGlyphPages[p]) continue;
                auto page = std::make_unique<ActiveFontLayer::RectPage>();
                for (size_t i = 0; i < 256; ++i) {
                    const int32_t* r = (*layer.mGlyphPages[p])[i].mRect;
                    const Rect_t packed{packedX, 0, Trunc(r[2] * active.mFactor), Trunc(r[3] * active.mFactor)};
                    (*page)[i] = packed;
                    packedX = ClampPen(int64_t{packedX} + packed.w);
                }
                active.mGlyphRects[p] = std::move(page);
            }
        }
        const float f = active.mFactor;
        mAscent = std::max(mAscent, Trunc(layer.mAscent * f));
        mHeight = std::max(mHeight, Trunc(layer.mGlyphHeight * f));
        const int32_t padding = Trunc(layer.mAscentPadding * f);
        const int32_t spacing = Trunc(layer.mLineSpacingOffset * f);
        // The font takes the smallest padding but the largest line spacing offset. The first layer
        // sets both, because starting from 0 would hide a positive minimum or a negative maximum:
        // paddings 3 and 5 must give 3.
        mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
        mLineSpacingOffset = first ? spacing : std::max(mLineSpacingOffset, spacing);
        first = false;
    }
}

void ImageFont::EnsurePrepared()
{
    if (!mPrepared) Prepare();
    mPrepared = true;
}

// The narrow form keeps only the low byte, so 0x141 is looked up as 0x41. The wide form sends
// codes below 256 through the map and passes the others unchanged.
uint32_t ImageFont::Map(wchar_t c, bool wide) const
{
    const uint32_t code = static_cast<uint32_t>(c);
    if (!wide) return mData->mCharMap[code & 0xFF];
    return code < 256 ? mData->mCharMap[code] : code;
}

// A layer adds the advance of c when it has c, and the spacing and kerning after previous when it
// has previous: exactly what drawing adds to the pen, so a measured text is as wide as it draws.
int32_t ImageFont::WidthKern(uint32_t c, uint32_t previous)
{
    int32_t best = 0;
    for (const ActiveFontLayer& active : mActiveLayers) {
        const FontLayer& layer = *active.mSource;
        const CharData* glyph = layer.FindGlyph(c);
        const CharData* before = previous ? layer.FindGlyph(previous) : nullptr;
        // A layer that has only the previous character still counts, for the spacing that follows
        // it.
        if (!glyph && !before) continue;
        int32_t width = glyph ? Trunc(glyph->mWidth * active.mFactor) : 0;
        // Advance and gap are truncated separately, as in Draw. At factor 1.5, advance 10 with
        // spacing 1 and kerning -2 gives 15 + Trunc(-1.5) = 14.
        if (before) width += Trunc((layer.mSpacing + before->KerningWith(c)) * active.mFactor);
        best = std::max(best, width);
    }
    return best;
}

int32_t ImageFont::CharWidthKern(wchar_t c, wchar_t previous)
{
    EnsurePrepared();
    // A previous of 0 means there is none, and it skips the character map so that it stays 0.
    return WidthKern(Map(c, false), previous ? Map(previous, false) : 0);
}

int32_t ImageFont::CharWidthKernW(wchar_t c, wchar_t previous)
{
    EnsurePrepared();
    return WidthKern(Map(c, true), previous ? Map(previous, true) : 0);
}

// Each step adds a character's advance and the gap before it, so the first character has no gap
// and nothing follows the last.
int32_t ImageFont::StringWidthOf(const std::wstring& text, bool wide)
{
    EnsurePrepared();
    int32_t width = 0;
    uint32_t previous = 0;
    for (wchar_t c : text) {
        const uint32_t mapped = Map(c, wide);
        width = ClampPen(int64_t{width} + WidthKern(mapped, previous));
        previous = mapped;
    }
    return width;
}

int32_t ImageFont::StringWidth(const std::wstring& text)
{
    return StringWidthOf(text, false);
}

int32_t ImageFont::StringWidthW(const std::wstring& text)
{
    return StringWidthOf(text, true);
}

void ImageFont::DrawString(int32_t x, int32_t y, const std::wstring& text, uint32_t color, const Rect_t&,
                           std::list<Rect_t>* rects, int32_t* width, bool draw)
{
    Draw(x, y, text, color, rects, width, draw, false);
}

void ImageFont::DrawStringW(int32_t x, int32_t y, const std::wstring& text, uint32_t color, const Rect_t&,
                            std::list<Rect_t>* rects, int32_t* width, bool draw)
{
    Draw(x, y, text, color, rects, width, draw, true);
}

void ImageFont::Draw(int32_t x, int32_t y, const std::wstring& text, uint32_t color, std::list<Rect_t>* rects,
                     int32_t* width, bool draw, bool wide)
{
    GlyphPool& pool = Pool();
    // Cleared before the loaded check, so a font without data leaves empty chains rather than
    // those of an earlier text.
    pool.mHeads.fill(nullptr);
    pool.mTails.fill(nullptr);
    if (rects) rects->clear();
    if (!mData->mLoaded) {
        if (width) *width = 0;
        return;
    }
    EnsurePrepared();

    int32_t pen = ClampPen(x);
    y = ClampPen(y);
    size_t used = 0;
    bool full = false;
    for (size_t i = 0; i < text.size() && !full; ++i) {
        const uint32_t c = Map(text[i], wide);
        const uint32_t next = i + 1 < text.size() ? Map(text[i + 1], wide) : 0;
        // All layers draw a character from the same pen, which then moves to the furthest
        // candidate: from 100, candidates 108 and 111 give 111. The counted flag lets a first
        // candidate left of the pen stand. A character no layer has takes no room.
        int32_t penAfter = pen;
        bool counted = false;
        for (const ActiveFontLayer& active : mActiveLayers) {
            const FontLayer& layer = *active.mSource;
            const CharData* glyph = layer.FindGlyph(c);
            if (!glyph) continue;
            // A full pool ends the text here. The pen does not move past the character being
            // queued, so the width covers only the characters before it.
            if (used == kFontGlyphPoolSize) {
                full = true;
                break;
            }
            const float f = active.mFactor;
            const int32_t kerning = next ? glyph->KerningWith(next) : 0;
            int32_t drawX, drawY, advance, extra;
            if (f == 1.0f) {
                drawX = glyph->mGlyphOffsetX + layer.mOffsetX + pen;
                // The baseline minus the ascent gives the glyph's top: y 100, ascent 12 and a
                // glyph offset of 2 give 90.
                drawY = glyph->mGlyphOffsetY + layer.mOffsetY + y - layer.mAscent;
                advance = glyph->mWidth;
                extra = next ? layer.mSpacing + kerning : 0;
            } else {
                drawX = ClampPen(int64_t{Trunc((glyph->mGlyphOffsetX + layer.mOffsetX) * f)} + pen);
                drawY = y - Trunc((layer.mAscent - glyph->mGlyphOffsetY - layer.mOffsetY) * f);
                advance = Trunc(glyph->mWidth * f);
                extra = next ? Trunc((layer.mSpacing + kerning) * f) : 0;
            }
            uint32_t mixed = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Multiply by the layer's colour, then add, per channel and alpha included: 200 *
                // 128 / 255 = 100, plus 180 is 280, capped at 255 so it cannot spill into the next
                // channel.
                const uint32_t value =
                    Channel(layer.mColorMult, shift) * Channel(color, shift) / 255 + Channel(layer.mColorAdd, shift);
                mixed |= std::min(255u, value) << shift;
            }
            // Orders may be negative, so 128 centres them: -1 goes to bucket 127 and is drawn
            // before 0 in bucket 128. Sums outside -128 to 127 share the end buckets.
            const int32_t bucket = std::clamp(glyph->mOrder + layer.mBaseOrder + 128, 0, kFontBucketCount - 1);

            FontGlyphDraw_t& slot = pool.mSlots[used++];
            if (!(slot.mTexture == active.mImage)) slot.mTexture = active.mImage;
            slot.mX = drawX;
            slot.mY = drawY;
            // GlyphRect does not check for a missing page; the glyph found above means the layer
            // has that page, and Prepare made a rectangle page for it.
            slot.mSource = active.GlyphRect(c);
            slot.mDrawMode = layer.mDrawMode;
            slot.mColor = mixed;
            slot.mNext = nullptr;
            if (pool.mTails[bucket])
                pool.mTails[bucket]->mNext = &slot;
            else
                pool.mHeads[bucket] = &slot;
            pool.mTails[bucket] = &slot;
            if (rects) rects->push_back(Rect_t{drawX, drawY, slot.mSource.w, slot.mSource.h});

            const int32_t candidate = ClampPen(int64_t{pen} + advance + extra);
            penAfter = counted ? std::max(penAfter, candidate) : candidate;
            counted = true;
        }
        if (!full) pen = penAfter;
    }
    if (width) *width = ClampPen(int64_t{pen} - x);
    // Without draw the queue, rectangles and width are still complete; only the submission is
    // skipped.
    if (!draw) return;

    StaticImage image;
    for (FontGlyphDraw_t* head : pool.mHeads)
        for (FontGlyphDraw_t* d = head; d; d = d->mNext) {
            // Skips glyphs of scaled layers, which have no image, and characters whose rectangle
            // is empty, such as those that merely share a page with a defined one.
            if (!d->mTexture || d->mTexture->GetWidth() <= 0 || d->mSource.w <= 0 || d->mSource.h <= 0) continue;
            if (!(image.mTexture == d->mTexture)) image.mTexture = d->mTexture;
            const float alpha = Channel(d->mColor, 24) / 255.0f;
            image.mDrawState.mColor = Color_t{Channel(d->mColor, 16) / 255.0f, Channel(d->mColor, 8) / 255.0f,
                                              Channel(d->mColor, 0) / 255.0f, alpha};
            image.mAlpha = alpha;
            image.SetSourceRect(static_cast<float>(d->mSource.x), static_cast<float>(d->mSource.y),
                                static_cast<float>(d->mSource.w), static_cast<float>(d->mSource.h));
            image.SetPosition(static_cast<float>(d->mX), static_cast<float>(d->mY), false);
            image.UpdateDrawState();
            image.mDrawState.mAlpha = alpha;
            d->mTexture->Draw(image.mDrawState);
        }
}

void ImageFont::SetPointSize(int32_t size)
{
    mPointSize = size;
    mPrepared = false;
}

void ImageFont::SetScale(float scale)
{
    mScale = scale;
    mPrepared = false;
}

// Tags are stored upper-cased to match the layers' tags, so adding the same tag in another case
// returns false and leaves the prepared layers valid.
bool ImageFont::AddTag(const std::string& tag)
{
    if (HasTag(tag)) return false;
    mTags.push_back(WideToUpper(WidenBytes(tag)));
    mPrepared = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag)
{
    auto it = std::find(mTags.begin(), mTags.end(), WideToUpper(WidenBytes(tag)));
    if (it == mTags.end()) return false;
    mTags.erase(it);
    mPrepared = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tag)
{
    return std::find(mTags.begin(), mTags.end(), WideToUpper(WidenBytes(tag))) != mTags.end();
}

std::wstring ImageFont::GetDefineText(const std::string& name)
{
    return DescParserW::ElementToString(mData->FindDefine(WidenBytes(name)));
}
