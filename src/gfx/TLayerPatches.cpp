#include "gfx/TLayerPatches.h"

#include <algorithm>

namespace {
constexpr size_t kMaxParts = 64;

// The smallest rectangle holding both, which are not empty.
SDL_Rect Join(const SDL_Rect& a, const SDL_Rect& b)
{
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

long Area(const SDL_Rect& rect)
{
    return static_cast<long>(rect.w) * rect.h;
}

long Waste(const SDL_Rect& a, const SDL_Rect& b)
{
    return Area(Join(a, b)) - Area(a) - Area(b);
}

// Adds rect to parts that lie apart from each other: it takes in every part it meets, or that
// joins it at no waste.
void AddPart(std::vector<SDL_Rect>& parts, SDL_Rect rect)
{
    for (size_t i = 0; i < parts.size();) {
        if (TLayerPatches::Meet(parts[i], rect) || Waste(parts[i], rect) <= 0) {
            rect = Join(parts[i], rect);
            parts[i] = parts.back();
            parts.pop_back();
            i = 0;  // the larger rect may meet one passed before
        } else {
            ++i;
        }
    }
    parts.push_back(rect);
}

// Parts that meet become one; while there are more than maxParts, the two that waste the least
// when joined. True when any was joined.
bool MergeParts(std::vector<SDL_Rect>& parts, size_t maxParts)
{
    const size_t before = parts.size();
    std::vector<SDL_Rect> merged;
    for (const SDL_Rect& part : parts) AddPart(merged, part);
    while (merged.size() > maxParts) {
        size_t bestI = 0, bestJ = 1;
        long bestWaste = -1;
        for (size_t i = 0; i < merged.size(); ++i)
            for (size_t j = i + 1; j < merged.size(); ++j) {
                const long waste = Waste(merged[i], merged[j]);
                if (bestWaste < 0 || waste < bestWaste) {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        const SDL_Rect joined = Join(merged[bestI], merged[bestJ]);
        merged.erase(merged.begin() + static_cast<long>(bestJ));
        merged.erase(merged.begin() + static_cast<long>(bestI));
        AddPart(merged, joined);
    }
    parts.swap(merged);
    return parts.size() != before;
}
}  // namespace

bool TLayerPatches::Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& both)
{
    if (!Meet(a, b)) return false;
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    both = {left, top, std::min(a.x + a.w, b.x + b.w) - left, std::min(a.y + a.h, b.y + b.h) - top};
    return true;
}

bool TLayerPatches::Find(const LayerPatchInput_t& input, std::vector<SDL_Rect>& parts)
{
    parts.clear();
    for (const SDL_Rect& bounds : input.changed) {
        SDL_Rect part;
        if (Intersect(bounds, input.layer, part)) parts.push_back(part);
    }
    for (bool grown = true; grown;) {
        grown = MergeParts(parts, kMaxParts);
        for (SDL_Rect& part : parts)
            for (const SDL_Rect& bounds : input.uncuttable) {
                if (!Meet(part, bounds) || Contains(part, bounds)) continue;
                part = Join(part, bounds);
                grown = true;
            }
    }
    // A layer patched in place costs one draw cut by its parts, whatever their size, where drawn
    // whole it is drawn three times and read back twice; the look a frame is compared with to see
    // whether it holds still is another matter: past half the layer it does not.
    if (!input.checkCover) {
        long area = 0;
        for (const SDL_Rect& part : parts) area += Area(part);
        return area * 2 <= Area(input.layer);
    }
    for (const SDL_Rect& part : parts) {
        if (!Contains(input.cover, part)) return false;
        const bool covered = std::any_of(input.covers.begin(), input.covers.end(),
                                         [&](const SDL_Rect& covers) { return Contains(covers, part); });
        if (!covered) return false;
    }
    return true;
}

int TLayerPatches::Around(const SDL_Rect& outer, const SDL_Rect& inner, SDL_Rect parts[4])
{
    const int innerRight = inner.x + inner.w, innerBottom = inner.y + inner.h;
    const SDL_Rect candidates[4] = {
        {outer.x, outer.y, outer.w, inner.y - outer.y},
        {outer.x, innerBottom, outer.w, outer.y + outer.h - innerBottom},
        {outer.x, inner.y, inner.x - outer.x, inner.h},
        {innerRight, inner.y, outer.x + outer.w - innerRight, inner.h},
    };
    int count = 0;
    for (const SDL_Rect& part : candidates)
        if (part.w > 0 && part.h > 0) parts[count++] = part;
    return count;
}
