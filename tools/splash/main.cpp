// splash: draws the splash picture, the cells of the main menu's painting pictures and the help
// book's own pictures, all in the mosaic look of the game (rounded cells in the cream, teal, coral,
// sunflower, leaf and sky palette of the GUI art, with its plum ink), as PNGs.
//
//   splash ASSETS_DIR
//
// writes, under ASSETS_DIR:
//   branding/splash1.png           the studio card: "BREKKO GAMES" spelt in painted cells (1366 x 768)
//   textures/mainmenu/paint1..7    one 22 x 22 cell each for mainleft.xml and mainright.xml:
//                                  coral, sun, leaf, sky, teal, ink, paper
//   textures/help/colours.png      the colour table: six numbered swatches, one picked, one done (280 x 260)
//   textures/help/paint.png        a 4 x 2 sheet of 280 x 210 frames: a stroke painting the 2s
//   textures/help/hint.png         a tip panel pointing at a cell (300 x 260)
//   textures/help/timer.png        a stopwatch beside the time left in cells (300 x 150)
// Run it from a build folder: cmake --build build --target splash && build/tools/splash/splash assets
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {
struct Colour_t {
    float r = 0, g = 0, b = 0, a = 0;  // 0..1, not premultiplied
};

Colour_t Rgb(uint32_t rgb, float alpha = 1.0f)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Colour_t Mix(const Colour_t& a, const Colour_t& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const Colour_t kPaper = Rgb(0xFFF8EC);
const Colour_t kPaperShade = Rgb(0xF6EBD6);
const Colour_t kBorder = Rgb(0x8A6A52);
const Colour_t kInk = Rgb(0x4A3B52);
const Colour_t kTeal = Rgb(0x34B3A6);
const Colour_t kTealDark = Rgb(0x278A80);
const Colour_t kCoral = Rgb(0xFF8066);
const Colour_t kSun = Rgb(0xFFC94A);
const Colour_t kLeaf = Rgb(0x8CC665);
const Colour_t kSky = Rgb(0x7EC8E3);
const Colour_t kWhite = Rgb(0xFFFFFF);

class Canvas {
public:
    Canvas(int w, int h) : mW(w), mH(h), mPixels(static_cast<size_t>(w) * h) {}

    int Width() const { return mW; }
    int Height() const { return mH; }

    void Blend(int x, int y, const Colour_t& c, float coverage)
    {
        if (x < 0 || y < 0 || x >= mW || y >= mH || coverage <= 0.0f) return;
        Colour_t& d = mPixels[static_cast<size_t>(y) * mW + x];
        const float sa = c.a * std::min(coverage, 1.0f);
        const float oa = sa + d.a * (1.0f - sa);
        if (oa <= 0.0f) return;
        d.r = (c.r * sa + d.r * d.a * (1.0f - sa)) / oa;
        d.g = (c.g * sa + d.g * d.a * (1.0f - sa)) / oa;
        d.b = (c.b * sa + d.b * d.a * (1.0f - sa)) / oa;
        d.a = oa;
    }

    // A rounded rectangle, smoothed over one pixel at its edge.
    void RoundRect(float x, float y, float w, float h, float radius, const Colour_t& c)
    {
        radius = std::min({radius, w * 0.5f, h * 0.5f});
        const int x0 = static_cast<int>(std::floor(x)) - 1, x1 = static_cast<int>(std::ceil(x + w)) + 1;
        const int y0 = static_cast<int>(std::floor(y)) - 1, y1 = static_cast<int>(std::ceil(y + h)) + 1;
        const float cx = x + w * 0.5f, cy = y + h * 0.5f;
        for (int py = y0; py <= y1; ++py)
            for (int px = x0; px <= x1; ++px) {
                const float qx = std::fabs(px + 0.5f - cx) - (w * 0.5f - radius);
                const float qy = std::fabs(py + 0.5f - cy) - (h * 0.5f - radius);
                const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                const float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
                Blend(px, py, c, 0.5f - d);
            }
    }

    void Circle(float cx, float cy, float radius, const Colour_t& c)
    {
        for (int py = static_cast<int>(cy - radius) - 1; py <= static_cast<int>(cy + radius) + 1; ++py)
            for (int px = static_cast<int>(cx - radius) - 1; px <= static_cast<int>(cx + radius) + 1; ++px)
                Blend(px, py, c, radius + 0.5f - std::hypot(px + 0.5f - cx, py + 0.5f - cy));
    }

    void Ring(float cx, float cy, float radius, float width, const Colour_t& c)
    {
        for (int py = static_cast<int>(cy - radius) - 2; py <= static_cast<int>(cy + radius) + 2; ++py)
            for (int px = static_cast<int>(cx - radius) - 2; px <= static_cast<int>(cx + radius) + 2; ++px) {
                const float d = std::fabs(std::hypot(px + 0.5f - cx, py + 0.5f - cy) - radius) - width * 0.5f;
                Blend(px, py, c, 0.5f - d);
            }
    }

    // A thick segment with round ends.
    void Line(float ax, float ay, float bx, float by, float width, const Colour_t& c)
    {
        const float minX = std::min(ax, bx) - width, maxX = std::max(ax, bx) + width;
        const float minY = std::min(ay, by) - width, maxY = std::max(ay, by) + width;
        const float dx = bx - ax, dy = by - ay, length2 = std::max(dx * dx + dy * dy, 1e-6f);
        for (int py = static_cast<int>(minY); py <= static_cast<int>(maxY); ++py)
            for (int px = static_cast<int>(minX); px <= static_cast<int>(maxX); ++px) {
                const float t = std::clamp(((px + 0.5f - ax) * dx + (py + 0.5f - ay) * dy) / length2, 0.0f, 1.0f);
                const float d = std::hypot(px + 0.5f - (ax + t * dx), py + 0.5f - (ay + t * dy)) - width * 0.5f;
                Blend(px, py, c, 0.5f - d);
            }
    }

    void VerticalGradient(const Colour_t& top, const Colour_t& bottom)
    {
        for (int y = 0; y < mH; ++y)
            for (int x = 0; x < mW; ++x) Blend(x, y, Mix(top, bottom, static_cast<float>(y) / (mH - 1)), 1.0f);
    }

    bool Save(const std::string& path) const
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, mW, mH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return false;
        auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (int y = 0; y < mH; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < mW; ++x) {
                const Colour_t& c = mPixels[static_cast<size_t>(y) * mW + x];
                row[x] = byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
            }
        }
        const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        if (!ok) fprintf(stderr, "splash: cannot write %s: %s\n", path.c_str(), SDL_GetError());
        return ok;
    }

private:
    int mW;
    int mH;
    std::vector<Colour_t> mPixels;
};

