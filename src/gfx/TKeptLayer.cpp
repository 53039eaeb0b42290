#include "gfx/TKeptLayer.h"

#include <algorithm>
#include <cmath>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TDrawColorScope.h"
#include "app/TRenderScaleScope.h"
#include "app/TRenderTargetScope.h"
#include "gfx/TLayerDraws.h"
#include "gfx/TRenderTarget.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

namespace {

// The layer's draws into target, cleared first as the window is for the frame (with its own clear
// colour, or clear where given), and drawn at the window's scale; read back into pixels where given.
bool DrawInto(const std::function<void()>& run, SDL_Renderer* renderer, const TRenderTarget& target, const Uint8* clear,
              std::vector<uint32_t>* pixels, int width, int height)
{
    // The window's scale, which SDL does not give the target, is the draw's; it is back last.
    const TRenderTarget::TDrawScope onLayer(renderer, target);
    if (!onLayer.IsSet()) return false;
    LayerFrame_t& frame = TLayerDraws::Frame();
    frame.layerTarget = target.GetSdlTexture();
    if (clear) {
        const TDrawColorScope colour(renderer, *clear, *clear, *clear, 255);
        SDL_RenderClear(renderer);
    } else {
        SDL_RenderClear(renderer);
    }
    {
        const TRenderScaleScope windowScale(renderer, onLayer.GetOuterScaleX(), onLayer.GetOuterScaleY());
        run();
    }
    const bool read = !pixels || TRenderTarget::ReadBack(renderer, nullptr, width, height, *pixels);
    frame.layerTarget = nullptr;
    return read;
}

// A pixel that comes out the same on black and on white is the same on anything: every blend is
// monotonic in what lies under it. What the layer's draws cover wholly from the corner, whatever
// lay under them; an empty rect when they draw anything beside that, where what lay under them
// would show.
SDL_Rect FindCover(const std::function<void()>& run, SDL_Renderer* renderer, Uint32 format, int width, int height)
{
    // Wanted only when the layer is drawn whole, which is rare: let go at the end.
    TRenderTarget scratch;
    scratch.Ensure(width, height, format);
    if (!scratch.IsMade()) return {0, 0, 0, 0};
    std::vector<uint32_t> onBlack, onWhite;
    const Uint8 black = 0, white = 255;
    const bool read = DrawInto(run, renderer, scratch, &black, &onBlack, width, height) &&
                      DrawInto(run, renderer, scratch, &white, &onWhite, width, height);
    if (!read) return {0, 0, 0, 0};
    auto index = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    auto covered = [&](int x, int y) { return ((onBlack[index(x, y)] ^ onWhite[index(x, y)]) & 0xFFFFFFu) == 0; };
    auto untouched = [&](int x, int y) {
        return (onBlack[index(x, y)] & 0xFFFFFFu) == 0 && (onWhite[index(x, y)] & 0xFFFFFFu) == 0xFFFFFFu;
    };
    // From the left edge as far as in the row where that is least, in every row.
    int coverW = width;
    for (int y = 0; y < height && coverW > 0; ++y) {
        int length = 0;
        while (length < coverW && covered(length, y)) ++length;
        coverW = length;
    }
    // What the draws touch beside it would be lost.
    for (int y = 0; y < height && coverW > 0; ++y)
        for (int x = coverW; x < width; ++x)
            if (!untouched(x, y)) return {0, 0, 0, 0};
    return {0, 0, coverW, coverW > 0 ? height : 0};
}
// The draws after the live drawer are drawn again in the live area, cut by it: one that meets its
// edge must be one a cut changes nothing of (a scaled copy not yet kept is sampled anew by a cut).
bool LiveCutsExactly(const LayerRecording_t& recording, const SDL_Rect& live)
{
    if (live.w <= 0 || live.h <= 0) return true;
    bool after = false;
    for (const LayerRecord_t& record : recording.records) {
        if (record.kind == LayerRecord_t::Kind::Live) {
            after = true;
            continue;
        }
        const SDL_Rect& bounds = record.area.bounds;
        if (after && !record.area.exactWhenCut && TLayerPatches::Meet(bounds, live) &&
            !TLayerPatches::Contains(live, bounds))
            return false;
    }
    return true;
}

// A plain copy of rect, in place. SDL's software renderer copies rows that start on 16 bytes, in
// pictures whose rows do, with streaming stores, which over the narrow strips beside a live area
// cost five times what plain ones do: a first column copied on its own leaves the rest off them.
void CopyInRows(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Rect rect)
{
    if (gRenderer->mIsSoftware && rect.x % 4 == 0 && rect.w > 1) {
        const SDL_Rect first{rect.x, rect.y, 1, rect.h};
        SDL_RenderCopy(renderer, texture, &first, &first);
        ++rect.x;
        --rect.w;
    }
    SDL_RenderCopy(renderer, texture, &rect, &rect);
}
}  // namespace

