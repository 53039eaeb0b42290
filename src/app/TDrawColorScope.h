// Sets the renderer's draw colour (what a clear or a fill uses) for as long as it lives, then puts
// back the colour it found.
#pragma once
#include <SDL.h>

#include "common/TUncopyable.h"

class TDrawColorScope : public TUncopyable {
public:
    TDrawColorScope(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
    ~TDrawColorScope();

private:
    SDL_Renderer* mRenderer;
    Uint8 mR = 0, mG = 0, mB = 0, mA = 0;
};
