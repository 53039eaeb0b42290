// Clips the renderer to a rectangle of the virtual screen for as long as it lives, then puts back
// the clip that was in force before (a scene's, say) rather than switching clipping off.
#pragma once
#include <SDL.h>

class TClipScope {
public:
    // A null renderer clips nothing and puts nothing back.
    TClipScope(SDL_Renderer* renderer, const SDL_Rect& rect);
    ~TClipScope();
    TClipScope(const TClipScope&) = delete;
    TClipScope& operator=(const TClipScope&) = delete;

private:
    SDL_Renderer* mRenderer;
    bool mOuterClipped = false;
    SDL_Rect mOuter{0, 0, 0, 0};
};
