/*
 * Executes font descriptor commands and builds the layers, glyph tables, kerning and character map
 * they describe. Load hands the file to the base parser, which calls HandleCommand once per
 * command; that checks the item count, finds the layer by name and either sets a field or passes
 * on to a Do method. Commands depend on earlier ones: a layer must exist before it is set up, and
 * its image must be loaded before its image map. A command that answers false stops the parse, and
 * what was built up to then stays.
 */
#include "gfx/font/FontData.h"

#include <algorithm>
#include <cwchar>

#include "app/StringHelpers.h"
#include "app/TLog.h"
#include "gfx/TPictureLoadScope.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

namespace {
// Null and lists both give null, so callers need one test before using the text.
const SingleDataElementW* AsToken(const DataElement* element)
{
    return element && !element->mIsList ? static_cast<const SingleDataElementW*>(element) : nullptr;
}

bool ReadInt(const DataElement* element, int32_t& out)
{
    // The token's own text is parsed with no lookup among the defines, so single numbers have to
    // be written out in the command.
    const SingleDataElementW* token = AsToken(element);
    if (!token || !ParseWideInt(token->mText, out)) return false;
    out = DescParserW::ClampNumber(out);
    return true;
}

// Colour values are meant in 0..1; anything beyond is clamped, not wrapped.
uint32_t PackColor(const std::vector<float>& rgba)
{
    auto channel = [](float value) {
        const float scaled = value * 255.0f;
        // Written as a negated comparison so that NaN also gives 0 and never reaches the cast,
        // which is undefined for it.
        if (!(scaled > 0.0f)) return 0u;
        if (scaled >= 255.0f) return 255u;
        return static_cast<uint32_t>(scaled);
    };
    // The input order is red, green, blue, alpha, but alpha goes to the top byte. The channel cast
    // truncates, so (1, 0.5, 0, 1) becomes 0xFFFF7F00.
    return (channel(rgba[3]) << 24) | (channel(rgba[0]) << 16) | (channel(rgba[1]) << 8) | channel(rgba[2]);
}

// Which glyph field a per-character command fills; it also decides whether an entry is one number
// or a list of them.
enum class Glyph { kWidth, kRect, kOffset, kOrder };
}  // namespace

CharData& FontLayer::GlyphForWrite(uint32_t c)
{
    // Glyphs sit in pages of 256 that are made on the first write, so a layer pays only for the
    // ranges it uses. Character 0x0416 goes to page 4, entry 0x16.
    std::unique_ptr<GlyphPage>& page = mGlyphPages[(c >> 8) & 0xFF];
    if (!page) page = std::make_unique<GlyphPage>();
    return (*page)[c & 0xFF];
}

FontData::FontData()
{
    // Characters map to themselves until a command changes them.
    for (int i = 0; i < 256; ++i) mCharMap[i] = static_cast<uint8_t>(i);
}

bool FontData::Load(const std::string& path)
{
    // The answer says whether a load was attempted, not whether it worked: a failed parse also
    // answers true and leaves mLoaded false.
    if (mLoaded) return false;
    // Set before parsing because error messages and relative image paths both use it while
    // commands run.
    mPath = path;
    mLoaded = ParseFile(path);
    return true;
}

bool FontData::ReportError(const std::wstring& message)
{
    // Replaces the base version: the message is logged at once with the command's first line and
    // is not kept in mErrorText.
    TLog::Instance()->Write("font %s line %d: %s", mPath.c_str(), mCommandLine, WideToUtf8(message).c_str());
    return false;
}

bool FontData::GetLayer(const DataElement* element, FontLayer*& out)
{
    const SingleDataElementW* token = AsToken(element);
    if (!token) return false;
    auto it = mLayerNames.find(WideToUpper(token->mText));
    // An unknown layer is reported here, while a list in its place answers false silently; out is
    // left alone in both cases.
    if (it == mLayerNames.end()) return ReportError(L"Undefined Layer");
    out = it->second;
    return true;
}

