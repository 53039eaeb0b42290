// Sets the renderer's scale for as long as it lives, then puts back the scale it found.
#pragma once
#include <SDL.h>

#include "common/TUncopyable.h"

class TRenderScaleScope : public TUncopyable {
public:
    // A null renderer is left alone.
    TRenderScaleScope(SDL_Renderer* renderer, float scaleX, float scaleY);
    ~TRenderScaleScope();
    // The scale found, which drawing at another one may need to reckon with.
    float GetOuterX() const { return mOuterX; }
    float GetOuterY() const { return mOuterY; }

private:
    SDL_Renderer* mRenderer;
    float mOuterX = 1.0f, mOuterY = 1.0f;
};
