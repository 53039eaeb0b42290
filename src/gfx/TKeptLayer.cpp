#include "gfx/TKeptLayer.h"

#include <algorithm>
#include <cmath>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TDrawColorScope.h"
#include "app/TRenderScaleScope.h"
#include "app/TRenderTargetScope.h"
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
    mLook.Clear();
    mLive = {0, 0, 0, 0};
}

bool TKeptLayer::IsRecording()
{
    return sRecording && gRenderer && !SDL_GetRenderTarget(gRenderer->renderer);
}

SDL_Rect TKeptLayer::GetOutputViewport(SDL_Renderer* renderer)
{
    const TRenderScaleScope outputPixels(renderer, 1.0f, 1.0f);
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &viewport);
    return viewport;
}

namespace {

// The layer's draws into target, cleared first as the window is for the frame (with its own clear
// colour, or clear where given), and drawn at the window's scale; read back into pixels where given.
bool DrawInto(const std::function<void()>& draw, SDL_Renderer* renderer, SDL_Texture* target, const Uint8* clear,
              std::vector<uint32_t>* pixels, int width, int height)
{
    // The window's scale, which SDL does not give the target, is the draw's; it is back last.
    const TRenderScaleScope layerPixels(renderer, 1.0f, 1.0f);
    const TRenderTargetScope onLayer(renderer, target);
    if (!onLayer.IsSet()) return false;
    TKeptLayer::SetLayerTarget(target);
    if (clear) {
        const TDrawColorScope colour(renderer, *clear, *clear, *clear, 255);
        SDL_RenderClear(renderer);
    } else {
        SDL_RenderClear(renderer);
    }
    {
        const TRenderScaleScope windowScale(renderer, layerPixels.GetOuterX(), layerPixels.GetOuterY());
        TKeptLayer::Run(draw);
    }
    bool read = true;
    if (pixels) {
        pixels->resize(static_cast<size_t>(width) * height);
        read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->data(), width * 4) == 0;
    }
    TKeptLayer::SetLayerTarget(nullptr);
    return read;
}
}  // namespace

bool TKeptLayer::GetRendererClip(SDL_Renderer* renderer, SDL_Rect& rect, bool outputPixels)
{
    if (!SDL_RenderIsClipEnabled(renderer)) return false;
    if (!outputPixels) {
        SDL_RenderGetClipRect(renderer, &rect);
        return true;
    }
    const TRenderScaleScope outputScale(renderer, 1.0f, 1.0f);
    SDL_RenderGetClipRect(renderer, &rect);
    return true;
}

bool TKeptLayer::IsDrawingLayer()
{
    return sLayerTarget && gRenderer && SDL_GetRenderTarget(gRenderer->renderer) == sLayerTarget;
}

bool TKeptLayer::IsPatching()
{
    if (!gRenderer) return false;
    SDL_Texture* target = SDL_GetRenderTarget(gRenderer->renderer);
    return (sPatchTarget && target == sPatchTarget) || (sDrawingLive && !target);
}

void TKeptLayer::ClipToPart(const SDL_Rect& part)
{
    SDL_Renderer* renderer = gRenderer->renderer;
    const SDL_Rect viewport = GetOutputViewport(renderer);
    const TRenderScaleScope outputPixels(renderer, 1.0f, 1.0f);
    // SDL's clip counts from the viewport's corner.
    SDL_Rect clip{part.x - viewport.x, part.y - viewport.y, part.w, part.h};
    sPartInView = clip;
    if (sPatchClipped && !SDL_IntersectRect(&sPatchOutputClip, &clip, &clip)) clip = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer, &clip);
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

LayerRenderState_t TKeptLayer::ReadRenderState()
{
    SDL_Renderer* renderer = gRenderer->renderer;
    LayerRenderState_t state;
    SDL_RenderGetScale(renderer, &state.scaleX, &state.scaleY);
    const SDL_Rect viewport = GetOutputViewport(renderer);
    state.viewport = {viewport.x, viewport.y, viewport.w, viewport.h};
    SDL_Rect clip{0, 0, 0, 0};
    state.clipped = GetRendererClip(renderer, clip, false);
    if (state.clipped) state.clip = {clip.x, clip.y, clip.w, clip.h};
    return state;
}

