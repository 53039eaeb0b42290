// A part of a screen that stays the same for many frames, drawn once into a picture of the
// window's size and format and copied from it while it stays the same. Whether it does is told by
// recording, not drawing, its draws at every frame (every picture's draw with all its state, every
// fill, and the clip, viewport and scale each meets): a recording that differs from the last one
// draws the layer again. Only on SDL's software renderer, into the window's own format, where a draw
// into the layer gives the pixels the same draw gives on the window, and only with the textures'
// shortcuts on (TTexture::SetPlainCopies), so that the tests can compare with straight drawing.
// A recording that differs from the layer's only in draws over a small part of it patches the layer
// there: only the draws that touch that part are drawn again, cut by it (see LayerArea_t).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/TUncopyable.h"
#include "gfx/TexturePtr.h"

struct Color_t;
struct DrawState_t;

// Where a draw lands on the output, in output pixels, so that the layer can tell the parts that
// change apart.
struct LayerArea_t {
    SDL_Rect bounds{0, 0, 0, 0};  // all it can touch (for a fill, a little more for SDL's rounding)
    SDL_Rect covers{0, 0, 0, 0};  // what it covers wholly, whatever lies under it
    // Copied pixel for pixel or filled, so that a clip cuts it off and changes nothing inside: a
    // scaled copy is sampled by where the clip cuts it, and is drawn again only whole.
    bool exactWhenCut = false;
    // An unturned copy on the software renderer lands at whole output pixels: its pixels owe its
    // place nothing but that corner (counted from the viewport's), whatever fraction it stood at.
    bool placed = false;
    SDL_Point at{0, 0};
};

class TKeptLayer : public TUncopyable {
public:
    ~TKeptLayer();

    // Records draw; when the recording differs from the last one's, or the window's size, scale or
    // targets changed, draws it into the layer, on the window's clear colour. False when no layer
    // can be kept (see above, or a draw of a picture that is not a file's) and draw must be drawn
    // straight.
    bool Update(const std::function<void()>& draw);
    // Copies the layer to the window at scale 1: the part its draws cover wholly, from the corner,
    // where it stands in for them (Update refuses a layer that draws anything beside it).
    void Copy() const;
    // Update, then Copy where the layer is kept, else draw straight.
    void Draw(const std::function<void()>& draw);
    SDL_Texture* GetTexture() const;
    void Drop();
    // Layer drawings and copies since the start, for the tests and benchmarks to see what is kept.
    static uint64_t GetDrawCount() { return sDrawCount; }
    static uint64_t GetCopyCount() { return sCopyCount; }
    static uint64_t GetPatchCount() { return sPatchCount; }

    // Called by the drawing primitives: while a layer records, they add their draw to it and
    // draw nothing; but for a picture drawn into meanwhile (a target set), which is drawn.
    static bool IsRecording();
    // toldOfChanges: a file's picture, or a blank one whose owner tells of its every change.
    static void RecordPicture(const void* texture, SDL_Texture* sdlTexture, bool toldOfChanges, uint32_t generation,
                              const DrawState_t& state, const LayerArea_t& area);
    static void RecordFill(const SDL_Rect& rect, const Color_t& color);
    static void RecordUnkeepable();  // a draw the recording cannot tell the look of
    // A drawer that keeps its own picture tells its look by values of its own, and where it lands.
    static void RecordValues(const std::vector<double>& values, const LayerArea_t& area);

