// Copies a texture as its bare texels for as long as it lives (no blending, no colour or alpha
// modulation), then puts back the blend mode and modulation it found.
#pragma once
#include <SDL.h>

#include "common/TUncopyable.h"

class TBareTexelsScope : public TUncopyable {
public:
    explicit TBareTexelsScope(SDL_Texture* texture);
    ~TBareTexelsScope();

private:
    SDL_Texture* mTexture;
    SDL_BlendMode mBlend = SDL_BLENDMODE_BLEND;
    Uint8 mR = 255, mG = 255, mB = 255, mA = 255;
};
