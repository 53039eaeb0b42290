/*
 * Renders a set of characters with FreeType, packs their bitmaps into one PNG and writes a text
 * descriptor that says where each glyph lies and how far it moves the pen. BakeFont sets the
 * order: glyphs and kerning are copied out while the face is open, Pack then gives each bitmap its
 * atlas position, and only after that can the atlas be drawn and the rectangles be listed. The
 * text helpers build the descriptor as UTF-32, which WriteUtf16 narrows at the end.
 * DefaultCharacterSet and AddCharacters prepare a character list beforehand, and the number strip
 * shares GrowCoverage.
 */
#include "FontBaker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

namespace {
// A glyph without ink, such as a space, has no width or height; BakeFont does not pack it, so its
// atlas position stays 0.
struct Bitmap_t {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> a;  // coverage, row by row
    int atlasX = 0;
    int atlasY = 0;
};

// One character copied out of FreeType's shared slot. The index is the font's own glyph number,
// kept for the kerning lookups; outline stays empty when no outline is asked for.
struct Glyph_t {
    uint32_t code = 0;
    FT_UInt index = 0;
    int advance = 0;
    int left = 0;  // bitmap_left
    int top = 0;   // bitmap_top
    Bitmap_t main;
    Bitmap_t outline;
};

// GrowCoverage keeps the size it is given, so the bitmap first gets a border of radius pixels on
// every side: 10 x 12 with radius 2 becomes 14 x 16, with the ink starting at (2, 2). BakeFont
// takes the same radius off the glyph's offsets to keep both layers aligned.
Bitmap_t Grow(const Bitmap_t& source, int radius)
{
    Bitmap_t out;
    if (source.w == 0 || source.h == 0) return out;
    out.w = source.w + 2 * radius;
    out.h = source.h + 2 * radius;
    out.a.assign(static_cast<size_t>(out.w) * out.h, 0);
    for (int y = 0; y < source.h; ++y)
        std::copy_n(source.a.begin() + static_cast<ptrdiff_t>(y) * source.w, source.w,
                    out.a.begin() + static_cast<ptrdiff_t>(y + radius) * out.w + radius);
    out.a = GrowCoverage(out.a, out.w, out.h, radius);
    return out;
}

// Shelf packing, tallest first; answers the atlas height for the given width.
int Pack(std::vector<Bitmap_t*>& bitmaps, int width, int padding)
{
    // Only the pointers are reordered, so the glyphs keep their code order. A stable sort leaves
    // equal heights in that order too, which makes the layout repeatable.
    std::stable_sort(bitmaps.begin(), bitmaps.end(), [](const Bitmap_t* a, const Bitmap_t* b) { return a->h > b->h; });
    int x = padding, y = padding, shelf = 0;
    for (Bitmap_t* b : bitmaps) {
        // The gap to the right counts as well: at width 128 and padding 1, an 8-pixel bitmap at x
        // = 120 would need 129 and starts a new shelf.
        if (x + b->w + padding > width) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        b->atlasX = x;
        b->atlasY = y;
        x += b->w + padding;
        // Shelves are as high as their tallest bitmap; the next one starts that far down, plus the
        // padding.
        shelf = std::max(shelf, b->h);
    }
    return y + shelf + padding;
}

// A character as a quoted token of the descriptor language; empty when it cannot be quoted.
std::u32string Quote(const std::u32string& text)
{
    const bool apostrophe = text.find(U'\'') != std::u32string::npos;
    const bool quote = text.find(U'"') != std::u32string::npos;
    // Neither mark could enclose this text, so the empty result tells BakeFont to leave the item
    // out.
    if (apostrophe && quote) return std::u32string();
    const char32_t mark = apostrophe ? U'"' : U'\'';
    std::u32string out(1, mark);
    for (char32_t c : text) {
        if (c == U'\\') out += U'\\';  // a backslash protects the next character
        out += c;
    }
    out += mark;
    return out;
}

// Widens byte by byte without decoding UTF-8, so the text has to be plain ASCII to keep its
// characters.
std::u32string Ascii(const std::string& text)
{
    return std::u32string(text.begin(), text.end());
}

std::u32string Number(int value)
{
    return Ascii(std::to_string(value));
}

// A list of items, a few to a line, so that the file stays readable.
std::u32string List(const std::vector<std::u32string>& items)
{
    std::u32string out = U"(";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += (i % 16 == 0) ? U"\n    " : U" ";
        out += items[i];
    }
    return out + U")";
}