// The capitals of the studio's name in five by seven cells, digits of three by five; '#' is a cell.
const std::map<char, std::vector<const char*>> kLetters = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
};
const std::map<char, std::vector<const char*>> kDigits = {
    {'1', {".#.", "##.", ".#.", ".#.", "###"}}, {'2', {"##.", "..#", ".#.", "#..", "###"}},
    {'3', {"##.", "..#", ".#.", "..#", "##."}}, {'4', {"#.#", "#.#", "###", "..#", "..#"}},
    {'5', {"###", "#..", "##.", "..#", "##."}}, {'6', {".##", "#..", "###", "#.#", "###"}},
};

// A digit of rounded dots, centred on (cx, cy), each dot `dot` pixels.
void Digit(Canvas& canvas, char digit, float cx, float cy, float dot, const Colour_t& colour)
{
    const std::vector<const char*>& rows = kDigits.at(digit);
    const float left = cx - dot * 1.5f, top = cy - dot * 2.5f;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            if (rows[r][c] == '#') canvas.RoundRect(left + c * dot, top + r * dot, dot, dot, dot * 0.3f, colour);
}

// One cell of the board: painted in its colour with a soft bevel, or paper with its number.
void Cell(Canvas& canvas, float x, float y, float size, const Colour_t& colour, bool painted, char number = 0)
{
    const float radius = size * 0.18f;
    if (painted) {
        canvas.RoundRect(x, y + size * 0.06f, size, size, radius, Mix(colour, kInk, 0.35f));
        canvas.RoundRect(x, y, size, size, radius, colour);
        canvas.RoundRect(x + size * 0.14f, y + size * 0.1f, size * 0.72f, size * 0.3f, radius * 0.8f,
                         Colour_t{1, 1, 1, 0.22f});
    } else {
        canvas.RoundRect(x, y, size, size, radius, kBorder);
        canvas.RoundRect(x + 1.5f, y + 1.5f, size - 3, size - 3, radius * 0.8f, kPaper);
        if (number) Digit(canvas, number, x + size * 0.5f, y + size * 0.5f, size * 0.12f, kInk);
    }
}