bool FontData::HandleCommand(const ListDataElement& command)
{
    const std::wstring name = WideToUpper(static_cast<const SingleDataElementW&>(*command.mItems[0]).mText);
    // Item counts include the command name.
    static const std::map<std::wstring, size_t> kItems = {
        {L"DEFINE", 3},
        {L"CREATEHORZSPANRECTLIST", 4},
        {L"SETDEFAULTPOINTSIZE", 2},
        {L"SETCHARMAP", 3},
        {L"CREATELAYER", 2},
        {L"CREATELAYERFROM", 3},
        {L"LAYERREQUIRETAGS", 3},
        {L"LAYEREXCLUDETAGS", 3},
        {L"LAYERPOINTRANGE", 4},
        {L"LAYERSETPOINTSIZE", 3},
        {L"LAYERSETIMAGE", 3},
        {L"LAYERSETDRAWMODE", 3},
        {L"LAYERSETCOLORMULT", 3},
        {L"LAYERSETCOLORADD", 3},
        {L"LAYERSETASCENT", 3},
        {L"LAYERSETASCENTPADDING", 3},
        {L"LAYERSETLINESPACINGOFFSET", 3},
        {L"LAYERSETOFFSET", 3},
        {L"LAYERSETCHARWIDTHS", 4},
        {L"LAYERSETSPACING", 3},
        {L"LAYERSETIMAGEMAP", 4},
        {L"LAYERSETCHAROFFSETS", 4},
        {L"LAYERSETKERNINGPAIRS", 4},
        {L"LAYERSETBASEORDER", 3},
        {L"LAYERSETCHARORDERS", 4},
    };
    auto known = kItems.find(name);
    if (known == kItems.end()) return ReportError(L"Unknown Command");
    // Checking the count in one place lets the handlers below call At with fixed indices, which
    // does no bounds check of its own.
    if (command.Size() != known->second) return ReportError(L"Invalid Number of Parameters");

    if (name == L"DEFINE") return DoDefine(command);
    if (name == L"CREATEHORZSPANRECTLIST") return DoCreateHorzSpanRectList(command);
    if (name == L"SETCHARMAP") return DoSetCharMap(command);
    if (name == L"CREATELAYER") return DoCreateLayer(command, false);
    if (name == L"CREATELAYERFROM") return DoCreateLayer(command, true);
    // TypeError is evaluated only when the read fails.
    if (name == L"SETDEFAULTPOINTSIZE") return ReadInt(command.At(1), mDefaultPointSize) || TypeError();

    // Every other command works on a layer.
    FontLayer* layer = nullptr;
    if (!GetLayer(command.At(1), layer)) return TypeError();
    const DataElement* value = command.At(2);

    if (name == L"LAYERREQUIRETAGS" || name == L"LAYEREXCLUDETAGS") {
        std::vector<std::wstring> tags;
        if (!ConvertToStringList(value, tags)) return TypeError();
        auto& target = name == L"LAYERREQUIRETAGS" ? layer->mRequiredTags : layer->mExcludedTags;
        // Tags are appended, so repeating the command adds to the earlier ones, and a layer made
        // from another extends the tags it copied.
        for (const std::wstring& tag : tags) target.push_back(WideToUpper(tag));
        return true;
    }
    if (name == L"LAYERPOINTRANGE") {
        int32_t low = 0, high = 0;
        // Both numbers are read before either is stored, so a bad second one leaves the old range
        // whole.
        if (!ReadInt(value, low) || !ReadInt(command.At(3), high)) return TypeError();
        layer->mPointMin = low;
        layer->mPointMax = high;
        return true;
    }
    if (name == L"LAYERSETIMAGE") return DoSetImage(*layer, value);
    if (name == L"LAYERSETDRAWMODE") {
        int32_t mode = 0;
        if (!ReadInt(value, mode) || (mode != 0 && mode != 1)) return TypeError();
        layer->mDrawMode = mode;
        return true;
    }
    if (name == L"LAYERSETCOLORMULT" || name == L"LAYERSETCOLORADD") {
        std::vector<float> rgba;
        // Exactly four numbers are required because PackColor indexes them without a check.
        if (!ConvertToFloatList(value, rgba) || rgba.size() != 4) return TypeError();
        (name == L"LAYERSETCOLORMULT" ? layer->mColorMult : layer->mColorAdd) = PackColor(rgba);
        return true;
    }
    if (name == L"LAYERSETOFFSET") {
        std::vector<int32_t> offset;
        if (!ConvertToIntList(value, offset) || offset.size() != 2) return TypeError();
        layer->mOffsetX = offset[0];
        layer->mOffsetY = offset[1];
        return true;
    }
    if (name == L"LAYERSETKERNINGPAIRS") return DoKerningPairs(*layer, command);
    // Of the commands with four items, just the widths, image map, offsets and orders are left at
    // this point. A new one of that size needs its own branch above, or it would be taken for
    // widths.
    if (command.Size() == 4) return DoPerGlyph(*layer, name, command);

    // The single-integer layer settings.
    static const std::map<std::wstring, int32_t FontLayer::*> kInts = {
        {L"LAYERSETPOINTSIZE", &FontLayer::mPointSize},
        {L"LAYERSETASCENT", &FontLayer::mAscent},
        {L"LAYERSETASCENTPADDING", &FontLayer::mAscentPadding},
        {L"LAYERSETLINESPACINGOFFSET", &FontLayer::mLineSpacingOffset},
        {L"LAYERSETSPACING", &FontLayer::mSpacing},
        {L"LAYERSETBASEORDER", &FontLayer::mBaseOrder},
    };
    // What remains are the six names in kInts. at throws for a name that is in kItems but has
    // neither a branch above nor an entry here.
    return ReadInt(value, (*layer).*kInts.at(name)) || TypeError();
}

