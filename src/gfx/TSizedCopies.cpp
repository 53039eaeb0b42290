/*
 * Scales a source rectangle once into an off-screen target, reads the pixels back and keeps them
 * in a texture for later draws. A TUse makes one set of copies current and works out the area open
 * to it; Get then finds or makes an entry by its key. Ending a use puts back the set that was
 * current before, so uses can nest but must end in reverse order.
 */
#include "gfx/TSizedCopies.h"

#include <algorithm>
#include <vector>

#include "app/TBareTexelsScope.h"
#include "app/TRenderScaleScope.h"
#include "app/TRenderTargetScope.h"
#include "gfx/TLayerDraws.h"
#include "gfx/TRenderTarget.h"
#include "gfx/UploadArgb.h"

TSizedCopies::TUse::TUse(TSizedCopies& copies, SDL_Renderer* renderer) : mBefore(sInUse)
{
    sInUse = &copies;
    // Stays empty unless all the checks below pass: no copy of even one pixel fits inside it, so
    // the draws go their usual way.
    copies.mOpen = {0, 0, 0, 0};
    SDL_RendererInfo info{};
    float scaleX = 1.0f, scaleY = 1.0f;
    int outputW = 0, outputH = 0;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
        SDL_GetRendererOutputSize(renderer, &outputW, &outputH) != 0)
        return;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    const SDL_Rect viewport = TLayerDraws::GetOutputViewport(renderer);
    if (scaleX != 1.0f || scaleY != 1.0f || viewport.x != 0 || viewport.y != 0) return;
    SDL_Rect open{0, 0, std::min(viewport.w, outputW), std::min(viewport.h, outputH)};
    SDL_Rect clip{0, 0, 0, 0};
    if (TLayerDraws::GetRendererClip(renderer, clip, false) && !SDL_IntersectRect(&open, &clip, &open)) return;
    copies.mOpen = open;
}

size_t TSizedCopies::KeyHash::operator()(const Key_t& k) const
{
    size_t h = std::hash<const void*>()(k.source) ^ std::hash<uint64_t>()(k.look);
    for (int v : {k.x, k.y, k.srcW, k.srcH, k.w, k.h, static_cast<int>(k.targetsLost)})
        h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(v));
    return h;
}

SDL_Texture* TSizedCopies::Get(SDL_Renderer* renderer, SDL_Texture* source, uint64_t look, const SDL_Rect& src, int w,
                               int h, uint32_t targetsLost)
{
    const Key_t key{source, look, src.x, src.y, src.w, src.h, w, h, targetsLost};
    const auto kept = mCopies.find(key);
    if (kept != mCopies.end()) return kept->second.texture.get();
    // Clearing destroys the textures, so a pointer from Get must be used before the next Get or
    // Drop.
    if (mCopies.size() >= kMaxCopies) mCopies.clear();
    // The entry goes in before the making: if Make gives up, its null texture is what later calls
    // find.
    Kept_t& made = mCopies[key];
    Make(renderer, source, src, w, h, made);
    return made.texture.get();
}

void TSizedCopies::Make(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& src, int w, int h, Kept_t& made)
{
    // Widened before multiplying, since 65536 x 65536 would overflow an int.
    if (!made.counted.Take(uint64_t(w) * uint64_t(h))) return;
    // Scaled as SDL scales it before a blend (TScaledPicture::ScratchFormatFor); kept in the picture's
    // format, in which SDL blends it (and streaming, which SDL never run-length encodes).
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0) return;
    const Uint32 scaledFormat = TScaledPicture::ScratchFormatFor(format);
    std::unique_ptr<SDL_Texture, SdlTextureDeleter> scratch(
        SDL_CreateTexture(renderer, scaledFormat, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!scratch) return;
    std::vector<uint32_t> pixels;
    // The target drawn on and its clip come back after (the scale is 1 while copies are in use).
    SDL_Rect outerClip{0, 0, 0, 0};
    const bool outerClipped = TLayerDraws::GetRendererClip(renderer, outerClip, false);
    bool ok = false, drawn = false;
    {
        // The read back needs the scratch as the current target, so it happens inside this block.
        // The block closes before the clip is set again, so that the clip lands on the outer
        // target and not on the scratch.
        const TBareTexelsScope bare(source);
        const TRenderTargetScope onScratch(renderer, scratch.get());
        drawn = onScratch.IsSet();
        if (drawn) {
            const SDL_Rect whole{0, 0, w, h};
            ok = SDL_RenderCopy(renderer, source, &src, &whole) == 0 &&
                 TRenderTarget::ReadBack(renderer, &whole, w, h, pixels);
        }
    }
    if (drawn) SDL_RenderSetClipRect(renderer, outerClipped ? &outerClip : nullptr);
    if (!ok) return;
    std::unique_ptr<SDL_Texture, SdlTextureDeleter> kept(
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!UploadArgb(kept.get(), pixels.data(), w, w, h)) return;
    // Handed over only once the upload has succeeded, so Get never returns a texture without its
    // pixels.
    made.texture = std::move(kept);
}
