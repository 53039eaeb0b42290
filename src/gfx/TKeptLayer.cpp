#include "gfx/TKeptLayer.h"

#include <algorithm>
#include <cmath>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/DrawState.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

TKeptLayer::~TKeptLayer()
{
    Drop();
}

SDL_Texture* TKeptLayer::GetTexture() const
{
    return mTexture ? mTexture->GetSdlTexture() : nullptr;
}

void TKeptLayer::Drop()
{
    mTexture.Reset();
    mLook.clear();
    mLookEntries.clear();
}

bool TKeptLayer::IsRecording()
{
    return sRecording && gRenderer && !SDL_GetRenderTarget(gRenderer->renderer);
}

SDL_Rect TKeptLayer::GetOutputViewport(SDL_Renderer* renderer)
{
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    return viewport;
}

namespace {

// The layer's draws into target, cleared first as the window is for the frame (with its own clear
// colour, or clear where given), and drawn at the window's scale; read back into pixels where given.
bool DrawInto(const std::function<void()>& draw, SDL_Renderer* renderer, SDL_Texture* target, const Uint8* clear,
              std::vector<uint32_t>* pixels, int width, int height)
{
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (SDL_SetRenderTarget(renderer, target) != 0) return false;
    TKeptLayer::SetLayerTarget(target);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    if (clear) SDL_SetRenderDrawColor(renderer, *clear, *clear, *clear, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    draw();
    bool read = true;
    if (pixels) {
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        pixels->resize(static_cast<size_t>(width) * height);
        read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->data(), width * 4) == 0;
    }
    TKeptLayer::SetLayerTarget(nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    return read;
}
}  // namespace

bool TKeptLayer::GetRendererClip(SDL_Renderer* renderer, SDL_Rect& rect, bool outputPixels)
{
    if (!SDL_RenderIsClipEnabled(renderer)) return false;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (outputPixels) SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_RenderGetClipRect(renderer, &rect);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    return true;
}

bool TKeptLayer::IsDrawingLayer()
{
    return sLayerTarget && gRenderer && SDL_GetRenderTarget(gRenderer->renderer) == sLayerTarget;
}

bool TKeptLayer::IsPatching()
{
    return sPatchTarget && gRenderer && SDL_GetRenderTarget(gRenderer->renderer) == sPatchTarget;
}

void TKeptLayer::ClipToPart(const SDL_Rect& part)
{
    SDL_Renderer* renderer = gRenderer->renderer;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    const SDL_Rect viewport = GetOutputViewport(renderer);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    // SDL's clip counts from the viewport's corner.
    SDL_Rect clip{part.x - viewport.x, part.y - viewport.y, part.w, part.h};
    sPartInView = clip;
    if (sPatchClipped && !SDL_IntersectRect(&sPatchOutputClip, &clip, &clip)) clip = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
}

bool TKeptLayer::GetPartInView(SDL_Renderer* renderer, SDL_Rect& part)
{
    if (!IsPatching() || renderer != gRenderer->renderer) return false;
    part = sPartInView;
    return true;
}

void TKeptLayer::SetClip(SDL_Renderer* renderer, const SDL_Rect* rect)
{
    if (!IsPatching() || renderer != gRenderer->renderer) {
        SDL_RenderSetClipRect(renderer, rect);
        return;
    }
    // Kept as the draws would read it back without the parts, for them to read and for the parts
    // to be cut by.
    sPatchClipped = rect != nullptr;
    if (rect) {
        SDL_RenderSetClipRect(renderer, rect);
        GetRendererClip(renderer, sPatchClip, false);
        GetRendererClip(renderer, sPatchOutputClip, true);
    }
}

bool TKeptLayer::GetClip(SDL_Renderer* renderer, SDL_Rect& rect)
{
    // As SDL answers: the rect is left as it was where no clip is set.
    if (IsPatching() && renderer == gRenderer->renderer) {
        if (sPatchClipped) rect = sPatchClip;
        return sPatchClipped;
    }
    return GetRendererClip(renderer, rect, false);
}

bool TKeptLayer::GetOutputClip(SDL_Renderer* renderer, SDL_Rect& rect)
{
    if (IsPatching() && renderer == gRenderer->renderer) {
        if (sPatchClipped) rect = sPatchOutputClip;
        return sPatchClipped;
    }
    return GetRendererClip(renderer, rect, true);
}

SDL_Rect TKeptLayer::GetDrawableArea(SDL_Renderer* renderer, SDL_Rect* viewportOut)
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const SDL_Rect output{0, 0, width, height};
    const SDL_Rect viewport = GetOutputViewport(renderer);
    if (viewportOut) *viewportOut = viewport;
    SDL_Rect area{0, 0, 0, 0};
    if (!SDL_IntersectRect(&output, &viewport, &area)) return {0, 0, 0, 0};
    SDL_Rect clip{0, 0, 0, 0};
    if (!GetOutputClip(renderer, clip)) return area;
    // SDL's clip counts from the viewport's corner.
    clip.x += viewport.x;
    clip.y += viewport.y;
    SDL_Rect clipped{0, 0, 0, 0};
    if (!SDL_IntersectRect(&area, &clip, &clipped)) return {0, 0, 0, 0};
    return clipped;
}