// Reads exactly four values, red, green, blue and alpha, and clamps each to 0..1 before printing
// three significant digits.
std::u32string Floats(const float* values)
{
    std::u32string out = U"(";
    for (int i = 0; i < 4; ++i) {
        char text[32];
        snprintf(text, sizeof(text), "%.3g", std::clamp(values[i], 0.0f, 1.0f));
        if (i > 0) out += U" ";
        out += Ascii(text);
    }
    return out + U")";
}

bool WriteUtf16(const std::string& path, const std::u32string& text)
{
    // The byte-order mark for little-endian, so the low byte of each character goes first: 'A'
    // becomes 41 00. Each character gets just two bytes, which is why BakeFont drops code points
    // above 0xFFFF.
    std::string bytes = "\xFF\xFE";
    for (char32_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened leaves the stream in a failed state, which comes back here
    // as false.
    return static_cast<bool>(out);
}

bool WriteAtlas(const std::string& path, int width, int height, const std::vector<const Bitmap_t*>& bitmaps)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    // White everywhere, so that filtering at a glyph's edge never blends in a dark colour.
    for (int y = 0; y < height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        std::fill(row, row + width, 0x00FFFFFFu);
    }
    for (const Bitmap_t* b : bitmaps)
        for (int y = 0; y < b->h; ++y) {
            // The pitch is in bytes and may exceed width * 4, so the row is found on a byte
            // pointer before the cast; atlasX then counts whole pixels.
            uint32_t* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + (b->atlasY + y) * surface->pitch) +
                b->atlasX;
            for (int x = 0; x < b->w; ++x)
                row[x] = (uint32_t(b->a[static_cast<size_t>(y) * b->w + x]) << 24) | 0xFFFFFFu;
        }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// Cuts at the last slash and then at the last dot: "assets/fonts/default.txt" gives "default", and
