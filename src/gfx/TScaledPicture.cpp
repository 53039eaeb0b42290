#include "gfx/TScaledPicture.h"

#include <algorithm>
#include <cmath>

#include "app/TBareTexelsScope.h"
#include "app/TRenderScaleScope.h"
#include "app/TRenderTargetScope.h"
#include "common/Saturate.h"
#include "gfx/RenderCopyEx.h"
#include "gfx/TLayerDraws.h"
#include "gfx/UploadArgb.h"

bool TKeptPixels::Take(uint64_t pixels)
{
    if (sInAll + pixels > TScaledPicture::kMaxKeptPixels) return false;
    sInAll += pixels;
    mPixels += pixels;
    return true;
}

void TKeptPixels::Release()
{
    sInAll -= mPixels;
    mPixels = 0;
}

bool TScaledPicture::ReadKey(SDL_Renderer* renderer, SDL_Texture* source, const ScaledCopy_t& copy,
                             uint32_t targetsLost, Key_t& key)
{
    key.copy = copy;
    key.targetsLost = targetsLost;
    SDL_GetTextureScaleMode(source, &key.scaleMode);
    if (SDL_GetRendererOutputSize(renderer, &key.outputW, &key.outputH) != 0) return false;
    SDL_RenderGetScale(renderer, &key.renderScaleX, &key.renderScaleY);
    const SDL_Rect viewport = TLayerDraws::GetOutputViewport(renderer);
    key.viewport = {viewport.x, viewport.y, viewport.w, viewport.h};
    SDL_Rect clip{0, 0, 0, 0};
    // The clip the draws asked for, also while a kept layer patches a part of itself.
    key.clipped = TLayerDraws::GetOutputClip(renderer, clip);
    key.clip = {clip.x, clip.y, clip.w, clip.h};
    return true;
}

const KeptCopy_t* TScaledPicture::Find(SDL_Renderer* renderer, SDL_Texture* source, const ScaledCopy_t& copy,
                                       uint32_t targetsLost) const
{
    Key_t key;
    if (!ReadKey(renderer, source, copy, targetsLost, key)) return nullptr;
    for (const Entry_t& entry : mEntries)
        if (entry.key == key) return entry.kept.pieces ? &entry.kept : nullptr;
    return nullptr;
}

bool TScaledPicture::CanKeep(SDL_Renderer* renderer, const Key_t& key)
{
    // Without smoothing SDL blends while it scales, in its own rounding, which an unscaled blend of
    // the kept picture does not repeat; with it, SDL scales first and blends after, as here.
    if (key.scaleMode == SDL_ScaleModeNearest) return false;
    // A graphics card scales and blends in one step at no cost worth a kept copy, and rounds
    // between the two steps where it does not.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    // Built only while drawing on the window from its origin, or on a layer that stands in for it:
    // the kept picture is in its pixels.
    return (!SDL_GetRenderTarget(renderer) || TLayerDraws::IsDrawingLayer()) && key.viewport[0] == 0 &&
           key.viewport[1] == 0;
}

bool TScaledPicture::AskedBefore(const Key_t& key)
{
    const auto asked = std::find_if(mAsked.begin(), mAsked.end(), [&key](const Ask_t& a) { return a.key == key; });
    if (asked != mAsked.end()) {
        if (asked->frame == sFrame) return false;  // another run of this frame's draw, or wanted already
        asked->frame = sFrame;
        return true;
    }
    mAsked.insert(mAsked.begin(), Ask_t{key, sFrame});
    if (mAsked.size() > kMaxKept) mAsked.pop_back();
    return false;
}

TScaledPicture::~TScaledPicture()
{
    std::erase_if(sWanted, [this](const Wanted_t& wanted) { return wanted.picture == this; });
}

const KeptCopy_t* TScaledPicture::Ask(SDL_Renderer* renderer, SDL_Texture* source, bool opaque,
                                      const ScaledCopy_t& copy, uint32_t targetsLost)
{
    Key_t key;
    if (!ReadKey(renderer, source, copy, targetsLost, key)) return nullptr;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (!(mEntries[i].key == key)) continue;
        std::rotate(mEntries.begin(), mEntries.begin() + static_cast<long>(i),
                    mEntries.begin() + static_cast<long>(i) + 1);
        const KeptCopy_t& kept = mEntries.front().kept;
        return kept.pieces ? &kept : nullptr;
    }
    if (AskedBefore(key) && CanKeep(renderer, key)) sWanted.push_back({this, source, opaque, key});
    return nullptr;
}