uint64_t TKeptLayer::NewLookId()
{
    return ++sLastLookId;
}

void TKeptLayer::Add(LayerRecord_t& record)
{
    record.state = ReadRenderState();
    sRecording->records.push_back(record);
}

void TKeptLayer::RecordPicture(uint64_t picture, uint64_t look, SDL_Texture* sdlTexture, bool toldOfChanges,
                               const DrawState_t& state, const LayerArea_t& area)
{
    // Another blank texture is drawn into behind its owner's back: its look cannot be told.
    if (!toldOfChanges) sUnkeepable = true;
    LayerRecord_t record;
    record.kind = LayerRecord_t::Kind::Picture;
    record.drawer = picture;
    record.area = area;
    LayerPictureLook_t& p = record.picture;
    p.look = look;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    if (sdlTexture) SDL_GetTextureScaleMode(sdlTexture, &scaleMode);
    p.scaleMode = scaleMode;
    const auto& m = state.mMatrix.m;
    p.matrix = {m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]};
    // A picture sliding by less than a pixel a frame (a cloud) changes nothing until it moves one.
    p.placed = area.placed;
    if (area.placed) {
        p.atX = area.at.x;
        p.atY = area.at.y;
        p.matrix[6] = p.matrix[7] = p.matrix[8] = 0.0f;
    }
    p.centerX = state.mCenterX;
    p.centerY = state.mCenterY;
    p.red = state.mColor.r;
    p.green = state.mColor.g;
    p.blue = state.mColor.b;
    p.alpha = state.mAlpha;
    p.srcX = state.mSrcX;
    p.srcY = state.mSrcY;
    p.srcW = state.mSrcW;
    p.srcH = state.mSrcH;
    p.flags = state.mFlags;
    p.angle = state.mAngle;
    p.blendMode = state.mBlendMode;
    Add(record);
}

