#include "gfx/TTexturePieces.h"

#include <algorithm>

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

// The bounds of the wanted pixels in each grid cell, joined where neighbours meet edge to edge with
// the same extent: first along each row of cells, then down the columns.
std::vector<SDL_Rect> BoundWantedPixels(const Picture_t& p, const std::vector<uint8_t>& wanted)
{
    std::vector<SDL_Rect> strips;
    for (int ty = 0; ty < p.height; ty += kTile) {
        const size_t rowStart = strips.size();
        for (int tx = 0; tx < p.width; tx += kTile) {
            int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
            for (int y = ty; y < std::min(ty + kTile, p.height); ++y)
                for (int x = tx; x < std::min(tx + kTile, p.width); ++x)
                    if (wanted[static_cast<size_t>(y) * p.width + x]) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            if (x1 < 0) continue;
            SDL_Rect cell{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
            if (strips.size() > rowStart) {
                SDL_Rect& last = strips.back();
                if (last.x + last.w == tx && x0 == tx && last.y == cell.y && last.h == cell.h) {
                    last.w += cell.w;
                    continue;
                }
            }
            strips.push_back(cell);
        }
    }
    // A strip continues a rectangle that ends on the cell row's top edge with the same columns.
    std::vector<SDL_Rect> joined;
    std::vector<size_t> endingHere, endingNext;
    int row = -1;
    for (const SDL_Rect& s : strips) {
        const int stripRow = s.y / kTile;
        if (stripRow != row) {
            endingHere = stripRow == row + 1 ? std::move(endingNext) : std::vector<size_t>();
            endingNext.clear();
            row = stripRow;
        }
        auto above = std::find_if(endingHere.begin(), endingHere.end(), [&](size_t i) {
            const SDL_Rect& r = joined[i];
            return r.x == s.x && r.w == s.w && r.y + r.h == s.y;
        });
        if (above != endingHere.end()) {
            joined[*above].h += s.h;
            if (s.y + s.h == (stripRow + 1) * kTile) endingNext.push_back(*above);
            endingHere.erase(above);
            continue;
        }
        joined.push_back(s);
        if (s.y + s.h == (stripRow + 1) * kTile) endingNext.push_back(joined.size() - 1);
    }
    return joined;
}

long Area(const std::vector<SDL_Rect>& rects)
{
    long area = 0;
    for (const SDL_Rect& r : rects) area += static_cast<long>(r.w) * r.h;
    return area;
}
}  // namespace

std::unique_ptr<TTexturePieces> TTexturePieces::Cut(const uint32_t* argb, int width, int height, int pitch)
{
    if (!argb || width <= 0 || height <= 0 || static_cast<long>(width) * height < kMinArea) return nullptr;
    const Picture_t p{argb, width, height, pitch};
    auto pieces = std::make_unique<TTexturePieces>();
    pieces->mOpaque = FindOpaqueRects(p);
    std::vector<uint8_t> visible(static_cast<size_t>(width) * height), left(visible.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) visible[static_cast<size_t>(y) * width + x] = p.Alpha(x, y) != 0;
    left = visible;
    for (const SDL_Rect& r : pieces->mOpaque)
        for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(left.begin() + static_cast<long>(y) * width + r.x, r.w, 0);
    pieces->mBlended = BoundWantedPixels(p, left);
    pieces->mFaded = BoundWantedPixels(p, visible);
    // Worth it only when a good share of the picture is left out, in copies few enough that their
    // own cost stays small beside it.
    const long whole = static_cast<long>(width) * height;
    if (Area(pieces->mFaded) * 4 > whole * 3) return nullptr;
    if (pieces->mOpaque.size() + pieces->mBlended.size() > kMaxPieces || pieces->mFaded.size() > kMaxPieces)
        return nullptr;
    return pieces;
}

void TTexturePieces::Draw(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y, bool plain) const
{
    ++sDrawCount;
    auto copy = [&](const std::vector<SDL_Rect>& rects) {
        for (const SDL_Rect& r : rects) {
            const SDL_Rect to{x + r.x, y + r.y, r.w, r.h};
            SDL_RenderCopy(renderer, texture, &r, &to);
        }
    };
    if (!plain) {
        copy(mFaded);
        return;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    copy(mOpaque);
    SDL_SetTextureBlendMode(texture, blend);
    copy(mBlended);
}