// Spells a word in painted cells; colourOf(row) picks the colour of each row. Answers the width in
// pixels; with draw false it only measures.
template <typename ColourOf>
float Word(Canvas& canvas, const std::string& word, float x, float y, float cell, float gap, ColourOf colourOf,
           bool draw = true)
{
    const float step = cell + gap;
    float left = x;
    for (char letter : word) {
        if (letter != ' ' && draw) {
            const std::vector<const char*>& rows = kLetters.at(letter);
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 5; ++c)
                    if (rows[r][c] == '#') Cell(canvas, left + c * step, y + r * step, cell, colourOf(r), true);
        }
        left += 6 * step;
    }
    return left - x - step;
}

// A faint unpainted board behind the words.
void Backdrop(Canvas& canvas)
{
    canvas.VerticalGradient(kPaper, kPaperShade);
    const float step = 48.0f;
    for (float y = 8; y < canvas.Height(); y += step)
        for (float x = 11; x < canvas.Width(); x += step) {
            canvas.RoundRect(x, y, step - 8, step - 8, 7, Colour_t{kBorder.r, kBorder.g, kBorder.b, 0.16f});
            canvas.RoundRect(x + 2, y + 2, step - 12, step - 12, 6, Colour_t{1, 1, 1, 0.25f});
        }
}

Canvas StudioCard()
{
    Canvas canvas(1366, 768);
    Backdrop(canvas);
    const float cell = 26, gap = 4;
    auto teal = [](int r) { return Mix(kTeal, kTealDark, r / 6.0f); };
    auto coral = [](int r) { return Mix(kCoral, Mix(kCoral, kInk, 0.2f), r / 6.0f); };
    const float top = (768 - (7 * 30 * 2 + 60)) / 2.0f;
    const float w1 = Word(canvas, "BREKKO", 0, 0, cell, gap, teal, false);
    Word(canvas, "BREKKO", (1366 - w1) / 2, top, cell, gap, teal);
    const float w2 = Word(canvas, "GAMES", 0, 0, cell, gap, coral, false);
    Word(canvas, "GAMES", (1366 - w2) / 2, top + 7 * 30 + 60, cell, gap, coral);
    return canvas;
}

Canvas PaintCell(const Colour_t& colour)
{
    Canvas canvas(22, 22);
    if (colour.r == kPaper.r && colour.g == kPaper.g) {
        canvas.RoundRect(0, 0, 22, 22, 4, kBorder);
        canvas.RoundRect(1.5f, 1.5f, 19, 19, 3.5f, kPaper);
    } else {
        canvas.RoundRect(0, 0, 22, 22, 4, Mix(colour, kInk, 0.3f));
        canvas.RoundRect(1, 1, 20, 19, 3.5f, colour);
        canvas.RoundRect(4, 3, 14, 6, 3, Colour_t{1, 1, 1, 0.25f});
    }
    return canvas;
}

Canvas ColourTable()
{
    Canvas canvas(280, 260);
    canvas.RoundRect(0, 0, 280, 260, 18, kBorder);
    canvas.RoundRect(3, 3, 274, 254, 16, kPaperShade);
    const Colour_t swatches[] = {kCoral, kSun, kLeaf, kSky, kTeal, kInk};
    for (int i = 0; i < 6; ++i) {
        const float x = 24 + (i % 2) * 128, y = 22 + (i / 2) * 80;
        const bool picked = i == 1, done = i == 4;
        if (picked) canvas.RoundRect(x - 7, y - 7, 118, 76, 14, kInk);
        canvas.RoundRect(x, y + 4, 104, 62, 10, Mix(swatches[i], kInk, 0.35f));
        canvas.RoundRect(x, y, 104, 62, 10, swatches[i]);
        const Colour_t text = i >= 4 ? kWhite : kInk;
        if (done) {
            canvas.Line(x + 34, y + 32, x + 48, y + 46, 7, kWhite);
            canvas.Line(x + 48, y + 46, x + 72, y + 16, 7, kWhite);
        } else {
            Digit(canvas, static_cast<char>('1' + i), x + 52, y + 31, 7, text);
        }
    }
    return canvas;
}

// The strip: which cells carry a 2 and the order a stroke reaches them.
const char* const kPaintGrid[3] = {"22112", "12221", "11222"};