void TKeptLayer::RecordRenderState()
{
    SDL_Renderer* renderer = gRenderer->renderer;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    const SDL_Rect viewport = GetOutputViewport(renderer);
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipped = GetRendererClip(renderer, clip, false);
    sRecording->insert(sRecording->end(),
                       {scaleX, scaleY, static_cast<double>(viewport.x), static_cast<double>(viewport.y),
                        static_cast<double>(viewport.w), static_cast<double>(viewport.h), clipped ? 1.0 : 0.0,
                        static_cast<double>(clip.x), static_cast<double>(clip.y), static_cast<double>(clip.w),
                        static_cast<double>(clip.h)});
}

void TKeptLayer::AddEntry(size_t begin, const LayerArea_t& area)
{
    sEntries->push_back(Entry_t{begin, sRecording->size(), area});
}

void TKeptLayer::RecordPicture(const void* texture, SDL_Texture* sdlTexture, bool toldOfChanges, uint32_t generation,
                               const DrawState_t& state, const LayerArea_t& area)
{
    // Another blank texture is drawn into behind its owner's back: its look cannot be told.
    if (!toldOfChanges) sUnkeepable = true;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    if (sdlTexture) SDL_GetTextureScaleMode(sdlTexture, &scaleMode);
    std::vector<double>& r = *sRecording;
    const size_t begin = r.size();
    r.insert(r.end(), {1.0, static_cast<double>(reinterpret_cast<uintptr_t>(texture)), static_cast<double>(generation),
                       static_cast<double>(scaleMode)});
    // A picture sliding by less than a pixel a frame (a cloud) changes nothing until it moves one.
    const auto& m = state.mMatrix.m;
    if (area.placed)
        r.insert(r.end(), {1.0, m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], static_cast<double>(area.at.x),
                           static_cast<double>(area.at.y)});
    else
        for (const auto& row : m) r.insert(r.end(), std::begin(row), std::end(row));
    r.insert(r.end(), {state.mCenterX, state.mCenterY, state.mColor.r, state.mColor.g, state.mColor.b, state.mAlpha,
                       state.mSrcX, state.mSrcY, state.mSrcW, state.mSrcH, static_cast<double>(state.mFlags),
                       state.mAngle, static_cast<double>(state.mBlendMode)});
    RecordRenderState();
    AddEntry(begin, area);
}

void TKeptLayer::RecordFill(const SDL_Rect& rect, const Color_t& color)
{
    std::vector<double>& r = *sRecording;
    const size_t begin = r.size();
    r.insert(r.end(), {2.0, static_cast<double>(rect.x), static_cast<double>(rect.y), static_cast<double>(rect.w),
                       static_cast<double>(rect.h), color.r, color.g, color.b, color.a});
    // The fill sets its own colour; the blend it meets is the renderer's.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(gRenderer->renderer, &blend);
    r.insert(r.end(), {static_cast<double>(blend)});
    RecordRenderState();
    LayerArea_t area;
    area.bounds = FindFillBounds(rect);
    area.exactWhenCut = true;
    AddEntry(begin, area);
}

