// Where a kept layer is drawn again when some of its draws change: rectangles in output pixels
// only, apart from the renderer, so that the search can be tried alone. A part takes in whole every
// draw over it that a cut would change; parts lie apart from each other. A patch in place, each part
// inside a draw that covers it wholly, may be of any size: one draw cut by the parts costs less than
// the layer drawn whole.
#pragma once
#include <SDL_rect.h>

#include <vector>

struct LayerPatchInput_t {
    SDL_Rect layer{0, 0, 0, 0};
    std::vector<SDL_Rect> changed;     // the bounds of the draws that changed, as they were and are
    std::vector<SDL_Rect> uncuttable;  // the bounds of the draws that a cut would sample anew
    // Where checked, every part must lie inside what the layer covers wholly and inside one draw
    // that covers it wholly, so that what the layer held there before shows nowhere.
    bool checkCover = false;
    SDL_Rect cover{0, 0, 0, 0};
    std::vector<SDL_Rect> covers;  // what each draw covers wholly
};

class TLayerPatches {
public:
    // False when the layer is to be drawn whole; parts may be empty where nothing changed.
    static bool Find(const LayerPatchInput_t& input, std::vector<SDL_Rect>& parts);

    // Whether two rectangles share a pixel, as SDL_HasIntersection, inline: it is asked for every
    // draw and part.
    static bool Meet(const SDL_Rect& a, const SDL_Rect& b)
    {
        return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
               b.y < a.y + a.h;
    }
    static bool Contains(const SDL_Rect& outer, const SDL_Rect& inner)
    {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }
    // The pixels both hold; false, with nothing written, where they share none.
    static bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& both);
    // The pixels of outer beside inner, which lies inside it, in at most four rectangles (rows above
    // and below, then the sides); answers how many.
    static int Around(const SDL_Rect& outer, const SDL_Rect& inner, SDL_Rect parts[4]);
};