struct TKeptLayer::Held_t {
    // Pictures of the cache's kind, so that they go with the renderer (TTexture::DestroyAllSdlTextures).
    TRenderTarget target;
    LayerRecording_t look;  // the recording the layer holds
    LayerRecording_t recording;
    LayerRecording_t previous;  // the last frame's recording
    SDL_Rect cover{0, 0, 0, 0};
    SDL_Rect live{0, 0, 0, 0};  // the held recording's live area, inside cover

    SDL_Texture* GetTexture() const { return target.GetSdlTexture(); }
    bool CoversWindow() const
    {
        return look.width > 0 && cover.x == 0 && cover.y == 0 && cover.w == look.width && cover.h == look.height;
    }
    void Drop()
    {
        target.Drop();
        look.Clear();
        live = {0, 0, 0, 0};
    }
    // The parts of the layer to draw again to turn the look before into the one after; false when
    // the layer is to be drawn whole. With the cover checked, only parts the layer covers wholly,
    // each inside one draw that covers it, whose pixels owe nothing to what lay under the layer.
    // liveAfter: the live area of after.
    bool FindPatches(const LayerRecording_t& before, const LayerRecording_t& after, const SDL_Rect& liveAfter,
                     bool checkCover, std::vector<SDL_Rect>& patches) const;
    bool Patch(const std::function<void()>& run, SDL_Renderer* renderer, const std::vector<SDL_Rect>& patches);
    bool Render(const std::function<void()>& run, SDL_Renderer* renderer, Uint32 format, int width, int height);
};

TKeptLayer::TKeptLayer() : mHeld(std::make_unique<Held_t>()) {}

TKeptLayer::~TKeptLayer()
{
    Drop();
}

SDL_Texture* TKeptLayer::GetTexture() const
{
    return mHeld->GetTexture();
}

void TKeptLayer::Drop()
{
    mHeld->Drop();
}