bool FontData::DoDefine(const ListDataElement& command)
{
    const SingleDataElementW* nameToken = AsToken(command.At(1));
    if (!nameToken) return TypeError();
    const std::wstring key = WideToUpper(nameToken->mText);
    // A name starting with a digit, sign or quote is turned down because ResolveList would take it
    // for a literal and never look it up.
    if (IsLiteral(key)) return TypeError();
    // The old value goes before the new one is resolved, so a list cannot refer to its own former
    // value: redefining A as (A 1) fails to find A.
    EraseDefine(key);
    const DataElement* value = command.At(2);
    if (value->mIsList) {
        auto resolved = std::make_unique<ListDataElement>();
        if (!ResolveList(static_cast<const ListDataElement&>(*value), *resolved)) return false;
        return StoreDefine(key, std::move(resolved));
    }
    const DataElement* existing = FindDefine(static_cast<const SingleDataElementW&>(*value).mText);
    // A known name is copied by value, so redefining it later does not change this one. An unknown
    // token is stored as its own text, quotes included.
    std::unique_ptr<DataElement> copy = existing ? existing->Clone() : value->Clone();
    return StoreDefine(key, std::move(copy));
}

bool FontData::DoCreateHorzSpanRectList(const ListDataElement& command)
{
    const SingleDataElementW* nameToken = AsToken(command.At(1));
    std::vector<int32_t> base, widths;
    if (!nameToken || !ConvertToIntList(command.At(2), base) || base.size() != 4 ||
        !ConvertToIntList(command.At(3), widths))
        return TypeError();
    // Builds a row of rectangles side by side. A base of (10, 0, 99, 16) with widths (5, 7) gives
    // (10, 0, 5, 16) and (15, 0, 7, 16): each width takes the place of the base's third number,
    // and x moves on by it.
    auto rects = std::make_unique<ListDataElement>();
    auto number = [](int32_t value) {
        wchar_t text[510];
        swprintf(text, 510, L"%d", value);
        return std::make_unique<SingleDataElementW>(text);
    };
    int32_t x = base[0];
    for (int32_t w : widths) {
        auto rect = std::make_unique<ListDataElement>();
        rect->Add(number(x));
        rect->Add(number(base[1]));
        rect->Add(number(w));
        rect->Add(number(base[3]));
        rects->Add(std::move(rect));
        // Cutting the running x to the number range keeps a long list of widths from overflowing
        // it.
        x = ClampNumber(x + w);
    }
    return StoreDefine(WideToUpper(nameToken->mText), std::move(rects));
}

bool FontData::DoSetCharMap(const ListDataElement& command)
{
    std::vector<std::wstring> from, to;
    if (!ConvertToStringList(command.At(1), from) || !ConvertToStringList(command.At(2), to)) return TypeError();
    if (from.size() != to.size()) return ReportError(L"List Size Mismatch");
    bool typeError = false;
    for (size_t i = 0; i < from.size(); ++i) {
        // A bad entry is skipped and remembered, so the good ones still take effect before the
        // command fails.
        if (from[i].size() != 1 || to[i].size() != 1) {
            typeError = true;
            continue;
        }
        // The table has 256 entries, so both characters are cut to their low byte.
        mCharMap[from[i][0] & 0xFF] = static_cast<uint8_t>(to[i][0] & 0xFF);
    }
    return !typeError || TypeError();
}

