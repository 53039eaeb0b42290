// uiart: draws the placeholder art of the game's dialogs, tips and help book as small PNGs:
// flat rounded panels and buttons in a calm palette, an arrow for the tips, and the pictures and
// the frame sheet of the help pages. The game's full art replaces them later.
//
//   uiart ASSETS_DIR
//
// writes, under ASSETS_DIR:
//   textures/gui/panel_message.png   the message box panel (540 x 300)
//   textures/gui/panel_tutorial.png  the tip panel (620 x 190)
//   textures/gui/panel_help.png      the help book's page (940 x 620)
//   textures/gui/button_wide.png     a wide button, four 190 x 56 frames stacked: normal, over, down, disabled
//   textures/gui/button_small.png    a small button, four 124 x 38 frames stacked
//   textures/gui/button_round.png    a round page-turning button, four 60 x 60 frames stacked
//   textures/gui/tip_arrow.png       an arrow pointing right (72 x 48)
//   textures/help/grid.png           a small numbered grid, partly painted
//   textures/help/fill.png           a 4 x 2 sheet of 120 x 120 frames: a region filling
//   textures/help/stars.png          three stars
// Run it from a build folder: cmake --build build --target uiart && build/tools/uiart/uiart assets
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
struct Rgba_t {
    float r = 0, g = 0, b = 0, a = 0;  // 0..1, not premultiplied
};

Rgba_t Hex(uint32_t rgb, float alpha = 1.0f)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Rgba_t Mix(const Rgba_t& a, const Rgba_t& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The palette: warm paper, soft teal, a muted ink.
const Rgba_t kPaper = Hex(0xF6F1E7);
const Rgba_t kPaperShade = Hex(0xEAE2D3);
const Rgba_t kBorder = Hex(0xB9A98F);
const Rgba_t kShadow = Hex(0x2B2620, 0.35f);
const Rgba_t kTeal = Hex(0x4E9C94);
const Rgba_t kTealLight = Hex(0x63B4AB);
const Rgba_t kTealDark = Hex(0x3C7C76);
const Rgba_t kGrey = Hex(0xA8B1AF);
const Rgba_t kInk = Hex(0x3B3934);
const Rgba_t kCoral = Hex(0xE0876A);
const Rgba_t kSun = Hex(0xEFC45C);
const Rgba_t kLeaf = Hex(0x8DB86B);
const Rgba_t kSky = Hex(0x7FB2D6);

class Canvas {
public:
    Canvas(int w, int h) : mW(w), mH(h), mPixels(static_cast<size_t>(w) * h) {}

    // Source-over blending of a colour with coverage.
    void Blend(int x, int y, const Rgba_t& c, float coverage)
    {
        if (x < 0 || y < 0 || x >= mW || y >= mH || coverage <= 0.0f) return;
        Rgba_t& d = mPixels[static_cast<size_t>(y) * mW + x];
        const float sa = c.a * std::min(coverage, 1.0f);
        const float oa = sa + d.a * (1.0f - sa);
        if (oa <= 0.0f) return;
        d.r = (c.r * sa + d.r * d.a * (1.0f - sa)) / oa;
        d.g = (c.g * sa + d.g * d.a * (1.0f - sa)) / oa;
        d.b = (c.b * sa + d.b * d.a * (1.0f - sa)) / oa;
        d.a = oa;
    }

    // Fills where the signed distance (negative inside) is below 0, smoothed over one pixel; the
    // colour may vary with the point.
    void Shape(const std::function<float(float, float)>& distance, const std::function<Rgba_t(float, float)>& color)
    {
        for (int y = 0; y < mH; ++y)
            for (int x = 0; x < mW; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float d = distance(px, py);
                if (d < 0.5f) Blend(x, y, color(px, py), std::clamp(0.5f - d, 0.0f, 1.0f));
            }
    }

    // Another canvas drawn over this one with its corner at (ox, oy).
    void Blit(const Canvas& source, int ox, int oy)
    {
        for (int y = 0; y < source.mH; ++y)
            for (int x = 0; x < source.mW; ++x) {
                const Rgba_t& p = source.mPixels[static_cast<size_t>(y) * source.mW + x];
                Blend(ox + x, oy + y, p, 1.0f);
            }
    }

    bool Save(const std::string& path) const
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, mW, mH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return false;
        auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (int y = 0; y < mH; ++y)
            for (int x = 0; x < mW; ++x) {
                const Rgba_t& p = mPixels[static_cast<size_t>(y) * mW + x];
                static_cast<uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] =
                    (byte(p.a) << 24) | (byte(p.r) << 16) | (byte(p.g) << 8) | byte(p.b);
            }
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        if (!ok) fprintf(stderr, "uiart: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return ok;
    }

    int mW;
    int mH;

private:
    std::vector<Rgba_t> mPixels;
};