    // While a layer patches parts of itself, in one pass over its draws, a draw is drawn once in
    // each part it touches, cut by it as well as by its own clip; the draws set and read their
    // clip through SetClip and GetClip, which hide the parts from them (a kept scaled copy is found
    // by the clip, say).
    static bool IsPatching();
    // While a layer is drawn into a picture of the window's size, format and view: what is drawn
    // there is what the window would show.
    static bool IsDrawingLayer();
    static void SetLayerTarget(SDL_Texture* target) { sLayerTarget = target; }
    template <typename Draw> static void DrawInParts(const SDL_Rect& bounds, const Draw& draw)
    {
        for (const SDL_Rect& part : sParts)
            if (Meet(bounds, part)) {
                ClipToPart(part);
                draw();
            }
    }
    // While patching, the part being drawn in, counted from the viewport's corner.
    static bool GetPartInView(SDL_Renderer* renderer, SDL_Rect& part);
    // Whether two rectangles share a pixel, as SDL_HasIntersection, inline: it is asked for every
    // draw and part.
    static bool Meet(const SDL_Rect& a, const SDL_Rect& b)
    {
        return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
               b.y < a.y + a.h;
    }
    // The output pixels a fill of rect may touch now.
    static SDL_Rect FindFillBounds(const SDL_Rect& rect);
    static void SetClip(SDL_Renderer* renderer, const SDL_Rect* rect);
    // At the scale in force; false when none is set.
    static bool GetClip(SDL_Renderer* renderer, SDL_Rect& rect);
    // In output pixels.
    static bool GetOutputClip(SDL_Renderer* renderer, SDL_Rect& rect);
    // The clip SDL itself holds now, a part's cut included, at the scale in force or in output
    // pixels; false when none is set.
    static bool GetRendererClip(SDL_Renderer* renderer, SDL_Rect& rect, bool outputPixels);
    // The viewport in output pixels, whatever the scale in force.
    static SDL_Rect GetOutputViewport(SDL_Renderer* renderer);
    // The output pixels a draw may touch now: the window, inside the clip.
    static SDL_Rect GetDrawableArea(SDL_Renderer* renderer, SDL_Rect* viewport = nullptr);

private:
    struct Entry_t {
        size_t begin = 0, end = 0;  // its values in the recording
        LayerArea_t area;
    };
    static void RecordRenderState();
    static void ClipToPart(const SDL_Rect& part);
    static void AddEntry(size_t begin, const LayerArea_t& area);
    // The parts of the layer to draw again to turn the look before into the one after; false when
    // the layer is to be drawn whole. With the cover checked, only parts the layer covers wholly,
    // each inside one draw that covers it, whose pixels owe nothing to what lay under the layer.
    bool FindPatches(const std::vector<double>& before, const std::vector<Entry_t>& beforeEntries,
                     const std::vector<double>& after, const std::vector<Entry_t>& afterEntries, int width, int height,
                     bool checkCover, std::vector<SDL_Rect>& patches) const;
    bool Patch(const std::function<void()>& draw, SDL_Renderer* renderer, const std::vector<SDL_Rect>& patches);
    bool Render(const std::function<void()>& draw, SDL_Renderer* renderer, Uint32 format, int width, int height);
    // What the layer's draws cover wholly from the corner, whatever lay under them; an empty rect
    // when they draw anything beside that, where what lay under them would show.
    static SDL_Rect FindCover(const std::function<void()>& draw, SDL_Renderer* renderer, Uint32 format, int width,
                              int height);

    // A texture of the cache's kind, so that it goes with the renderer (TTexture::DestroyAllSdlTextures).
    TexturePtr mTexture;
    uint32_t mTextureTargetsLost = 0;  // the renderer's count when it was made
    std::vector<double> mLook;         // the recording the layer holds
    std::vector<double> mRecording;
    std::vector<double> mPrevious;  // the last frame's recording
    std::vector<Entry_t> mLookEntries, mEntries, mPreviousEntries;
    SDL_Rect mCover{0, 0, 0, 0};
    static inline std::vector<double>* sRecording = nullptr;
    static inline std::vector<Entry_t>* sEntries = nullptr;
    static inline SDL_Texture* sPatchTarget = nullptr;  // while patching
    static inline SDL_Texture* sLayerTarget = nullptr;  // while drawing a layer
    static inline std::vector<SDL_Rect> sParts;         // apart from each other, in output pixels
    static inline SDL_Rect sPartInView{0, 0, 0, 0};     // the one drawn in, from the viewport's corner
    static inline bool sPatchClipped = false;           // the draws' own clip while patching
    static inline SDL_Rect sPatchClip{0, 0, 0, 0};
    static inline SDL_Rect sPatchOutputClip{0, 0, 0, 0};
    static inline bool sUnkeepable = false;
    static inline uint64_t sDrawCount = 0;
    static inline uint64_t sCopyCount = 0;
    static inline uint64_t sPatchCount = 0;
};
