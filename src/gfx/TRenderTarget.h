// A picture of our own that is drawn into, made again whenever its size or format changes or the
// renderer lost its targets (a lost one may be gone with the device, so it is never drawn into
// again), drawn into at the renderer's scale of 1 and read back. A streaming picture that the
// processor writes is kept the same way, made with SDL_TEXTUREACCESS_STREAMING.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/TRenderScaleScope.h"
#include "app/TRenderTargetScope.h"
#include "gfx/TexturePtr.h"

class TRenderTarget {
public:
    explicit TRenderTarget(int access = SDL_TEXTUREACCESS_TARGET) : mAccess(access) {}

    // Answers whether the picture had to be made (again): what it held is gone then. IsMade tells
    // whether SDL could make it.
    bool Ensure(int width, int height, uint32_t format = SDL_PIXELFORMAT_ARGB8888);
    bool IsMade() const { return static_cast<bool>(mTexture); }
    bool IsCurrent(int width, int height, uint32_t format) const;  // Ensure would keep it
    const TexturePtr& GetTexture() const { return mTexture; }
    SDL_Texture* GetSdlTexture() const;
    int GetWidth() const;
    void Drop() { mTexture.Reset(); }

    // Draws into the picture at the renderer's scale of 1 for as long as it lives; the scale and
    // the target found come back afterwards. Nothing is to be drawn when IsSet is false.
    class TDrawScope {
    public:
        TDrawScope(SDL_Renderer* renderer, const TRenderTarget& target);
        TDrawScope(const TDrawScope&) = delete;
        TDrawScope& operator=(const TDrawScope&) = delete;
        bool IsSet() const { return mTarget.IsSet(); }
        // The scale found, for draws into the picture at the window's scale.
        float GetOuterScaleX() const { return mScale.GetOuterX(); }
        float GetOuterScaleY() const { return mScale.GetOuterY(); }

    private:
        TRenderScaleScope mScale;
        TRenderTargetScope mTarget;
    };

    // The pixels of area (the whole target for null) of the target being drawn into, 0xAARRGGBB
    // row by row, into pixels resized to fit; false, pixels emptied, when SDL cannot read them.
    static bool ReadBack(SDL_Renderer* renderer, const SDL_Rect* area, int width, int height,
                         std::vector<uint32_t>& pixels);

private:
    int mAccess;
    TexturePtr mTexture;
    uint32_t mTargetsLost = 0;
    uint32_t mFormat = 0;
};