bool TKeptLayer::Update(const std::function<void()>& draw)
{
    Held_t& h = *mHeld;
    LayerFrame_t& frame = TLayerDraws::Frame();
    const auto run = [&draw] { Run(draw); };
    SDL_Renderer* renderer = CurrentRenderer();
    if (!renderer || !gRenderer->mIsSoftware || !TTexture::ArePlainCopiesAllowed() || SDL_GetRenderTarget(renderer)) {
        h.Drop();
        return false;
    }
    const Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
    int width = 0, height = 0;
    // The layer is drawn with the target's own view: the window's must be the whole of it, unclipped.
    const SDL_Rect viewport = TLayerDraws::GetOutputViewport(renderer);
    if ((format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_BGR888) ||
        SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || SDL_RenderIsClipEnabled(renderer) ||
        viewport.x != 0 || viewport.y != 0 || viewport.w != width || viewport.h != height) {
        h.Drop();
        return false;
    }
    // What the layer stands on: the window's size, its clear colour, and whose targets.
    h.recording.width = width;
    h.recording.height = height;
    h.recording.targetsLost = gRenderer->GetTargetsLost();
    SDL_GetRenderDrawColor(renderer, &h.recording.clearColour[0], &h.recording.clearColour[1],
                           &h.recording.clearColour[2], &h.recording.clearColour[3]);
    h.recording.records.clear();
    frame.recording = &h.recording;
    frame.unkeepable = false;
    run();
    frame.recording = nullptr;
    if (frame.unkeepable) {
        h.look.Clear();  // the texture stays for the frames after
        return false;
    }
    if (h.GetTexture() && h.recording.SameLook(h.look)) return true;
    const SDL_Rect live = TLayerDraws::FindLive(h.recording);
    if (!LiveCutsExactly(h.recording, live)) {
        h.look.Clear();  // drawn straight until the draw over its edge is one a cut leaves as it is
        h.previous = h.recording;
        return false;
    }
    std::vector<SDL_Rect> patches;
    if (h.GetTexture() && !h.look.IsEmpty() && h.FindPatches(h.look, h.recording, live, true, patches) &&
        TLayerPatches::Contains(h.cover, live)) {
        if (!h.Patch(run, renderer, patches)) {
            h.Drop();
            return false;
        }
        std::swap(h.look, h.recording);
        h.previous = h.look;
        h.live = live;
        return true;
    }
    // A layer that changes at every frame is drawn straight until it holds still for a frame, or
    // changes in small parts only: drawn whole into the layer at every frame it would cost more
    // than it saves.
    const bool still = h.recording.SameLook(h.previous) || h.FindPatches(h.previous, h.recording, live, false, patches);
    h.previous = h.recording;
    if (!still) return false;
    if (!h.Render(run, renderer, format, width, height)) {
        h.Drop();
        return false;
    }
    h.cover = FindCover(run, renderer, format, width, height);
    h.live = live;
    // The live area is drawn again over the copy, which must hold all it could show through.
    if (h.cover.w <= 0 || h.cover.h <= 0 || (h.live.w > 0 && !TLayerPatches::Contains(h.cover, h.live))) {
        h.Drop();
        return false;
    }
    std::swap(h.look, h.recording);
    return true;
}

bool TKeptLayer::Held_t::FindPatches(const LayerRecording_t& before, const LayerRecording_t& after,
                                     const SDL_Rect& liveAfter, bool checkCover, std::vector<SDL_Rect>& patches) const
{
    patches.clear();
    if (before.IsEmpty() || !before.SameGround(after)) return false;
    LayerPatchInput_t input;
    input.layer = {0, 0, after.width, after.height};
    const std::vector<LayerRecord_t>& a = before.records;
    const std::vector<LayerRecord_t>& b = after.records;
    auto sameDrawer = [](const LayerRecord_t& x, const LayerRecord_t& y) {
        return x.kind == y.kind && x.drawer == y.drawer;
    };
    // What changes inside the live area to come is drawn again there at every frame anyway.
    auto change = [&](const SDL_Rect& bounds) {
        if (liveAfter.w <= 0 || !TLayerPatches::Contains(liveAfter, bounds)) input.changed.push_back(bounds);
    };
    auto changed = [&](const LayerRecord_t& x, const LayerRecord_t& y) {
        if (x.SameLook(y)) return;
        change(x.area.bounds);
        change(y.area.bounds);
    };
    // Draws of the same drawers in the same order are paired from either end, and those of a pair
    // that differ changed; the draws left between, of a picture drawn more or fewer times, changed.
    size_t i = 0, j = 0, endBefore = a.size(), endAfter = b.size();
    for (; i < endBefore && j < endAfter && sameDrawer(a[i], b[j]); ++i, ++j) changed(a[i], b[j]);
    for (; endBefore > i && endAfter > j && sameDrawer(a[endBefore - 1], b[endAfter - 1]); --endBefore, --endAfter)
        changed(a[endBefore - 1], b[endAfter - 1]);
    for (; i < endBefore; ++i) change(a[i].area.bounds);
    for (; j < endAfter; ++j) change(b[j].area.bounds);
    for (const LayerRecord_t& record : b) {
        const SDL_Rect& bounds = record.area.bounds;
        if (!record.area.exactWhenCut && bounds.w > 0 && bounds.h > 0) input.uncuttable.push_back(bounds);
        if (checkCover) input.covers.push_back(record.area.covers);
    }
    input.checkCover = checkCover;
    input.cover = cover;
    return TLayerPatches::Find(input, patches);
}

