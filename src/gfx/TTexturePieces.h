// A large picture with wide see-through areas, cut at load into the rectangles that hold its visible
// pixels: opaque ones that may be copied without blending, and the rest, which must blend. Drawn
// piece by piece it gives the same pixels as drawn whole wherever the whole copy lands on whole
// pixels at its own size (anywhere on SDL's software renderer, which does not filter a copy), and
// its see-through area costs nothing: a full-screen frame whose middle is empty then costs its
// border, not the screen.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

class TTexturePieces {
public:
    // From 32-bit pixels with the alpha in the top byte (0xAARRGGBB, or the colours the other way
    // round: only the alpha is read), pitch in pixels. Null when the picture is small or the pieces
    // would cover most of it: then one copy of the whole is cheaper.
    static std::unique_ptr<TTexturePieces> Cut(const uint32_t* argb, int width, int height, int pitch);
    // The whole picture as one piece: copied plainly when opaque, else blended.
    static std::unique_ptr<TTexturePieces> Whole(int width, int height, bool opaque);

    // Fully opaque, copied first; a blended piece may overlap them, since blending an opaque pixel
    // over itself changes nothing.
    const std::vector<SDL_Rect>& GetOpaquePieces() const { return mOpaque; }
    // What the opaque pieces leave of the visible pixels, never overlapping one another.
    const std::vector<SDL_Rect>& GetBlendedPieces() const { return mBlended; }
    // Every visible pixel in pieces that never overlap, for a draw that must blend everywhere
    // (a fade, where an overlap would blend twice).
    const std::vector<SDL_Rect>& GetFadedPieces() const { return mFaded; }

    // Copies texture at the whole pixel position (x, y) at scale 1 with its blend and modulation as
    // set; plain: the opaque pieces without blending, else every piece blended. A plain draw takes
    // its opaque pieces from opaqueTwin where one is given: the same pixels in the window's format,
    // unmodulated, which SDL copies several times faster than another format.
    void Draw(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y, bool plain,
              SDL_Texture* opaqueTwin = nullptr) const;

    // Draws made by pieces since the start, for the tests and benchmarks to see that they happen.
    static uint64_t GetDrawCount() { return sDrawCount; }

    // Pictures below this many pixels are drawn whole: a few copies cost more than they save.
    static constexpr int kMinArea = 256 * 256;

private:
    std::vector<SDL_Rect> mOpaque;
    std::vector<SDL_Rect> mBlended;
    std::vector<SDL_Rect> mFaded;
    static inline uint64_t sDrawCount = 0;
};