void TScaledPicture::PrepareFrame(SDL_Renderer* renderer)
{
    ++sFrame;
    std::vector<Wanted_t> wanted;
    wanted.swap(sWanted);
    for (const Wanted_t& w : wanted) {
        std::vector<Entry_t>& entries = w.picture->mEntries;
        if (std::any_of(entries.begin(), entries.end(), [&w](const Entry_t& e) { return e.key == w.key; })) continue;
        std::erase_if(w.picture->mAsked, [&w](const Ask_t& a) { return a.key == w.key; });
        if (entries.size() == kMaxKept) entries.pop_back();
        entries.insert(entries.begin(), Entry_t{w.key, {}});
        KeptCopy_t& kept = entries.front().kept;
        // One that did not pay stays remembered, so that it is not tried again at every frame.
        if (!renderer || !Build(renderer, w.source, w.opaque, w.key, kept)) kept = KeptCopy_t();
    }
}

namespace {
// The output pixels a copy can touch, a little more for SDL's rounding, inside the output.
SDL_Rect CopyArea(const ScaledCopy_t& c, float renderScaleX, float renderScaleY, int outputW, int outputH)
{
    // A place far outside the output (a particle flown off) saturates rather than overflows.
    auto edge = [](float at, int64_t margin) { return int64_t{SaturateToInt32(at)} + margin; };
    const int64_t left = std::max<int64_t>(edge(std::floor(c.dstX * renderScaleX), -2), 0);
    const int64_t top = std::max<int64_t>(edge(std::floor(c.dstY * renderScaleY), -2), 0);
    const int64_t right = std::min<int64_t>(edge(std::ceil((c.dstX + c.srcW * c.scaleX) * renderScaleX), 2), outputW);
    const int64_t bottom = std::min<int64_t>(edge(std::ceil((c.dstY + c.srcH * c.scaleY) * renderScaleY), 2), outputH);
    return {static_cast<int>(std::min<int64_t>(left, outputW)), static_cast<int>(std::min<int64_t>(top, outputH)),
            static_cast<int>(std::max<int64_t>(right - left, 0)), static_cast<int>(std::max<int64_t>(bottom - top, 0))};
}
}  // namespace

