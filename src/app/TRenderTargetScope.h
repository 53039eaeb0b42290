// Draws into a target texture (or the window, with null) for as long as it lives, then puts back
// the target it found. SDL gives a new target its own view (the whole texture, no clip, scale 1)
// and the window its own back when it is the target again, but a texture target at scale 1: where
// the scale matters after, a TRenderScaleScope declared before this one puts it back last.
#pragma once
#include <SDL.h>

#include "common/TUncopyable.h"

class TRenderTargetScope : public TUncopyable {
public:
    TRenderTargetScope(SDL_Renderer* renderer, SDL_Texture* target);
    ~TRenderTargetScope();
    // False when SDL refused the target: nothing is to be drawn then.
    bool IsSet() const { return mSet; }

private:
    SDL_Renderer* mRenderer;
    SDL_Texture* mOuter = nullptr;
    bool mSet = false;
};
