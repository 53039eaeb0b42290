#include "gfx/TTexturePieces.h"

#include <algorithm>

#include "gfx/TLayerDraws.h"

namespace {
// Opaque runs shorter than this, or stacks of them lower than this, are left to the blended pieces:
// the rows of a rounded corner would each make a piece of their own.
constexpr int kMinOpaqueRun = 16;
constexpr int kMinOpaqueRows = 8;
// The grid whose cells bound the blended pieces: small enough to keep the see-through area out.
constexpr int kTile = 8;
constexpr size_t kMaxPieces = 64;

struct Picture_t {
    const uint32_t* argb;
    int width, height, pitch;
    uint32_t Alpha(int x, int y) const { return argb[static_cast<size_t>(y) * pitch + x] >> 24; }
};

// Opaque runs of the rows stacked into rectangles. A run carries on the rectangle above it that it
// spans, when that rectangle takes at least half of it (the rows of a rounded corner grow wider
// step by step, and what they add is left to blend); else it starts a rectangle of its own.
std::vector<SDL_Rect> FindOpaqueRects(const Picture_t& p)
{
    std::vector<SDL_Rect> done, open;
    for (int y = 0; y < p.height; ++y) {
        std::vector<SDL_Rect> next;
        for (int x = 0; x < p.width;) {
            if (p.Alpha(x, y) != 255) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < p.width && p.Alpha(x, y) == 255) ++x;
            if (x - start < kMinOpaqueRun) continue;
            auto above = std::find_if(open.begin(), open.end(), [&](const SDL_Rect& r) {
                return r.x >= start && r.x + r.w <= x && r.w * 2 >= x - start;
            });
            if (above != open.end()) {
                next.push_back({above->x, above->y, above->w, above->h + 1});
                open.erase(above);
            } else {
                next.push_back({start, y, x - start, 1});
            }
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    std::erase_if(done, [](const SDL_Rect& r) { return r.h < kMinOpaqueRows; });
    return done;
}

// The bounds of the wanted pixels of one grid cell; false when it holds none. A cell whose opposite
// corners are wanted is bounded by itself, so that most cells of a busy picture cost two reads.
template <typename Wanted> bool BoundCell(const Picture_t& p, const Wanted& wanted, int tx, int ty, SDL_Rect& bounds)
{
    const int xEnd = std::min(tx + kTile, p.width), yEnd = std::min(ty + kTile, p.height);
    if ((wanted(tx, ty) && wanted(xEnd - 1, yEnd - 1)) || (wanted(xEnd - 1, ty) && wanted(tx, yEnd - 1))) {
        bounds = {tx, ty, xEnd - tx, yEnd - ty};
        return true;
    }
    int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    for (int y = ty; y < yEnd; ++y)
        for (int x = tx; x < xEnd; ++x)
            if (wanted(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return false;
    bounds = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
}

// The bounds of the wanted pixels in each grid cell, joined where neighbours meet edge to edge with
// the same extent: first along each row of cells, then down the columns. Stops, answering false, as
// soon as the pieces pass maxPieces or their area maxArea: a picture that cannot pay is read no
// further than that shows.
template <typename Wanted>
bool BoundWantedPixels(const Picture_t& p, const Wanted& wanted, size_t maxPieces, long maxArea,
                       std::vector<SDL_Rect>& joined)
{
    joined.clear();
    long area = 0;
    std::vector<SDL_Rect> strips;
    std::vector<size_t> endingHere, endingNext;  // pieces that end on this cell row's top edge
    for (int ty = 0; ty < p.height; ty += kTile) {
        strips.clear();
        for (int tx = 0; tx < p.width; tx += kTile) {
            SDL_Rect cell;
            if (!BoundCell(p, wanted, tx, ty, cell)) continue;
            area += static_cast<long>(cell.w) * cell.h;
            if (!strips.empty()) {
                SDL_Rect& last = strips.back();
                if (last.x + last.w == tx && cell.x == tx && last.y == cell.y && last.h == cell.h) {
                    last.w += cell.w;
                    continue;
                }
            }
            strips.push_back(cell);
        }
        // A strip continues a piece that ends on the cell row's top edge with the same columns.
        endingHere = std::move(endingNext);
        endingNext.clear();
        const bool reachesNextRow = ty + kTile < p.height;
        for (const SDL_Rect& s : strips) {
            auto above = std::find_if(endingHere.begin(), endingHere.end(), [&](size_t i) {
                const SDL_Rect& r = joined[i];
                return r.x == s.x && r.w == s.w && r.y + r.h == s.y;
            });
            size_t piece = 0;
            if (above != endingHere.end()) {
                piece = *above;
                joined[piece].h += s.h;
                endingHere.erase(above);
            } else {
                piece = joined.size();
                joined.push_back(s);
            }
            if (reachesNextRow && s.y + s.h == ty + kTile) endingNext.push_back(piece);
        }
        if (joined.size() > maxPieces || area > maxArea) return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<TTexturePieces> TTexturePieces::Cut(const uint32_t* argb, int width, int height, int pitch)
{
    if (!argb || width <= 0 || height <= 0 || static_cast<long>(width) * height < kMinArea) return nullptr;
    const Picture_t p{argb, width, height, pitch};
    auto pieces = std::make_unique<TTexturePieces>();
    // Worth it only when a good share of the picture is left out, in copies few enough that their
    // own cost stays small beside it. What a fade copies bounds all the rest, so it is found first,
    // and most pictures that cannot pay stop there.
    const long whole = static_cast<long>(width) * height;
    auto visible = [&p](int x, int y) { return p.Alpha(x, y) != 0; };
    if (!BoundWantedPixels(p, visible, kMaxPieces, whole * 3 / 4, pieces->mFaded)) return nullptr;
    pieces->mOpaque = FindOpaqueRects(p);
    if (pieces->mOpaque.size() > kMaxPieces) return nullptr;
    std::vector<uint8_t> left(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) left[static_cast<size_t>(y) * width + x] = visible(x, y);
    for (const SDL_Rect& r : pieces->mOpaque)
        for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(left.begin() + static_cast<long>(y) * width + r.x, r.w, 0);
    auto notOpaque = [&left, width](int x, int y) { return left[static_cast<size_t>(y) * width + x] != 0; };
    if (!BoundWantedPixels(p, notOpaque, kMaxPieces - pieces->mOpaque.size(), whole, pieces->mBlended)) return nullptr;
    return pieces;
}

std::unique_ptr<TTexturePieces> TTexturePieces::Whole(int width, int height, bool opaque)
{
    auto pieces = std::make_unique<TTexturePieces>();
    const SDL_Rect whole{0, 0, width, height};
    (opaque ? pieces->mOpaque : pieces->mBlended).push_back(whole);
    pieces->mFaded.push_back(whole);
    return pieces;
}

void TTexturePieces::Draw(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y, bool plain,
                          SDL_Texture* opaqueTwin) const
{
    ++sDrawCount;
    // While a kept layer is patched in a part, the pieces beside it are not even asked for.
    SDL_Rect part{0, 0, 0, 0};
    const bool inPart = TLayerDraws::GetPartInView(renderer, part);
    auto copy = [&](SDL_Texture* from, const std::vector<SDL_Rect>& rects) {
        for (const SDL_Rect& r : rects) {
            const SDL_Rect to{x + r.x, y + r.y, r.w, r.h};
            if (!inPart || TLayerDraws::Meet(to, part)) SDL_RenderCopy(renderer, from, &r, &to);
        }
    };
    if (!plain) {
        copy(texture, mFaded);
        return;
    }
    if (opaqueTwin) {
        copy(opaqueTwin, mOpaque);
    } else {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        copy(texture, mOpaque);
        SDL_SetTextureBlendMode(texture, blend);
    }
    copy(texture, mBlended);
}