bool TScaledPicture::Build(SDL_Renderer* renderer, SDL_Texture* source, bool opaque, const Key_t& key, KeptCopy_t& kept)
{
    const SDL_Rect area = CopyArea(key.copy, key.renderScaleX, key.renderScaleY, key.outputW, key.outputH);
    if (area.w <= 0 || area.h <= 0) return false;
    // What it keeps is at most the area: one that could not be kept is not scaled for nothing.
    if (TKeptPixels::GetInAll() + uint64_t(area.w) * uint64_t(area.h) > kMaxKeptPixels) return false;
    // In the picture's own format: SDL scales into that format before it blends, and the blend's
    // rounding depends on it. One without alpha (only opaque pictures are) is scaled into one with
    // it, so that the pixels the copy covers show in what is read back. Only as large as the area:
    // the window's viewport is moved by the area's corner, so that the copy is placed, cut and
    // sampled as on the window (the area holds all of the copy that the output does), and a new
    // target of the output's size is not cleared at every copy kept.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    const Uint32 scaledFormat = ScratchFormatFor(format);
    SDL_Texture* scratch = SDL_CreateTexture(renderer, scaledFormat, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (!scratch) return false;
    const TBareTexelsScope bare(source);
    std::vector<uint32_t> pixels(static_cast<size_t>(area.w) * area.h);
    // The target drawn on and its clip, as SDL applies it, come back after; the scale last,
    // whichever target SDL gave its own back.
    SDL_Rect outerClip{0, 0, 0, 0};
    const bool outerClipped = TLayerDraws::GetRendererClip(renderer, outerClip, true);
    const TRenderScaleScope outputPixels(renderer, 1.0f, 1.0f);
    bool ok = false, drawn = false;
    {
        const TRenderTargetScope onScratch(renderer, scratch);
        drawn = onScratch.IsSet();
        if (drawn) {
            // The window's view, then the very copy the draw asks for.
            const SDL_Rect viewport{key.viewport[0] - area.x, key.viewport[1] - area.y, key.viewport[2],
                                    key.viewport[3]};
            const SDL_Rect clip{key.clip[0], key.clip[1], key.clip[2], key.clip[3]};
            SDL_RenderSetViewport(renderer, &viewport);
            SDL_RenderSetClipRect(renderer, key.clipped ? &clip : nullptr);
            {
                const TRenderScaleScope drawScale(renderer, key.renderScaleX, key.renderScaleY);
                const ScaledCopy_t& c = key.copy;
                ok = RenderCopyExFloat(renderer, source, c.srcX, c.srcY, c.srcW, c.srcH, c.dstX, c.dstY, c.scaleX,
                                       c.scaleY, 0.0, c.centerX, c.centerY, SDL_FLIP_NONE) == 0;
            }
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_RenderSetViewport(renderer, nullptr);
            const SDL_Rect scratchArea{0, 0, area.w, area.h};
            ok = ok &&
                 SDL_RenderReadPixels(renderer, &scratchArea, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4) == 0;
        }
    }
    if (drawn) SDL_RenderSetClipRect(renderer, outerClipped ? &outerClip : nullptr);
    SDL_DestroyTexture(scratch);
    return ok && KeepVisiblePart(renderer, pixels, area, format, opaque, kept);
}

// Only the rectangle the copy shows in is kept, in a texture of its own size.
bool TScaledPicture::KeepVisiblePart(SDL_Renderer* renderer, const std::vector<uint32_t>& pixels, const SDL_Rect& area,
                                     Uint32 format, bool opaque, KeptCopy_t& kept)
{
    int x0 = area.w, y0 = area.h, x1 = -1, y1 = -1;
    for (int y = 0; y < area.h; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * area.w;
        for (int x = 0; x < area.w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
    }
    if (x1 < 0) return false;
    const int width = x1 - x0 + 1, height = y1 - y0 + 1;
    kept.bounds = {area.x + x0, area.y + y0, width, height};
    if (!kept.counted.Take(uint64_t(width) * uint64_t(height))) return false;
    // In the picture's own format, as SDL blends it: its blends of other formats round otherwise.
    kept.texture.reset(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!kept.texture) return false;
    const uint32_t* first = pixels.data() + static_cast<size_t>(y0) * area.w + x0;
    if (!UploadArgb(kept.texture.get(), first, area.w, width, height)) return false;
    SDL_SetTextureBlendMode(kept.texture.get(), SDL_BLENDMODE_BLEND);
    // An opaque picture scaled covers its rectangle wholly: one plain copy.
    if (!opaque) kept.pieces = TTexturePieces::Cut(first, width, height, area.w);
    if (!kept.pieces) kept.pieces = TTexturePieces::Whole(width, height, opaque);
    MakeOpaqueTwin(renderer, first, area.w, format, kept);
    return true;
}

// Only for a window of 8 bits a colour without alpha, where copying an opaque pixel of any 32-bit
// format gives its colour exactly; a twin that cannot be made leaves the pieces to the picture.
void TScaledPicture::MakeOpaqueTwin(SDL_Renderer* renderer, const uint32_t* argb, int pitch, Uint32 format,
                                    KeptCopy_t& kept)
{
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
    if (windowFormat == format || kept.pieces->GetOpaquePieces().empty() ||
        (windowFormat != SDL_PIXELFORMAT_RGB888 && windowFormat != SDL_PIXELFORMAT_BGR888))
        return;
    const int width = kept.bounds.w, height = kept.bounds.h;
    if (!kept.counted.Take(uint64_t(width) * uint64_t(height))) return;
    kept.opaqueTwin.reset(SDL_CreateTexture(renderer, windowFormat, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!UploadArgb(kept.opaqueTwin.get(), argb, pitch, width, height)) {
        kept.opaqueTwin.reset();
        return;
    }
    SDL_SetTextureBlendMode(kept.opaqueTwin.get(), SDL_BLENDMODE_NONE);
}