SDL_Rect TKeptLayer::FindFillBounds(const SDL_Rect& rect)
{
    // A fill's edges are where SDL rounds them, within a pixel or two of its rectangle scaled.
    SDL_Renderer* renderer = gRenderer->renderer;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    const SDL_Rect viewport = GetOutputViewport(renderer);
    const int left = static_cast<int>(std::floor(static_cast<float>(rect.x) * scaleX)) - 2 + viewport.x;
    const int top = static_cast<int>(std::floor(static_cast<float>(rect.y) * scaleY)) - 2 + viewport.y;
    const int right = static_cast<int>(std::ceil(static_cast<float>(rect.x + rect.w) * scaleX)) + 2 + viewport.x;
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(rect.y + rect.h) * scaleY)) + 2 + viewport.y;
    const SDL_Rect outer{left, top, right - left, bottom - top};
    const SDL_Rect drawable = GetDrawableArea(renderer);
    SDL_Rect bounds{0, 0, 0, 0};
    if (!SDL_IntersectRect(&outer, &drawable, &bounds)) return {0, 0, 0, 0};
    return bounds;
}

void TKeptLayer::RecordValues(const std::vector<double>& values, const LayerArea_t& area)
{
    const size_t begin = sRecording->size();
    sRecording->push_back(3.0);
    sRecording->insert(sRecording->end(), values.begin(), values.end());
    RecordRenderState();
    AddEntry(begin, area);
}

void TKeptLayer::RecordUnkeepable()
{
    sUnkeepable = true;
}

bool TKeptLayer::Update(const std::function<void()>& draw)
{
    SDL_Renderer* renderer = gRenderer ? gRenderer->renderer : nullptr;
    if (!renderer || !gRenderer->mIsSoftware || !TTexture::ArePlainCopiesAllowed() || SDL_GetRenderTarget(renderer) ||
        sRecording) {
        Drop();
        return false;
    }
    const Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
    int width = 0, height = 0;
    // The layer is drawn with the target's own view: the window's must be the whole of it, unclipped.
    const SDL_Rect viewport = GetOutputViewport(renderer);
    if ((format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_BGR888) ||
        SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || SDL_RenderIsClipEnabled(renderer) ||
        viewport.x != 0 || viewport.y != 0 || viewport.w != width || viewport.h != height) {
        Drop();
        return false;
    }
    // What the layer stands on: the window's size, its clear colour, and whose targets.
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    mRecording.assign({static_cast<double>(width), static_cast<double>(height),
                       static_cast<double>(gRenderer->GetTargetsLost()), static_cast<double>(r), static_cast<double>(g),
                       static_cast<double>(b), static_cast<double>(a)});
    mEntries.clear();
    sRecording = &mRecording;
    sEntries = &mEntries;
    sUnkeepable = false;
    draw();
    sRecording = nullptr;
    sEntries = nullptr;
    if (sUnkeepable) {
        mLook.clear();  // the texture stays for the frames after
        return false;
    }
    if (GetTexture() && mRecording == mLook) return true;
    std::vector<SDL_Rect> patches;
    if (GetTexture() && !mLook.empty() &&
        FindPatches(mLook, mLookEntries, mRecording, mEntries, width, height, true, patches)) {
        if (!Patch(draw, renderer, patches)) {
            Drop();
            return false;
        }
        mLook.swap(mRecording);
        mLookEntries.swap(mEntries);
        mPrevious = mLook;
        mPreviousEntries = mLookEntries;
        return true;
    }
    // A layer that changes at every frame is drawn straight until it holds still for a frame, or
    // changes in small parts only: drawn whole into the layer at every frame it would cost more
    // than it saves.
    const bool still = mRecording == mPrevious ||
                       FindPatches(mPrevious, mPreviousEntries, mRecording, mEntries, width, height, false, patches);
    mPrevious = mRecording;
    mPreviousEntries = mEntries;
    if (!still) return false;
    if (!Render(draw, renderer, format, width, height)) {
        Drop();
        return false;
    }
    mCover = FindCover(draw, renderer, format, width, height);
    if (mCover.w <= 0 || mCover.h <= 0) {
        Drop();
        return false;
    }
    mLook.swap(mRecording);
    mLookEntries.swap(mEntries);
    return true;
}