Canvas PaintSheet()
{
    const int frameW = 280, frameH = 210;
    Canvas canvas(frameW * 4, frameH * 2);
    std::vector<std::pair<int, int>> stroke = {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {2, 4}};
    const float cell = 46, step = 52;
    for (int frame = 0; frame < 8; ++frame) {
        const float ox = (frame % 4) * frameW + (frameW - (5 * step - 6)) / 2;
        const float oy = (frame / 4) * frameH + (frameH - (3 * step - 6)) / 2;
        const int paintedCount = std::min(frame, static_cast<int>(stroke.size()));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) {
                bool painted = false;
                for (int k = 0; k < paintedCount; ++k) painted |= stroke[k].first == r && stroke[k].second == c;
                Cell(canvas, ox + c * step, oy + r * step, cell, kSun, painted, kPaintGrid[r][c]);
            }
        // The pointer: a ring on the cell the stroke has just reached.
        const int at = std::clamp(paintedCount - 1, 0, static_cast<int>(stroke.size()) - 1);
        const float px = ox + stroke[at].second * step + cell * 0.5f, py = oy + stroke[at].first * step + cell * 0.5f;
        if (frame < 7) {
            canvas.Ring(px, py, 15, 5, Colour_t{kInk.r, kInk.g, kInk.b, 0.85f});
            canvas.Circle(px, py, 4, kInk);
        }
    }
    return canvas;
}

Canvas HintPicture()
{
    Canvas canvas(300, 260);
    // A corner of the board.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c) Cell(canvas, 10 + c * 58, 150 + r * 56, 50, kLeaf, (r + c) % 3 == 0, '3');
    // The tip panel with a few lines of text and a button.
    canvas.RoundRect(14, 10, 272, 116, 16, Colour_t{0.17f, 0.15f, 0.13f, 0.25f});
    canvas.RoundRect(10, 4, 272, 116, 16, kBorder);
    canvas.RoundRect(13, 7, 266, 110, 14, kPaper);
    for (int i = 0; i < 3; ++i) canvas.RoundRect(32, 24 + i * 20, i == 2 ? 140 : 220, 9, 4.5f, kInk);
    canvas.RoundRect(196, 82, 70, 24, 12, kTeal);
    // The arrow down to the cell it speaks of.
    canvas.Line(120, 118, 120, 146, 9, kCoral);
    canvas.Line(108, 134, 120, 148, 9, kCoral);
    canvas.Line(132, 134, 120, 148, 9, kCoral);
    return canvas;
}

Canvas TimerPicture()
{
    Canvas canvas(300, 150);
    // The stopwatch.
    canvas.RoundRect(58, 6, 24, 16, 5, kTealDark);
    canvas.Circle(70, 82, 58, kTealDark);
    canvas.Circle(70, 82, 50, kPaper);
    for (int i = 0; i < 12; ++i) {
        const float a = i * 3.14159265f / 6;
        canvas.Line(70 + std::sin(a) * 42, 82 - std::cos(a) * 42, 70 + std::sin(a) * 46, 82 - std::cos(a) * 46, 3,
                    kBorder);
    }
    canvas.Line(70, 82, 70 + std::sin(2.2f) * 34, 82 - std::cos(2.2f) * 34, 6, kCoral);
    canvas.Circle(70, 82, 6, kInk);
    // The time left, running down cell by cell.
    for (int i = 0; i < 6; ++i) Cell(canvas, 146 + (i % 3) * 50, 42 + (i / 3) * 50, 42, kSky, i < 4);
    return canvas;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: splash ASSETS_DIR\n");
        return 2;
    }
    const std::string root = argv[1];
    bool ok = true;
    ok &= StudioCard().Save(root + "/branding/splash1.png");
    const Colour_t cells[] = {kCoral, kSun, kLeaf, kSky, kTeal, kInk, kPaper};
    for (int i = 0; i < 7; ++i)
        ok &= PaintCell(cells[i]).Save(root + "/textures/mainmenu/paint" + std::to_string(i + 1) + ".png");
    ok &= ColourTable().Save(root + "/textures/help/colours.png");
    ok &= PaintSheet().Save(root + "/textures/help/paint.png");
    ok &= HintPicture().Save(root + "/textures/help/hint.png");
    ok &= TimerPicture().Save(root + "/textures/help/timer.png");
    return ok ? 0 : 1;
}
