// A picture as SDL draws one scaled copy of it, kept in a texture of the output's size and cut into
// pieces by its alpha like the picture itself, so that a scaled draw of a frame with a see-through
// middle copies only its visible pieces, unscaled. With a smoothing filter SDL scales a blended
// copy by first scaling the picture alone (sampled as the copy's place, the viewport and the clip
// decide), then blending the result: drawing the kept result gives the same pixels. Without one it
// blends as it scales, so those draws stay whole.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>

#include "common/TUncopyable.h"
#include "gfx/TTexturePieces.h"

// The arguments of one scaled copy of a whole picture, as given to SDL_RenderCopyExFloat.
struct ScaledCopy_t {
    float srcW = 0.0f, srcH = 0.0f;
    float dstX = 0.0f, dstY = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float centerX = 0.0f, centerY = 0.0f;
    bool operator==(const ScaledCopy_t&) const = default;
};

class TScaledPicture : public TUncopyable {
public:
    ~TScaledPicture();
    // Draws the copy of source into the kept texture unless it holds it already, as drawn on the
    // window now (render scale, viewport, clip), once the same copy is asked for twice running;
    // false until then, and when it cannot (no smoothing, not the software renderer, a target or a
    // moved viewport in use, SDL fails) or the pieces would not pay.
    bool Prepare(SDL_Renderer* renderer, SDL_Texture* source, const ScaledCopy_t& copy, uint32_t targetsLost);
    // The kept texture, to be copied at the output's origin at render scale 1.
    SDL_Texture* GetTexture() const { return mTexture; }
    const TTexturePieces* GetPieces() const { return mPieces.get(); }

private:
    // Everything SDL's scaled copy depends on.
    struct Key_t {
        ScaledCopy_t copy;
        float renderScaleX = 1.0f, renderScaleY = 1.0f;
        std::array<int, 4> viewport{};  // x, y, w, h in output pixels
        std::array<int, 4> clip{};
        bool clipped = false;
        int outputW = 0, outputH = 0;
        SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
        uint32_t targetsLost = 0;
        bool operator==(const Key_t&) const = default;
    };
    static bool ReadKey(SDL_Renderer* renderer, SDL_Texture* source, const ScaledCopy_t& copy, uint32_t targetsLost,
                        Key_t& key);
    bool Build(SDL_Renderer* renderer, SDL_Texture* source);
    void Release();

    SDL_Texture* mTexture = nullptr;
    std::unique_ptr<TTexturePieces> mPieces;
    Key_t mKey;
    bool mTried = false;  // mKey was tried; mPieces says whether it paid
    Key_t mPendingKey;    // the copy last asked for that is not kept
    bool mHasPending = false;
};