bool FontData::DoCreateLayer(const ListDataElement& command, bool fromSource)
{
    const SingleDataElementW* nameToken = AsToken(command.At(1));
    if (!nameToken) return TypeError();
    FontLayer* source = nullptr;
    // The source is looked up before the new layer is added, so an unknown one leaves no half-made
    // layer behind.
    if (fromSource && !GetLayer(command.At(2), source)) return TypeError();

    // mLayerNames keeps plain pointers to layers, and source is still read after this call, so
    // mLayers must be a container that does not move its elements when it grows.
    FontLayer& layer = mLayers.emplace_back();
    layer.mOwner = this;
    if (source) {
        // The settings are copied one by one, and the glyph pages are not among them: widths,
        // rectangles, offsets and kerning have to be given to the new layer by its own commands. A
        // setting added to FontLayer needs a line here to be inherited.
        layer.mOwner = source->mOwner;
        layer.mRequiredTags = source->mRequiredTags;
        layer.mExcludedTags = source->mExcludedTags;
        layer.mColorMult = source->mColorMult;
        layer.mColorAdd = source->mColorAdd;
        layer.mImage = source->mImage;
        layer.mDrawMode = source->mDrawMode;
        layer.mOffsetX = source->mOffsetX;
        layer.mOffsetY = source->mOffsetY;
        layer.mSpacing = source->mSpacing;
        layer.mPointMin = source->mPointMin;
        layer.mPointMax = source->mPointMax;
        layer.mPointSize = source->mPointSize;
        layer.mAscent = source->mAscent;
        layer.mAscentPadding = source->mAscentPadding;
        layer.mGlyphHeight = source->mGlyphHeight;
        layer.mLineSpacingOffset = source->mLineSpacingOffset;
        layer.mBaseOrder = source->mBaseOrder;
    }
    // A taken name keeps meaning the earlier layer; the new one still draws.
    if (!mLayerNames.emplace(WideToUpper(nameToken->mText), &layer).second) ReportError(L"Layer Already Exists");
    // A duplicate name is logged but does not fail the command, so parsing goes on.
    return true;
}

bool FontData::DoSetImage(FontLayer& layer, const DataElement* value)
{
    std::wstring name;
    if (!ConvertToString(value, name)) return TypeError();
    // Image names are relative to the descriptor's own directory. The resolved path is the cache
    // key, so layers naming the same image share one texture.
    const std::string path = ResolveRelativePath(WideToNarrow(name), GetDirectoryPart(mPath, false));
    auto cached = mImageCache.find(path);
    if (cached != mImageCache.end()) {
        layer.mImage = cached->second;
        return true;
    }
    // Glyphs are never hit-tested: no alpha mask.
    TexturePtr image;
    {
        // The inner block ends this scope object right after the load, before any error is
        // reported.
        const TPictureLoadScope load(false);
        image = GetTextureAuto(path, false);
    }
    if (!image) {
        TLog::Instance()->Write("font %s: the image %s does not load", mPath.c_str(), path.c_str());
        return ReportError(L"Failed to Load Image");
    }
    layer.mImage = image;
    // Only images that loaded are cached; a failure has already returned above.
    mImageCache[path] = image;
    return true;
}

