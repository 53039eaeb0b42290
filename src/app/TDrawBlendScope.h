// Sets the blend mode of the renderer's fills and lines for as long as it lives, then puts back the
// mode it found.
#pragma once
#include <SDL.h>

#include "common/TUncopyable.h"

class TDrawBlendScope : public TUncopyable {
public:
    TDrawBlendScope(SDL_Renderer* renderer, SDL_BlendMode mode);
    ~TDrawBlendScope();

private:
    SDL_Renderer* mRenderer;
    SDL_BlendMode mOuter = SDL_BLENDMODE_NONE;
};