namespace {
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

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
        if (TKeptLayer::Meet(parts[i], rect) || Waste(parts[i], rect) <= 0) {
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

bool TKeptLayer::FindPatches(const std::vector<double>& before, const std::vector<Entry_t>& beforeEntries,
                             const std::vector<double>& after, const std::vector<Entry_t>& afterEntries, int width,
                             int height, bool checkCover, std::vector<SDL_Rect>& patches) const
{
    patches.clear();
    constexpr size_t kHead = 7;  // the window's size, its targets and clear colour
    if (before.size() < kHead || after.size() < kHead ||
        !std::equal(before.begin(), before.begin() + kHead, after.begin()))
        return false;
    auto same = [&](const Entry_t& a, const Entry_t& b) {
        return a.end - a.begin == b.end - b.begin &&
               std::equal(before.begin() + static_cast<long>(a.begin), before.begin() + static_cast<long>(a.end),
                          after.begin() + static_cast<long>(b.begin));
    };
    // What kind of draw, and of which picture or drawer.
    auto drawer = [&](const std::vector<double>& values, const Entry_t& entry) {
        return std::make_pair(values[entry.begin], entry.end - entry.begin > 1 ? values[entry.begin + 1] : 0.0);
    };
    const SDL_Rect window{0, 0, width, height};
    auto add = [&](const Entry_t& entry) {
        SDL_Rect part;
        if (SDL_IntersectRect(&entry.area.bounds, &window, &part)) patches.push_back(part);
    };
    // Draws of the same drawers in the same order are paired from either end, and those of a pair
    // that differ changed; the draws left between, of a picture drawn more or fewer times, changed.
    size_t i = 0, j = 0, endBefore = beforeEntries.size(), endAfter = afterEntries.size();
    for (; i < endBefore && j < endAfter && drawer(before, beforeEntries[i]) == drawer(after, afterEntries[j]);
         ++i, ++j)
        if (!same(beforeEntries[i], afterEntries[j])) {
            add(beforeEntries[i]);
            add(afterEntries[j]);
        }
    for (; endBefore > i && endAfter > j &&
           drawer(before, beforeEntries[endBefore - 1]) == drawer(after, afterEntries[endAfter - 1]);
         --endBefore, --endAfter)
        if (!same(beforeEntries[endBefore - 1], afterEntries[endAfter - 1])) {
            add(beforeEntries[endBefore - 1]);
            add(afterEntries[endAfter - 1]);
        }
    for (; i < endBefore; ++i) add(beforeEntries[i]);
    for (; j < endAfter; ++j) add(afterEntries[j]);
    constexpr size_t kMaxParts = 64;
    // A part takes in whole every draw over it that a cut would change.
    std::vector<SDL_Rect> uncuttable;
    for (const Entry_t& entry : afterEntries)
        if (!entry.area.exactWhenCut && entry.area.bounds.w > 0 && entry.area.bounds.h > 0)
            uncuttable.push_back(entry.area.bounds);
    for (bool grown = true; grown;) {
        grown = MergeParts(patches, kMaxParts);
        for (SDL_Rect& part : patches)
            for (const SDL_Rect& bounds : uncuttable) {
                if (!Meet(part, bounds) || Contains(part, bounds)) continue;
                part = Join(part, bounds);
                grown = true;
            }
    }
    long area = 0;
    for (const SDL_Rect& part : patches) area += Area(part);
    // Past half the layer a patch costs about what the whole does.
    if (area * 2 > Area(window)) return false;
    if (!checkCover) return true;
    for (const SDL_Rect& part : patches) {
        if (!Contains(mCover, part)) return false;
        const bool covered = std::any_of(afterEntries.begin(), afterEntries.end(),
                                         [&](const Entry_t& entry) { return Contains(entry.area.covers, part); });
        if (!covered) return false;
    }
    return true;
}

bool TKeptLayer::Patch(const std::function<void()>& draw, SDL_Renderer* renderer, const std::vector<SDL_Rect>& patches)
{
    if (patches.empty()) return true;
    SDL_Texture* texture = GetTexture();
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // Each part lies inside a draw that covers it wholly (FindPatches): what the layer held there
    // before shows nowhere, and needs no clearing.
    if (SDL_SetRenderTarget(renderer, texture) != 0) return false;
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    sParts = patches;
    sPatchClipped = false;
    sPatchTarget = sLayerTarget = texture;
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    draw();
    sPatchTarget = sLayerTarget = nullptr;
    sParts.clear();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    ++sPatchCount;
    return true;
}

bool TKeptLayer::Render(const std::function<void()>& draw, SDL_Renderer* renderer, Uint32 format, int width, int height)
{
    int w = 0, h = 0;
    Uint32 held = 0;
    if (GetTexture() &&
        (SDL_QueryTexture(GetTexture(), &held, nullptr, &w, &h) != 0 || held != format || w != width || h != height))
        Drop();
    // A lost target may be gone with the device: a new one is made.
    if (GetTexture() && mTextureTargetsLost != gRenderer->GetTargetsLost()) Drop();
    if (!GetTexture()) {
        mTexture = CreateTexture(width, height, 2, format);
        mTextureTargetsLost = gRenderer->GetTargetsLost();
    }
    if (!GetTexture() || !DrawInto(draw, renderer, GetTexture(), nullptr, nullptr, width, height)) return false;
    ++sDrawCount;
    return true;
}

// A pixel that comes out the same on black and on white is the same on anything: every blend is
// monotonic in what lies under it.
SDL_Rect TKeptLayer::FindCover(const std::function<void()>& draw, SDL_Renderer* renderer, Uint32 format, int width,
                               int height)
{
    SDL_Texture* other = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!other) return {0, 0, 0, 0};
    std::vector<uint32_t> onBlack, onWhite;
    const Uint8 black = 0, white = 255;
    const bool read = DrawInto(draw, renderer, other, &black, &onBlack, width, height) &&
                      DrawInto(draw, renderer, other, &white, &onWhite, width, height);
    SDL_DestroyTexture(other);
    if (!read) return {0, 0, 0, 0};
    auto index = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    auto covered = [&](int x, int y) { return ((onBlack[index(x, y)] ^ onWhite[index(x, y)]) & 0xFFFFFFu) == 0; };
    auto untouched = [&](int x, int y) {
        return (onBlack[index(x, y)] & 0xFFFFFFu) == 0 && (onWhite[index(x, y)] & 0xFFFFFFu) == 0xFFFFFFu;
    };
    // From the left edge as far as in the row where that is least, in every row.
    int coverW = width;
    for (int y = 0; y < height && coverW > 0; ++y) {
        int run = 0;
        while (run < coverW && covered(run, y)) ++run;
        coverW = run;
    }
    // What the draws touch beside it would be lost.
    for (int y = 0; y < height && coverW > 0; ++y)
        for (int x = coverW; x < width; ++x)
            if (!untouched(x, y)) return {0, 0, 0, 0};
    return {0, 0, coverW, coverW > 0 ? height : 0};
}

void TKeptLayer::Draw(const std::function<void()>& draw)
{
    if (Update(draw))
        Copy();
    else
        draw();
}

void TKeptLayer::Copy() const
{
    SDL_Renderer* renderer = gRenderer->renderer;
    const SDL_Rect& rect = mCover;
    SDL_Texture* texture = GetTexture();
    if (!texture || rect.w <= 0 || rect.h <= 0) return;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, texture, &rect, &rect);
    ++sCopyCount;
    SDL_RenderSetScale(renderer, scaleX, scaleY);
}