void TKeptLayer::RecordFill(const SDL_Rect& rect, const Color_t& color)
{
    LayerRecord_t record;
    record.kind = LayerRecord_t::Kind::Fill;
    LayerFillLook_t& f = record.fill;
    f.rect = {rect.x, rect.y, rect.w, rect.h};
    f.red = color.r;
    f.green = color.g;
    f.blue = color.b;
    f.alpha = color.a;
    // The fill sets its own colour; the blend it meets is the renderer's.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(gRenderer->renderer, &blend);
    f.blendMode = blend;
    record.area.bounds = FindFillBounds(rect);
    record.area.exactWhenCut = true;
    // An opaque fill, or one that writes its colour as it is, covers what lay under it: inside the
    // pixels SDL's rounding may leave out at its edges.
    const bool opaque = blend == SDL_BLENDMODE_NONE || (blend == SDL_BLENDMODE_BLEND && color.a >= 1.0f);
    if (opaque) {
        SDL_Renderer* renderer = gRenderer->renderer;
        float scaleX = 1.0f, scaleY = 1.0f;
        SDL_RenderGetScale(renderer, &scaleX, &scaleY);
        const SDL_Rect viewport = GetOutputViewport(renderer);
        const int left = static_cast<int>(std::ceil(static_cast<float>(rect.x) * scaleX)) + 1 + viewport.x;
        const int top = static_cast<int>(std::ceil(static_cast<float>(rect.y) * scaleY)) + 1 + viewport.y;
        const int right = static_cast<int>(std::floor(static_cast<float>(rect.x + rect.w) * scaleX)) - 1 + viewport.x;
        const int bottom = static_cast<int>(std::floor(static_cast<float>(rect.y + rect.h) * scaleY)) - 1 + viewport.y;
        const SDL_Rect inner{left, top, right - left, bottom - top};
        const SDL_Rect drawable = GetDrawableArea(renderer);
        if (inner.w <= 0 || inner.h <= 0 || !SDL_IntersectRect(&inner, &drawable, &record.area.covers))
            record.area.covers = {0, 0, 0, 0};
    }
    Add(record);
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

void TKeptLayer::RecordValues(uint64_t drawer, std::initializer_list<double> values, const LayerArea_t& area)
{
    if (values.size() > LayerValuesLook_t::kMaxValues) {
        sUnkeepable = true;
        return;
    }
    LayerRecord_t record;
    record.kind = LayerRecord_t::Kind::Values;
    record.drawer = drawer;
    record.area = area;
    record.values.count = values.size();
    std::copy(values.begin(), values.end(), record.values.values.begin());
    Add(record);
}

void TKeptLayer::RecordUnkeepable()
{
    sUnkeepable = true;
}

void TKeptLayer::MarkLive(uint64_t drawer, const SDL_Rect& covers)
{
    if (sDrawingLive) {
        sLiveReached = true;
        return;
    }
    if (!IsRecording()) return;
    // A second live area, or one off the window, is not kept.
    const SDL_Rect window{0, 0, sRecording->width, sRecording->height};
    if (FindLive(*sRecording).w > 0 || !TLayerPatches::Contains(window, covers) || covers.w <= 0 || covers.h <= 0) {
        sUnkeepable = true;
        return;
    }
    LayerRecord_t record;
    record.kind = LayerRecord_t::Kind::Live;
    record.drawer = drawer;
    record.area.bounds = record.area.covers = covers;
    record.area.exactWhenCut = true;
    Add(record);
}

SDL_Rect TKeptLayer::FindLive(const LayerRecording_t& recording)
{
    for (const LayerRecord_t& record : recording.records)
        if (record.kind == LayerRecord_t::Kind::Live) return record.area.covers;
    return {0, 0, 0, 0};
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
    mRecording.width = width;
    mRecording.height = height;
    mRecording.targetsLost = gRenderer->GetTargetsLost();
    SDL_GetRenderDrawColor(renderer, &mRecording.clearColour[0], &mRecording.clearColour[1], &mRecording.clearColour[2],
                           &mRecording.clearColour[3]);
    mRecording.records.clear();
    sRecording = &mRecording;
    sUnkeepable = false;
    Run(draw);
    sRecording = nullptr;
    if (sUnkeepable) {
        mLook.Clear();  // the texture stays for the frames after
        return false;
    }
    if (GetTexture() && mRecording.SameLook(mLook)) return true;
    std::vector<SDL_Rect> patches;
    if (GetTexture() && !mLook.IsEmpty() && FindPatches(mLook, mRecording, true, patches) &&
        TLayerPatches::Contains(mCover, FindLive(mRecording))) {
        if (!Patch(draw, renderer, patches)) {
            Drop();
            return false;
        }
        std::swap(mLook, mRecording);
        mPrevious = mLook;
        mLive = FindLive(mLook);
        return true;
    }
    // A layer that changes at every frame is drawn straight until it holds still for a frame, or
    // changes in small parts only: drawn whole into the layer at every frame it would cost more
    // than it saves.
    const bool still = mRecording.SameLook(mPrevious) || FindPatches(mPrevious, mRecording, false, patches);
    mPrevious = mRecording;
    if (!still) return false;
    if (!Render(draw, renderer, format, width, height)) {
        Drop();
        return false;
    }
    mCover = FindCover(draw, renderer, format, width, height);
    mLive = FindLive(mRecording);
    // The live area is drawn again over the copy, which must hold all it could show through.
    if (mCover.w <= 0 || mCover.h <= 0 || (mLive.w > 0 && !TLayerPatches::Contains(mCover, mLive))) {
        Drop();
        return false;
    }
    std::swap(mLook, mRecording);
    return true;
}

bool TKeptLayer::FindPatches(const LayerRecording_t& before, const LayerRecording_t& after, bool checkCover,
                             std::vector<SDL_Rect>& patches) const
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
    const SDL_Rect live = FindLive(after);
    auto change = [&](const SDL_Rect& bounds) {
        if (live.w <= 0 || !TLayerPatches::Contains(live, bounds)) input.changed.push_back(bounds);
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
    input.cover = mCover;
    return TLayerPatches::Find(input, patches);
}

bool TKeptLayer::Patch(const std::function<void()>& draw, SDL_Renderer* renderer, const std::vector<SDL_Rect>& patches)
{
    if (patches.empty()) return true;
    SDL_Texture* texture = GetTexture();
    // Each part lies inside a draw that covers it wholly (FindPatches): what the layer held there
    // before shows nowhere, and needs no clearing.
    const TRenderScaleScope layerPixels(renderer, 1.0f, 1.0f);
    {
        const TRenderTargetScope onLayer(renderer, texture);
        if (!onLayer.IsSet()) return false;
        sParts = patches;
        sPatchClipped = false;
        sPatchTarget = sLayerTarget = texture;
        {
            const TRenderScaleScope windowScale(renderer, layerPixels.GetOuterX(), layerPixels.GetOuterY());
            Run(draw);
        }
        sPatchTarget = sLayerTarget = nullptr;
        sParts.clear();
        SDL_RenderSetClipRect(renderer, nullptr);
    }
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

bool TKeptLayer::LandsWhole(SDL_Renderer* renderer, const SDL_Rect& rect)
{
    if (!gRenderer || renderer != gRenderer->renderer || IsRecording() || SDL_GetRenderTarget(renderer)) return false;
    if (sDrawingLive && !sLiveReached) return false;  // drawn nowhere yet
    const SDL_Rect viewport = GetOutputViewport(renderer);
    int width = 0, height = 0;
    if (viewport.x != 0 || viewport.y != 0 || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 ||
        !TLayerPatches::Contains({0, 0, width, height}, rect))
        return false;
    SDL_Rect clip{0, 0, 0, 0};
    if (GetOutputClip(renderer, clip) && !TLayerPatches::Contains(clip, rect)) return false;
    return !IsPatching() || (sParts.size() == 1 && TLayerPatches::Contains(sParts[0], rect));
}

void TKeptLayer::CopyInPlace(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& area)
{
    const auto copy = [&] { SDL_RenderCopy(renderer, texture, &area, &area); };
    if (!IsPatching()) {
        copy();
        return;
    }
    const SDL_Rect viewport = GetOutputViewport(renderer);
    DrawInParts({area.x + viewport.x, area.y + viewport.y, area.w, area.h}, copy);
}

void TKeptLayer::Run(const std::function<void()>& draw)
{
    if (sRuns++ > 0 && sBetweenRuns) sBetweenRuns(false);
    draw();
}

void TKeptLayer::Draw(const std::function<void()>& draw)
{
    sRuns = 0;
    if (Update(draw)) {
        Copy();
        DrawLive(draw, gRenderer->renderer);
    } else {
        Run(draw);
    }
    if (sRuns > 1 && sBetweenRuns) sBetweenRuns(true);
    sRuns = 0;
}

void TKeptLayer::Copy() const
{
    SDL_Renderer* renderer = gRenderer->renderer;
    const SDL_Rect& rect = mCover;
    SDL_Texture* texture = GetTexture();
    if (!texture || rect.w <= 0 || rect.h <= 0) return;
    const TRenderScaleScope outputPixels(renderer, 1.0f, 1.0f);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (mLive.w <= 0) {
        SDL_RenderCopy(renderer, texture, &rect, &rect);
    } else {
        // The live area is drawn whole over the copy: what lies around it is enough.
        SDL_Rect around[4];
        const int parts = TLayerPatches::Around(rect, mLive, around);
        for (int i = 0; i < parts; ++i) SDL_RenderCopy(renderer, texture, &around[i], &around[i]);
    }
    ++sCopyCount;
}

void TKeptLayer::DrawLive(const std::function<void()>& draw, SDL_Renderer* renderer) const
{
    if (mLive.w <= 0 || mLive.h <= 0) return;
    sParts.assign(1, mLive);
    sPatchClipped = false;
    sDrawingLive = true;
    sLiveReached = false;
    Run(draw);
    sDrawingLive = sLiveReached = false;
    sParts.clear();
    SDL_RenderSetClipRect(renderer, nullptr);
    ++sLiveCount;
}