// Signed distance to a rounded rectangle.
std::function<float(float, float)> RoundRect(float x, float y, float w, float h, float radius)
{
    return [=](float px, float py) {
        const float cx = x + w * 0.5f, cy = y + h * 0.5f;
        const float qx = std::fabs(px - cx) - (w * 0.5f - radius);
        const float qy = std::fabs(py - cy) - (h * 0.5f - radius);
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

std::function<float(float, float)> Circle(float cx, float cy, float radius)
{
    return [=](float px, float py) { return std::hypot(px - cx, py - cy) - radius; };
}

std::function<Rgba_t(float, float)> Flat(const Rgba_t& c)
{
    return [c](float, float) { return c; };
}

// Top to bottom from one colour to another.
std::function<Rgba_t(float, float)> Gradient(const Rgba_t& top, const Rgba_t& bottom, float y0, float y1)
{
    return [=](float, float py) { return Mix(top, bottom, std::clamp((py - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// A soft shadow: the shape's distance blurred into a falloff.
void Shadow(Canvas& canvas, const std::function<float(float, float)>& distance, float softness)
{
    for (int y = 0; y < canvas.mH; ++y)
        for (int x = 0; x < canvas.mW; ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            const float t = std::clamp(1.0f - d / softness, 0.0f, 1.0f);
            canvas.Blend(x, y, kShadow, t * t);
        }
}

// A panel with a shadow below, a border and a faint paper gradient; margin is the shadow's room.
Canvas Panel(int w, int h, float radius, int margin)
{
    Canvas canvas(w, h);
    const float x = static_cast<float>(margin), y = static_cast<float>(margin) - 2.0f;
    const float pw = static_cast<float>(w - 2 * margin), ph = static_cast<float>(h - 2 * margin);
    Shadow(canvas, RoundRect(x, y + 6.0f, pw, ph, radius), static_cast<float>(margin));
    canvas.Shape(RoundRect(x, y, pw, ph, radius), Flat(kBorder));
    canvas.Shape(RoundRect(x + 3, y + 3, pw - 6, ph - 6, radius - 3), Gradient(kPaper, kPaperShade, y, y + ph));
    return canvas;
}

// Four frames stacked: normal, over (lighter), down (darker, pressed in), disabled (grey).
Canvas ButtonStrip(int w, int h, float radius)
{
    Canvas canvas(w, h * 4);
    const Rgba_t faces[4] = {kTeal, kTealLight, kTealDark, kGrey};
    for (int i = 0; i < 4; ++i) {
        const float top = static_cast<float>(i * h);
        const float press = i == 2 ? 2.0f : 0.0f;
        // A darker lip under the face gives it a little depth; pressed, the face sits lower.
        canvas.Shape(RoundRect(2, top + 4, w - 4.0f, h - 6.0f, radius), Flat(Mix(faces[i], kInk, 0.35f)));
        canvas.Shape(RoundRect(2, top + 2 + press, w - 4.0f, h - 8.0f, radius),
                     Gradient(Mix(faces[i], Hex(0xFFFFFF), 0.18f), faces[i], top + 2, top + h - 6.0f));
    }
    return canvas;
}

Canvas RoundButtonStrip(int size)
{
    Canvas canvas(size, size * 4);
    const Rgba_t faces[4] = {kTeal, kTealLight, kTealDark, kGrey};
    const float r = size * 0.5f - 3.0f;
    for (int i = 0; i < 4; ++i) {
        const float cx = size * 0.5f, cy = i * size + size * 0.5f;
        const float press = i == 2 ? 1.5f : 0.0f;
        canvas.Shape(Circle(cx, cy + 2, r), Flat(Mix(faces[i], kInk, 0.35f)));
        canvas.Shape(Circle(cx, cy - 1 + press, r),
                     Gradient(Mix(faces[i], Hex(0xFFFFFF), 0.2f), faces[i], cy - r, cy + r));
    }
    return canvas;
}

// Distance to a triangle given by its corners (inside negative), through its three edges.
std::function<float(float, float)> Triangle(float ax, float ay, float bx, float by, float cx, float cy)
{
    return [=](float px, float py) {
        auto edge = [&](float x0, float y0, float x1, float y1) {
            const float ex = x1 - x0, ey = y1 - y0, len = std::hypot(ex, ey);
            return ((px - x0) * ey - (py - y0) * ex) / len;
        };
        const float d = std::max({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
        return d;
    };
}

Canvas Arrow()
{
    Canvas canvas(72, 48);
    // Corners in the order that makes the inside negative.
    auto head = Triangle(70, 24, 38, 46, 38, 2);
    auto shaft = RoundRect(4, 15, 40, 18, 6);
    auto both = [=](float x, float y) { return std::min(head(x, y), shaft(x, y)); };
    canvas.Shape([=](float x, float y) { return both(x, y) - 2.0f; }, Flat(Hex(0xFFFFFF)));
    canvas.Shape(both, Gradient(kCoral, Mix(kCoral, kInk, 0.2f), 0, 48));
    return canvas;
}

// A 5 x 3 digit font, enough to number cells.
const char* const kDigits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                 "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                 "111101111101111", "111101111001111"};

void Digit(Canvas& canvas, int digit, int x, int y, int pixel, const Rgba_t& color)
{
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (kDigits[digit][row * 3 + col] == '1')
                for (int dy = 0; dy < pixel; ++dy)
                    for (int dx = 0; dx < pixel; ++dx)
                        canvas.Blend(x + col * pixel + dx, y + row * pixel + dy, color, 1);
}

// The colour number of each cell of the help grids: a little sun over a hill.
const int kPicture[6][8] = {{4, 4, 4, 4, 4, 2, 2, 4}, {4, 4, 4, 4, 4, 2, 2, 4}, {4, 4, 4, 4, 4, 4, 4, 4},
                            {4, 4, 3, 3, 3, 4, 4, 4}, {3, 3, 3, 3, 3, 3, 3, 4}, {1, 1, 3, 3, 3, 3, 3, 3}};

Rgba_t NumberColor(int number)
{
    switch (number) {
    case 1:
        return kCoral;
    case 2:
        return kSun;
    case 3:
        return kLeaf;
    default:
        return kSky;
    }
}

// Painted cells show their colour, the others their number; painted(row, col) decides.
Canvas Grid(int cell, const std::function<bool(int, int)>& painted)
{
    Canvas canvas(8 * cell + 2, 6 * cell + 2);
    canvas.Shape(RoundRect(0, 0, canvas.mW, canvas.mH, 4), Flat(kBorder));
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 8; ++col) {
            const float x = 1.0f + col * cell, y = 1.0f + row * cell;
            const int number = kPicture[row][col];
            const bool done = painted(row, col);
            canvas.Shape(RoundRect(x + 1, y + 1, cell - 2.0f, cell - 2.0f, 2),
                         Flat(done ? NumberColor(number) : kPaper));
            if (!done) {
                const int pixel = std::max(cell / 10, 1);
                Digit(canvas, number, static_cast<int>(x) + (cell - 3 * pixel) / 2,
                      static_cast<int>(y) + (cell - 5 * pixel) / 2, pixel, kInk);
            }
        }
    return canvas;
}

// Eight frames of a flood fill spreading over the sky from the clicked cell.
Canvas FillSheet()
{
    const int frame = 120, cell = 14;
    Canvas sheet(frame * 4, frame * 2);
    for (int f = 0; f < 8; ++f) {
        Canvas grid = Grid(cell, [f](int row, int col) {
            if (kPicture[row][col] != 4) return row >= 4;       // the hill is painted already
            return std::abs(row - 2) + std::abs(col - 3) <= f;  // the fill's front moves a cell a frame
        });
        sheet.Blit(grid, (f % 4) * frame + (frame - grid.mW) / 2, (f / 4) * frame + (frame - grid.mH) / 2);
    }
    return sheet;
}

// A five-pointed star of the given radii.
std::function<float(float, float)> Star(float cx, float cy, float outer, float inner)
{
    return [=](float px, float py) {
        // The distance to the star's outline by its polygon's edges, sign by an even-odd test.
        const float kPi = 3.14159265f;
        float best = 1e9f;
        bool inside = false;
        for (int i = 0; i < 10; ++i) {
            const float a0 = -kPi / 2 + i * kPi / 5, a1 = -kPi / 2 + (i + 1) * kPi / 5;
            const float r0 = i % 2 ? inner : outer, r1 = i % 2 ? outer : inner;
            const float x0 = cx + r0 * std::cos(a0), y0 = cy + r0 * std::sin(a0);
            const float x1 = cx + r1 * std::cos(a1), y1 = cy + r1 * std::sin(a1);
            const float ex = x1 - x0, ey = y1 - y0;
            const float t = std::clamp(((px - x0) * ex + (py - y0) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            best = std::min(best, std::hypot(px - (x0 + t * ex), py - (y0 + t * ey)));
            if ((y0 > py) != (y1 > py) && px < x0 + (py - y0) * ex / ey) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Canvas Stars()
{
    Canvas canvas(240, 80);
    for (int i = 0; i < 3; ++i) {
        const float cx = 40.0f + i * 80.0f, cy = 42.0f;
        const Rgba_t face = i < 2 ? kSun : kPaperShade;  // two of three earned
        canvas.Shape(Star(cx, cy, 34, 15), Flat(Mix(face, kInk, 0.3f)));
        canvas.Shape(Star(cx, cy - 1, 30, 13), Gradient(Mix(face, Hex(0xFFFFFF), 0.3f), face, cy - 30, cy + 30));
    }
    return canvas;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: uiart ASSETS_DIR\n");
        return 2;
    }
    const std::string root = argv[1];
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        fprintf(stderr, "uiart: SDL_image cannot write PNG: %s\n", IMG_GetError());
        return 1;
    }
    bool ok = true;
    ok &= Panel(540, 300, 22, 14).Save(root + "/textures/gui/panel_message.png");
    ok &= Panel(620, 190, 20, 14).Save(root + "/textures/gui/panel_tutorial.png");
    ok &= Panel(940, 620, 26, 16).Save(root + "/textures/gui/panel_help.png");
    ok &= ButtonStrip(190, 56, 14).Save(root + "/textures/gui/button_wide.png");
    ok &= ButtonStrip(124, 38, 11).Save(root + "/textures/gui/button_small.png");
    ok &= RoundButtonStrip(60).Save(root + "/textures/gui/button_round.png");
    ok &= Arrow().Save(root + "/textures/gui/tip_arrow.png");
    ok &= Grid(32, [](int row, int col) {
              return row >= 4 || (row < 2 && col >= 5);
          }).Save(root + "/textures/help/grid.png");
    ok &= FillSheet().Save(root + "/textures/help/fill.png");
    ok &= Stars().Save(root + "/textures/help/stars.png");
    IMG_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