bool FontData::DoPerGlyph(FontLayer& layer, const std::wstring& name, const ListDataElement& command)
{
    // Widths are the default, so the LAYERSETCHARWIDTHS name needs no test.
    Glyph kind = Glyph::kWidth;
    if (name == L"LAYERSETIMAGEMAP") kind = Glyph::kRect;
    if (name == L"LAYERSETCHAROFFSETS") kind = Glyph::kOffset;
    if (name == L"LAYERSETCHARORDERS") kind = Glyph::kOrder;

    std::vector<std::wstring> chars;
    if (!ConvertToStringList(command.At(2), chars)) return TypeError();
    std::vector<int32_t> numbers;
    ListDataElement lists;
    size_t count = 0;
    // Rectangles and offsets come as a list of lists, widths and orders as a flat list of numbers.
    // One of lists and numbers is filled, and count is its length.
    if (kind == Glyph::kRect || kind == Glyph::kOffset) {
        if (!ConvertToList(command.At(3), lists)) return TypeError();
        count = lists.Size();
    } else {
        if (!ConvertToIntList(command.At(3), numbers)) return TypeError();
        count = numbers.size();
    }
    if (chars.size() != count) return ReportError(L"List Size Mismatch");
    // The bounds check below reads the image's size, so the image command has to come first.
    if (kind == Glyph::kRect && !layer.mImage) return ReportError(L"Layer image not set");

    bool typeError = false;
    std::vector<int32_t> values;
    for (size_t i = 0; i < count; ++i) {
        bool entryOk = chars[i].size() == 1;
        // Rectangles need four numbers and offsets two. values is refilled for each entry, and the
        // size test keeps the indexing below in range.
        if (entryOk && (kind == Glyph::kRect || kind == Glyph::kOffset))
            entryOk = ConvertToIntList(lists.At(i), values) && values.size() == (kind == Glyph::kRect ? 4u : 2u);
        if (!entryOk) {
            typeError = true;
            continue;
        }
        // Cut to 16 bits, the range the glyph pages cover.
        const uint32_t c = static_cast<uint32_t>(chars[i][0]) & 0xFFFF;
        switch (kind) {
        case Glyph::kWidth:
            layer.GlyphForWrite(c).mWidth = numbers[i];
            break;
        case Glyph::kOrder:
            layer.GlyphForWrite(c).mOrder = numbers[i];
            break;
        case Glyph::kOffset: {
            CharData& glyph = layer.GlyphForWrite(c);
            glyph.mGlyphOffsetX = values[0];
            glyph.mGlyphOffsetY = values[1];
            break;
        }
        case Glyph::kRect: {
            // A rectangle of negative size lies outside the image as surely as one past its edge.
            const int64_t x = values[0], y = values[1], w = values[2], h = values[3];
            // Touching the edge is allowed: in an image 64 wide, x 56 with width 8 fits, while x
            // 60 with width 8 reaches 68 and is refused. This error ends the command at once, and
            // the rectangles stored before it stay.
            if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > layer.mImage->GetWidth() ||
                y + h > layer.mImage->GetHeight())
                return ReportError(L"Image rectangle out of bounds");
            std::copy(values.begin(), values.end(), layer.GlyphForWrite(c).mRect);
            break;
        }
        }
    }
    // The height is worked out again only after an image map, so offsets count towards it when
    // they are set before the map.
    if (kind == Glyph::kRect) UpdateGlyphHeight(layer);
    return !typeError || TypeError();
}

void FontData::UpdateGlyphHeight(FontLayer& layer)
{
    // The tallest glyph decides, measured as rectangle height plus vertical offset: height 12 with
    // offset 3 gives 15. Starting from 0 keeps the result from going negative.
    int32_t height = 0;
    for (const auto& page : layer.mGlyphPages)
        if (page)
            for (const CharData& glyph : *page) height = std::max(height, glyph.mRect[3] + glyph.mGlyphOffsetY);
    layer.mGlyphHeight = height;
}

bool FontData::DoKerningPairs(FontLayer& layer, const ListDataElement& command)
{
    std::vector<std::wstring> pairs;
    std::vector<int32_t> values;
    if (!ConvertToStringList(command.At(2), pairs) || !ConvertToIntList(command.At(3), values)) return TypeError();
    if (pairs.size() != values.size()) return ReportError(L"List Size Mismatch");
    bool typeError = false;
    for (size_t i = 0; i < pairs.size(); ++i) {
        // A pair is written as a text of exactly two characters, the left one first.
        if (pairs[i].size() != 2) {
            typeError = true;
            continue;
        }
        const uint32_t first = static_cast<uint32_t>(pairs[i][0]) & 0xFFFF;
        const uint32_t second = static_cast<uint32_t>(pairs[i][1]) & 0xFFFF;
        // Pairs after one whose first character has no glyph page are not applied.
        if (!layer.mGlyphPages[first >> 8]) return true;
        CharData& glyph = layer.GlyphForWrite(first);
        // Kerning is stored with the first character, in pages of 256 chosen by the second one's
        // high byte. The pair AV goes to page 0, entry 0x56, of the glyph A.
        const size_t page = second >> 8;
        if (glyph.mKerning.size() <= page) glyph.mKerning.resize(page + 1);
        // A new page starts at zero, so pairs not listed add nothing. Entries are signed bytes: -3
        // is cut to 0xFD and reads back as -3, so values from -128 to 127 survive.
        if (!glyph.mKerning[page]) glyph.mKerning[page] = std::make_unique<std::array<int8_t, 256>>();
        (*glyph.mKerning[page])[second & 0xFF] = static_cast<int8_t>(static_cast<uint8_t>(values[i] & 0xFF));
    }
    return !typeError || TypeError();
}