// "a.b.ttf" gives "a.b".
std::string FileTitle(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Keeps the trailing slash so that a file name can be appended directly. A path without a slash
// gives an empty string, meaning the working folder.
std::string Folder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

// Each output pixel takes the largest weighted coverage around it, not the sum, so overlapping
// strokes never exceed the strongest source pixel. The offsets and weights are worked out once,
// since they are the same for every pixel.
std::vector<uint8_t> GrowCoverage(const std::vector<uint8_t>& coverage, int width, int height, int radius)
{
    std::vector<uint8_t> out(coverage.size(), 0);
    // Coverage within the radius counts fully, fading out over the next pixel: a smooth edge.
    std::vector<std::pair<int, int>> offsets;
    std::vector<float> weights;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            // With radius 2, offset (2, 0) weighs 1, (2, 1) lies 2.24 away and weighs 0.76, and
            // (2, 2) lies 2.83 away and weighs 0.17. Radius 0 leaves only the pixel itself, so the
            // output equals the input.
            const float weight = std::clamp(radius + 1.0f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (weight > 0.0f) {
                offsets.emplace_back(dx, dy);
                weights.push_back(weight);
            }
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float best = 0.0f;
            for (size_t i = 0; i < offsets.size(); ++i) {
                const int sx = x + offsets[i].first;
                const int sy = y + offsets[i].second;
                // Neighbours beyond the border count as empty. Growth stops at the edge, so a
                // caller wanting the full radius must leave room for it.
                if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                best = std::max(best, coverage[static_cast<size_t>(sy) * width + sx] * weights[i]);
            }
            out[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(std::lround(best));
        }
    return out;
}

// The ranges are appended in ascending order without repeats, skipping the control codes 0x7F to
// 0x9F. U+0401 and U+0451 are added singly because they lie outside the contiguous Cyrillic run.
std::vector<uint32_t> DefaultCharacterSet()
{
    std::vector<uint32_t> chars;
    for (uint32_t c = 0x20; c <= 0x7E; ++c) chars.push_back(c);
    for (uint32_t c = 0xA0; c <= 0xFF; ++c) chars.push_back(c);
    chars.push_back(0x401);
    for (uint32_t c = 0x410; c <= 0x44F; ++c) chars.push_back(c);
    chars.push_back(0x451);
    for (uint32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x2039, 0x203A,
                       0x20AC, 0x2116, 0x2122})
        chars.push_back(c);
    return chars;
}

void AddCharacters(std::vector<uint32_t>& chars, const std::string& utf8)
{
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a character. For D0 96, D0 announces one more byte and leaves 0x10, and
        // (0x10 << 6) | 0x16 gives U+0416.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        uint32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        ++i;
        // The size check keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        // A stray byte is skipped alone, and decoding resumes at the byte after it. Line breaks
        // and other controls are dropped here, so a whole text file can be passed in.
        if (extra < 0 || c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
        if (std::find(chars.begin(), chars.end(), c) == chars.end()) chars.push_back(c);
    }
    // Sorting waits until the end, which is why the duplicate check above is a linear search.
    std::sort(chars.begin(), chars.end());
}

bool BakeFont(const FontBakeOptions_t& options, FontBakeResult_t& result, std::string& error)
{
    result = FontBakeResult_t();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, options.mFontFile.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(options.mPixelSize)) != 0) {
        error = "cannot read the font " + options.mFontFile + " at " + std::to_string(options.mPixelSize) + " px";
        // The face exists here when the font opened but refused the size; it has to go before the
        // library that owns it.
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(library);
        return false;
    }

    std::vector<uint32_t> chars = options.mChars;
    // Duplicates must be adjacent for unique to remove them. The sorted order is also the order of
    // every per-character list in the descriptor.
    std::sort(chars.begin(), chars.end());
    chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
    std::vector<Glyph_t> glyphs;
    for (uint32_t code : chars) {
        // Descriptors hold 16-bit characters; quote marks that cannot be quoted together stay out.
        const FT_UInt index = FT_Get_Char_Index(face, code);
        // The missing count covers more than characters the font lacks: code points above 0xFFFF
        // and glyphs that fail to load or render are counted too.
        if (code > 0xFFFF || index == 0 || Quote(std::u32string(1, char32_t(code))).empty() ||
            FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
            ++result.mMissing;
            continue;
        }
        // FreeType reuses this slot for the next glyph, so the metrics and pixels are copied
        // before the loop goes on.
        const FT_GlyphSlot slot = face->glyph;
        Glyph_t& g = glyphs.emplace_back();
        g.code = code;
        g.index = index;
        // Advances are in 1/64 pixel; adding 32 rounds to the nearest whole one, so 672 (10.5
        // pixels) gives 11.
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.main.w = static_cast<int>(slot->bitmap.width);
        g.main.h = static_cast<int>(slot->bitmap.rows);
        g.main.a.resize(static_cast<size_t>(g.main.w) * g.main.h);
        // Rows are copied one by one because FreeType's pitch can differ from the width, while the
        // stored bitmap has no gaps.
        for (int y = 0; y < g.main.h; ++y)
            for (int x = 0; x < g.main.w; ++x)
                g.main.a[static_cast<size_t>(y) * g.main.w + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
        if (options.mOutline > 0) g.outline = Grow(g.main, options.mOutline);
    }

    const FT_Size_Metrics& metrics = face->size->metrics;
    // Both metrics round up to whole pixels: an ascender of 1185 (about 18.5) becomes 19.
    const int ascent = static_cast<int>((metrics.ascender + 63) >> 6);
    const int lineHeight = static_cast<int>((metrics.height + 63) >> 6);
    // The padding is the empty space between the ascent and the tallest capital or digit: ascent
    // 19 and capTop 15 give 4. Without any such character capTop stays 0 and the padding equals
    // the ascent.
    int capTop = 0;
    for (const Glyph_t& g : glyphs)
        if ((g.code >= 'A' && g.code <= 'Z') || (g.code >= '0' && g.code <= '9')) capTop = std::max(capTop, g.top);
    const int padding = std::max(0, ascent - capTop);

    // Kerning pairs between baked characters that fit the descriptor's signed 8-bit offsets.
    std::vector<std::u32string> pairs;
    std::vector<std::u32string> kerns;
    if (options.mKerning && FT_HAS_KERNING(face))
        for (const Glyph_t& a : glyphs)
            for (const Glyph_t& b : glyphs) {
                // Order matters in kerning, so every ordered pair is tried, including a character
                // with itself. The work grows with the square of the glyph count.
                FT_Vector delta{0, 0};
                if (FT_Get_Kerning(face, a.index, b.index, FT_KERNING_DEFAULT, &delta) != 0) continue;
                const int offset = std::clamp(static_cast<int>(delta.x >> 6), -128, 127);
                const std::u32string pair = Quote(std::u32string{char32_t(a.code), char32_t(b.code)});
                // Pairs that change nothing are left out, as is a pair of an apostrophe and a
                // double quote, which Quote cannot enclose. Both lists grow together, so entry i
                // of one belongs to entry i of the other.
                if (offset == 0 || pair.empty()) continue;
                pairs.push_back(pair);
                kerns.push_back(Number(offset));
            }
    result.mKerningPairs = static_cast<int>(pairs.size());
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // These pointers reach into glyphs, which must not grow or be reordered from here on. Pack
    // writes the atlas positions through them.
    std::vector<Bitmap_t*> packed;
    long area = 0;
    for (Glyph_t& g : glyphs)
        for (Bitmap_t* b : {&g.main, &g.outline})
            if (b->w > 0 && b->h > 0) {
                packed.push_back(b);
                area += static_cast<long>(b->w + 1) * (b->h + 1);
            }
    // The width doubles until its square holds the padded area plus a quarter for packing waste:
    // an area of 20000 asks for 25000, so 128 (16384) is too small and 256 is taken.
    int width = 128;
    while (static_cast<long>(width) * width < area * 5 / 4) width *= 2;
    const int height = std::max(1, Pack(packed, width, 1));

    const std::string atlasName =
        options.mAtlasName.empty() ? FileTitle(options.mDescriptorPath) + ".png" : options.mAtlasName;
    std::vector<const Bitmap_t*> drawn(packed.begin(), packed.end());
    if (!WriteAtlas(Folder(options.mDescriptorPath) + atlasName, width, height, drawn)) {
        error = "cannot write " + Folder(options.mDescriptorPath) + atlasName;
        return false;
    }

    std::vector<std::u32string> charList, widths, mainRects, mainOffsets, outlineRects, outlineOffsets;
    int glyphHeight = 0;
    for (const Glyph_t& g : glyphs) {
        charList.push_back(Quote(std::u32string(1, char32_t(g.code))));
        widths.push_back(Number(g.advance));
        auto rect = [](const Bitmap_t& b) {
            return U"(" + Number(b.w ? b.atlasX : 0) + U" " + Number(b.h ? b.atlasY : 0) + U" " + Number(b.w) + U" " +
                   Number(b.h) + U")";
        };
        // Measured down from the line's top to the glyph's top row: ascent 19 and top 15 give 4.
        // An outline of radius 2 then starts at 2.
        const int offsetY = ascent - g.top;
        mainRects.push_back(rect(g.main));
        mainOffsets.push_back(U"(" + Number(g.left) + U" " + Number(offsetY) + U")");
        glyphHeight = std::max(glyphHeight, g.main.h + offsetY);
        if (options.mOutline > 0) {
            outlineRects.push_back(rect(g.outline));
            outlineOffsets.push_back(U"(" + Number(g.left - options.mOutline) + U" " +
                                     Number(offsetY - options.mOutline) + U")");
            glyphHeight = std::max(glyphHeight, g.outline.h + offsetY - options.mOutline);
        }
    }
    // The lines of a paragraph lie the font's own line height apart, however far the outline reaches.
    const int lineOffset = lineHeight - glyphHeight;

    const std::u32string size = Number(options.mPixelSize);
    std::u32string text;
    auto line = [&text](const std::u32string& s) { text += s + U"\n"; };
    line(U"# " + Ascii(options.mComment.empty() ? FileTitle(options.mFontFile) : options.mComment));
    line(U"# Written by tools/fontbake; regenerate it rather than editing it.");
    line(U"SetDefaultPointSize " + size + U";");
    line(U"Define Chars " + List(charList) + U";");
    line(U"Define Widths " + List(widths) + U";");
    line(U"Define GlyphRects " + List(mainRects) + U";");
    line(U"Define GlyphOffsets " + List(mainOffsets) + U";");
    // Without pairs neither list is defined, and glyphLayer leaves out the line that would refer
    // to them.
    if (!pairs.empty()) {
        line(U"Define KernPairs " + List(pairs) + U";");
        line(U"Define KernOffsets " + List(kerns) + U";");
    }
    // Offsets go before the image map: the layer's glyph height counts them.
    auto glyphLayer = [&](const std::u32string& name, const std::u32string& rects, const std::u32string& offsets) {
        line(U"LayerSetCharOffsets " + name + U" Chars " + offsets + U";");
        line(U"LayerSetImageMap " + name + U" Chars " + rects + U";");
        line(U"LayerSetCharWidths " + name + U" Chars Widths;");
        if (!pairs.empty()) line(U"LayerSetKerningPairs " + name + U" KernPairs KernOffsets;");
    };
    line(U"CreateLayer Main;");
    line(U"LayerSetPointSize Main " + size + U";");
    line(U"LayerSetImage Main " + Quote(Ascii(atlasName)) + U";");
    line(U"LayerSetAscent Main " + Number(ascent) + U";");
    line(U"LayerSetAscentPadding Main " + Number(padding) + U";");
    line(U"LayerSetLineSpacingOffset Main " + Number(lineOffset) + U";");
    glyphLayer(U"Main", U"GlyphRects", U"GlyphOffsets");
    // The shadow reuses Main's rectangles, so it needs no atlas space of its own and follows the
    // plain glyphs, not the outline. Its order of -2 puts it beneath the outline at -1.
    if (options.mShadow) {
        line(U"CreateLayerFrom Shadow Main;");
        line(U"LayerSetBaseOrder Shadow -2;");
        line(U"LayerSetOffset Shadow (" + Number(options.mShadowX) + U" " + Number(options.mShadowY) + U");");
        line(U"LayerSetColorMult Shadow " + Floats(options.mShadowColor) + U";");
        glyphLayer(U"Shadow", U"GlyphRects", U"GlyphOffsets");
    }
    if (options.mOutline > 0) {
        line(U"Define OutlineRects " + List(outlineRects) + U";");
        line(U"Define OutlineOffsets " + List(outlineOffsets) + U";");
        line(U"CreateLayerFrom Outline Main;");
        line(U"LayerSetBaseOrder Outline -1;");
        line(U"LayerSetColorMult Outline " + Floats(options.mOutlineColor) + U";");
        glyphLayer(U"Outline", U"OutlineRects", U"OutlineOffsets");
    }
    // The descriptor is written after the atlas it names, so a failure here leaves the new PNG on
    // disk.
    if (!WriteUtf16(options.mDescriptorPath, text)) {
        error = "cannot write " + options.mDescriptorPath;
        return false;
    }
    result.mGlyphs = static_cast<int>(glyphs.size());
    result.mAtlasWidth = width;
    result.mAtlasHeight = height;
    result.mAscent = ascent;
    return true;
}
