/*
 * Turns the draws of a frame into records, each holding a look, the render state it met and the
 * output pixels it may touch, and cuts draws to the changed parts when a layer is patched or its
 * live area drawn again. All of it works on the one static frame state, whose recording, targets
 * and parts decide which of the two a call does. Areas are kept in output pixels, while SDL counts
 * clips from the viewport's corner and in scaled units, so most helpers here convert between the
 * two. While patching, the draws' own clip is held apart from the clip set in SDL, which also
 * carries the cut of the part being drawn.
 */
#include "gfx/TLayerDraws.h"

#include <algorithm>
#include <cmath>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TRenderScaleScope.h"
#include "common/Color.h"
#include "gfx/DrawState.h"

bool TLayerDraws::IsRecording()
{
    return sFrame.recording && gRenderer && !SDL_GetRenderTarget(gRenderer->renderer);
}

SDL_Rect TLayerDraws::GetOutputViewport(SDL_Renderer* renderer)
{
    // SDL divides the viewport by the scale in force when asked for it: at scale 2, one 100 pixels
    // wide would read as 50. Reading it at scale 1 gives output pixels.
    const TRenderScaleScope outputPixels(renderer, 1.0f, 1.0f);
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &viewport);
    return viewport;
}

bool TLayerDraws::GetRendererClip(SDL_Renderer* renderer, SDL_Rect& rect, bool outputPixels)
{
    // rect is not written when no clip is set, so a caller must test the result before using it.
    if (!SDL_RenderIsClipEnabled(renderer)) return false;
    if (!outputPixels) {
        SDL_RenderGetClipRect(renderer, &rect);
        return true;
    }
    const TRenderScaleScope outputScale(renderer, 1.0f, 1.0f);
    SDL_RenderGetClipRect(renderer, &rect);
    return true;
}

bool TLayerDraws::IsDrawingLayer()
{
    return sFrame.layerTarget && gRenderer && SDL_GetRenderTarget(gRenderer->renderer) == sFrame.layerTarget;
}

bool TLayerDraws::IsPatching()
{
    if (!gRenderer) return false;
    SDL_Texture* target = SDL_GetRenderTarget(gRenderer->renderer);
    // The target is compared so that a draw into some other picture, made in the middle of a
    // patch, is not cut by the parts.
    return (sFrame.patchTarget && target == sFrame.patchTarget) || (sFrame.drawingLive && !target);
}

void TLayerDraws::ClipToPart(const SDL_Rect& part)
{
    SDL_Renderer* renderer = gRenderer->renderer;
    const SDL_Rect viewport = GetOutputViewport(renderer);
    // SDL multiplies a clip by the scale in force when it is set. At scale 1 the part's output
    // pixels are taken as they are.
    const TRenderScaleScope outputPixels(renderer, 1.0f, 1.0f);
    // SDL's clip counts from the viewport's corner.
    SDL_Rect clip{part.x - viewport.x, part.y - viewport.y, part.w, part.h};
    // Stored before the draws' own clip narrows it, so that GetPartInView answers with the part
    // alone.
    sFrame.partInView = clip;
    // Where the clip and the part do not meet, an empty rect is set and not a null one: null would
    // turn clipping off and let the draw out over the whole target.
    if (sFrame.patchClipped && !SDL_IntersectRect(&sFrame.patchOutputClip, &clip, &clip)) clip = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer, &clip);
}

bool TLayerDraws::GetPartInView(SDL_Renderer* renderer, SDL_Rect& part)
{
    if (!IsPatching() || renderer != gRenderer->renderer) return false;
    part = sFrame.partInView;
    return true;
}

void TLayerDraws::SetClip(SDL_Renderer* renderer, const SDL_Rect* rect)
{
    if (!IsPatching() || renderer != gRenderer->renderer) {
        SDL_RenderSetClipRect(renderer, rect);
        return;
    }
    // Kept as the draws would read it back without the parts, for them to read and for the parts
    // to be cut by.
    sFrame.patchClipped = rect != nullptr;
    // With a null rect SDL's clip is left alone: the last part's cut stays until ClipToPart sets
    // the next one, now without a clip of the draws' own.
    if (rect) {
        // Set in SDL and read back twice, so that both copies carry SDL's own rounding. At scale 2
        // a clip of {10, 10, 20, 20} is kept as that for GetClip and as {20, 20, 40, 40} for
        // ClipToPart.
        SDL_RenderSetClipRect(renderer, rect);
        GetRendererClip(renderer, sFrame.patchClip, false);
        GetRendererClip(renderer, sFrame.patchOutputClip, true);
    }
}

bool TLayerDraws::GetClip(SDL_Renderer* renderer, SDL_Rect& rect)
{
    // As SDL answers: the rect is left as it was where no clip is set.
    if (IsPatching() && renderer == gRenderer->renderer) {
        if (sFrame.patchClipped) rect = sFrame.patchClip;
        return sFrame.patchClipped;
    }
    return GetRendererClip(renderer, rect, false);
}