bool TKeptLayer::Held_t::Patch(const std::function<void()>& run, SDL_Renderer* renderer,
                               const std::vector<SDL_Rect>& patches)
{
    if (patches.empty()) return true;
    LayerFrame_t& frame = TLayerDraws::Frame();
    // Each part lies inside a draw that covers it wholly (FindPatches): what the layer held there
    // before shows nowhere, and needs no clearing.
    {
        const TRenderTarget::TDrawScope onLayer(renderer, target);
        if (!onLayer.IsSet()) return false;
        frame.parts = patches;
        frame.patchClipped = false;
        frame.patchTarget = frame.layerTarget = GetTexture();
        {
            const TRenderScaleScope windowScale(renderer, onLayer.GetOuterScaleX(), onLayer.GetOuterScaleY());
            run();
        }
        frame.patchTarget = frame.layerTarget = nullptr;
        frame.parts.clear();
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    ++sCounts.patches;
    return true;
}

bool TKeptLayer::Held_t::Render(const std::function<void()>& run, SDL_Renderer* renderer, Uint32 format, int width,
                                int height)
{
    // Made again at another size or format, or once the renderer lost its targets.
    target.Ensure(width, height, format);
    if (!target.IsMade() || !DrawInto(run, renderer, target, nullptr, nullptr, width, height)) return false;
    ++sCounts.draws;
    return true;
}

void TKeptLayer::Run(const std::function<void()>& draw)
{
    if (TLayerDraws::Frame().runs++ > 0 && sBetweenRuns) sBetweenRuns(false);
    draw();
}

void TKeptLayer::Draw(const std::function<void()>& draw)
{
    // A layer drawn inside another's frame is drawn straight, as the other's draws.
    if (TLayerDraws::Frame().runs > 0) {
        draw();
        return;
    }
    TLayerDraws::ResetFrame();
    // Update draws nothing on the window: the frame's clear, where it is owed, is made after it, or
    // waived where the copy and the live area write every pixel of the window.
    const bool kept = Update(draw);
    if (kept && mHeld->CoversWindow())
        gRenderer->WaiveClear();
    else if (gRenderer)
        gRenderer->SettleClear();
    if (kept) {
        Copy();
        DrawLive(draw);
    } else {
        Run(draw);
    }
    if (TLayerDraws::Frame().runs > 1 && sBetweenRuns) sBetweenRuns(true);
    TLayerDraws::ResetFrame();
}

void TKeptLayer::Copy() const
{
    const Held_t& h = *mHeld;
    SDL_Renderer* renderer = gRenderer->renderer;
    const SDL_Rect& rect = h.cover;
    SDL_Texture* texture = h.GetTexture();
    if (!texture || rect.w <= 0 || rect.h <= 0) return;
    const TRenderScaleScope outputPixels(renderer, 1.0f, 1.0f);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (h.live.w <= 0) {
        SDL_RenderCopy(renderer, texture, &rect, &rect);
    } else {
        // The live area is drawn whole over the copy: what lies around it is enough.
        SDL_Rect around[4];
        const int parts = TLayerPatches::Around(rect, h.live, around);
        for (int i = 0; i < parts; ++i) CopyInRows(renderer, texture, around[i]);
    }
    ++sCounts.copies;
}

void TKeptLayer::DrawLive(const std::function<void()>& draw) const
{
    const SDL_Rect& live = mHeld->live;
    if (live.w <= 0 || live.h <= 0) return;
    LayerFrame_t& frame = TLayerDraws::Frame();
    frame.parts.assign(1, live);
    frame.patchClipped = false;
    frame.drawingLive = true;
    frame.liveReached = false;
    Run(draw);
    frame.drawingLive = frame.liveReached = false;
    frame.parts.clear();
    SDL_RenderSetClipRect(gRenderer->renderer, nullptr);
    ++sCounts.lives;
}
