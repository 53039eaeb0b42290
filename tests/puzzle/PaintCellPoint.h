// The screen point at the middle of a cell of the board's picture, as the model places it now.
#pragma once
#include <SDL.h>

#include "puzzle/TPaintByNumber.h"

inline SDL_Point PaintCellPoint(const TPaintByNumber& paint, int column, int row)
{
    const float zoom = paint.mZoom;
    const Rect_t& view = paint.mViewRect;
    const int originX = view.w / 2 - static_cast<int>(paint.GetPictureWidth() * zoom * 0.5f) + view.x;
    const int originY = view.h / 2 - static_cast<int>(paint.GetPictureHeight() * zoom * 0.5f) + view.y;
    const float half = paint.GetCellSize() * 0.5f;
    return SDL_Point{originX + static_cast<int>((column * paint.GetCellSize() + half + paint.mOffsetX) * zoom),
                     originY + static_cast<int>((row * paint.GetCellSize() + half + paint.mOffsetY) * zoom)};
}