bool TLayerDraws::GetOutputClip(SDL_Renderer* renderer, SDL_Rect& rect)
{
    if (IsPatching() && renderer == gRenderer->renderer) {
        if (sFrame.patchClipped) rect = sFrame.patchOutputClip;
        return sFrame.patchClipped;
    }
    return GetRendererClip(renderer, rect, true);
}

// The output cut by the viewport, then by the clip. With an 800x600 output, a viewport of {100, 0,
// 400, 600} and a clip of {350, 0, 100, 100}, the clip moves to {450, 0, 100, 100} and {450, 0,
// 50, 100} is left.
SDL_Rect TLayerDraws::GetDrawableArea(SDL_Renderer* renderer, SDL_Rect* viewportOut)
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const SDL_Rect output{0, 0, width, height};
    const SDL_Rect viewport = GetOutputViewport(renderer);
    if (viewportOut) *viewportOut = viewport;
    SDL_Rect area{0, 0, 0, 0};
    if (!SDL_IntersectRect(&output, &viewport, &area)) return {0, 0, 0, 0};
    SDL_Rect clip{0, 0, 0, 0};
    // This asks for the draws' own clip, not SDL's: while patching, SDL's still holds the last
    // part's cut, and bounds shrunk to it would miss the other parts a draw touches.
    if (!GetOutputClip(renderer, clip)) return area;
    // SDL's clip counts from the viewport's corner.
    clip.x += viewport.x;
    clip.y += viewport.y;
    SDL_Rect clipped{0, 0, 0, 0};
    if (!SDL_IntersectRect(&area, &clip, &clipped)) return {0, 0, 0, 0};
    return clipped;
}

LayerRenderState_t TLayerDraws::ReadRenderState()
{
    SDL_Renderer* renderer = gRenderer->renderer;
    LayerRenderState_t state;
    SDL_RenderGetScale(renderer, &state.scaleX, &state.scaleY);
    const SDL_Rect viewport = GetOutputViewport(renderer);
    state.viewport = {viewport.x, viewport.y, viewport.w, viewport.h};
    SDL_Rect clip{0, 0, 0, 0};
    state.clipped = GetRendererClip(renderer, clip, false);
    // Without a clip the field stays zero, so two unclipped states compare equal.
    if (state.clipped) state.clip = {clip.x, clip.y, clip.w, clip.h};
    return state;
}

uint64_t TLayerDraws::NewLookId()
{
    // Counts up before it answers, so the first number is 1 and 0 stays free for fills. The
    // counter is atomic, so two threads cannot get the same one.
    return ++sLastLookId;
}

void TLayerDraws::Add(LayerRecord_t& record)
{
    // The state is read at the moment of the draw, so a record must be added before the caller
    // changes scale, viewport or clip. The recording pointer is not tested here: it must be set.
    record.state = ReadRenderState();
    sFrame.recording->records.push_back(record);
}

void TLayerDraws::RecordPicture(uint64_t picture, uint64_t look, SDL_Texture* sdlTexture, bool toldOfChanges,
                                const DrawState_t& state, const LayerArea_t& area)
{
    // Another blank texture is drawn into behind its owner's back: its look cannot be told.
    if (!toldOfChanges) sFrame.unkeepable = true;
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
        // These are the matrix's last row. If the corner stays at {40, 12} while the translation
        // goes from 40.1 to 40.3, both frames give equal records.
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

void TLayerDraws::RecordFill(const SDL_Rect& rect, const Color_t& color)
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
    // Any other blend mode, or a blend at alpha 0.5, leaves covers empty, as the result still
    // depends on what lies under it.
    if (opaque) record.area.covers = ScaledInDrawable(rect, -1);
    Add(record);
}

SDL_Rect TLayerDraws::FindFillBounds(const SDL_Rect& rect)
{
    // A fill's edges are where SDL rounds them, within a pixel or two of its rectangle scaled.
    return ScaledInDrawable(rect, 2);
}

SDL_Rect TLayerDraws::ScaledInDrawable(const SDL_Rect& rect, int grow)
{
    SDL_Renderer* renderer = gRenderer->renderer;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    const SDL_Rect viewport = GetOutputViewport(renderer);
    // With a rect from x 10 to 15 at scale 1.5 the edges are 15 and 22.5. Growing by 2 gives 13 to
    // 25, and shrinking by 1 gives 16 to 21, so bounds err on the large side and covers on the
    // small one.
    const auto low = [grow](float v) { return static_cast<int>(grow > 0 ? std::floor(v) : std::ceil(v)) - grow; };
    const auto high = [grow](float v) { return static_cast<int>(grow > 0 ? std::ceil(v) : std::floor(v)) + grow; };
    const int left = low(static_cast<float>(rect.x) * scaleX) + viewport.x;
    const int top = low(static_cast<float>(rect.y) * scaleY) + viewport.y;
    const int right = high(static_cast<float>(rect.x + rect.w) * scaleX) + viewport.x;
    const int bottom = high(static_cast<float>(rect.y + rect.h) * scaleY) + viewport.y;
    const SDL_Rect scaled{left, top, right - left, bottom - top};
    const SDL_Rect drawable = GetDrawableArea(renderer);
    SDL_Rect inside{0, 0, 0, 0};
    // Shrinking can turn a small rect inside out: one pixel wide at scale 1 and shrunk by 1, it
    // gets a width of -1. SDL takes that as empty, so it covers nothing.
    if (!SDL_IntersectRect(&scaled, &drawable, &inside)) return {0, 0, 0, 0};
    return inside;
}

void TLayerDraws::RecordValues(uint64_t drawer, std::initializer_list<double> values, const LayerArea_t& area)
{
    // Too many values are not cut short: a change in one left out would go unseen and the layer
    // would show an old picture.
    if (values.size() > LayerValuesLook_t::kMaxValues) {
        sFrame.unkeepable = true;
        return;
    }
    LayerRecord_t record;
    record.kind = LayerRecord_t::Kind::Values;
    record.drawer = drawer;
    record.area = area;
    // The unused values stay 0, so whole arrays can be compared, and the count tells {1} from {1,
    // 0}.
    record.values.count = values.size();
    std::copy(values.begin(), values.end(), record.values.values.begin());
    Add(record);
}

void TLayerDraws::RecordUnkeepable()
{
    sFrame.unkeepable = true;
}

void TLayerDraws::MarkLive(uint64_t drawer, const SDL_Rect& covers)
{
    // The drawer must call this before its own draws: until liveReached is set, DrawInParts drops
    // whatever it is given.
    if (sFrame.drawingLive) {
        sFrame.liveReached = true;
        return;
    }
    if (!IsRecording()) return;
    // A second live area, or one off the window, is not kept.
    const SDL_Rect window{0, 0, sFrame.recording->width, sFrame.recording->height};
    // Only areas with a width above 0 are ever recorded, so a width above 0 from FindLive means
    // that one is already marked.
    if (FindLive(*sFrame.recording).w > 0 || !TLayerPatches::Contains(window, covers) || covers.w <= 0 ||
        covers.h <= 0) {
        sFrame.unkeepable = true;
        return;
    }
    LayerRecord_t record;
    record.kind = LayerRecord_t::Kind::Live;
    record.drawer = drawer;
    record.area.bounds = record.area.covers = covers;
    record.area.exactWhenCut = true;
    Add(record);
}

SDL_Rect TLayerDraws::FindLive(const LayerRecording_t& recording)
{
    for (const LayerRecord_t& record : recording.records)
        if (record.kind == LayerRecord_t::Kind::Live) return record.area.covers;
    return {0, 0, 0, 0};
}

bool TLayerDraws::LandsWhole(SDL_Renderer* renderer, const SDL_Rect& rect)
{
    if (!gRenderer || renderer != gRenderer->renderer || IsRecording() || SDL_GetRenderTarget(renderer)) return false;
    if (sFrame.drawingLive && !sFrame.liveReached) return false;  // drawn nowhere yet
    const SDL_Rect viewport = GetOutputViewport(renderer);
    int width = 0, height = 0;
    // The viewport must start at the output's corner, as rect is counted from there and the clip
    // below from the viewport's: only then can the two be compared.
    if (viewport.x != 0 || viewport.y != 0 || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 ||
        !TLayerPatches::Contains({0, 0, width, height}, rect))
        return false;
    SDL_Rect clip{0, 0, 0, 0};
    if (GetOutputClip(renderer, clip) && !TLayerPatches::Contains(clip, rect)) return false;
    // While patching, rect must lie inside the only part. With two parts the answer is false even
    // if one of them holds rect.
    return !IsPatching() || (sFrame.parts.size() == 1 && TLayerPatches::Contains(sFrame.parts[0], rect));
}

bool TLayerDraws::LandsAnywhere(const SDL_Rect& bounds)
{
    if (!IsPatching()) return true;
    if (sFrame.drawingLive && !sFrame.liveReached) return false;
    return std::any_of(sFrame.parts.begin(), sFrame.parts.end(),
                       [&bounds](const SDL_Rect& part) { return Meet(bounds, part); });
}

void TLayerDraws::CopyInPlace(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& area)
{
    // SDL scales the destination but not the source, so the copy is pixel for pixel only if the
    // caller has set scale 1.
    const auto copy = [&] { SDL_RenderCopy(renderer, texture, &area, &area); };
    if (!IsPatching()) {
        copy();
        return;
    }
    const SDL_Rect viewport = GetOutputViewport(renderer);
    // SDL places the copy from the viewport's corner while the parts are in output pixels, so the
    // bounds are shifted: area x 20 in a viewport at x 100 is matched against the parts at 120.
    DrawInParts({area.x + viewport.x, area.y + viewport.y, area.w, area.h}, copy);
}
