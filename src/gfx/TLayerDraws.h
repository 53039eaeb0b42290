// The protocol the drawing primitives speak to a kept layer (TKeptLayer): while a layer records a
// frame's draws, TTexture::Draw, FillRect and the drawers that keep their own pictures add what they
// would draw here and draw nothing; while it patches parts of itself, or draws its live area again,
// they draw only there, cut by the parts, through the clip calls below. A screen needs none of this:
// it draws through the primitives, inside TKeptLayer::Draw.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "gfx/TLayerPatches.h"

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

// The render state a draw meets.
struct LayerRenderState_t {
    float scaleX = 1.0f, scaleY = 1.0f;
    std::array<int, 4> viewport{};  // in output pixels
    bool clipped = false;
    std::array<int, 4> clip{};  // at the scale in force
    bool operator==(const LayerRenderState_t&) const = default;
};

// How a picture was drawn: its pixels' look and the whole of its draw's state.
struct LayerPictureLook_t {
    uint64_t look = 0;  // changes with the picture's pixels (TLayerDraws::NewLookId)
    int scaleMode = 0;
    // A placed copy (LayerArea_t) is told by the pixel its corner lands on in place of its
    // translation, which then stays 0 in the matrix.
    bool placed = false;
    int atX = 0, atY = 0;
    std::array<float, 9> matrix{};
    float centerX = 0.0f, centerY = 0.0f;
    float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 0.0f;
    float srcX = 0.0f, srcY = 0.0f, srcW = 0.0f, srcH = 0.0f;
    int32_t flags = 0;
    float angle = 0.0f;
    int32_t blendMode = 0;
    bool operator==(const LayerPictureLook_t&) const = default;
};

struct LayerFillLook_t {
    std::array<int, 4> rect{};
    float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 0.0f;
    int blendMode = 0;  // the renderer's, which the fill meets
    bool operator==(const LayerFillLook_t&) const = default;
};

// A drawer that keeps its own picture tells its look by values of its own.
struct LayerValuesLook_t {
    static constexpr size_t kMaxValues = 12;
    size_t count = 0;
    std::array<double, kMaxValues> values{};
    bool operator==(const LayerValuesLook_t&) const = default;
};

struct LayerRecord_t {
    enum class Kind : uint8_t { Picture, Fill, Values, Live };
    Kind kind = Kind::Fill;
    uint64_t drawer = 0;  // which picture or drawer (NewLookId); 0 for a fill
    LayerRenderState_t state;
    LayerPictureLook_t picture;
    LayerFillLook_t fill;
    LayerValuesLook_t values;
    LayerArea_t area;  // where it lands, which its look and state already tell
    // The same draw of the same drawer: what the layer shows of it is the same.
    bool SameLook(const LayerRecord_t& other) const
    {
        return kind == other.kind && drawer == other.drawer && state == other.state &&
               (kind == Kind::Picture ? picture == other.picture
                : kind == Kind::Fill  ? fill == other.fill
                : kind == Kind::Live  ? SDL_RectEquals(&area.covers, &other.area.covers) == SDL_TRUE
                                      : values == other.values);
    }
};

// One frame's draws of a layer, and what the layer stands on.
struct LayerRecording_t {
    int width = 0, height = 0;
    uint32_t targetsLost = 0;
    std::array<Uint8, 4> clearColour{};
    std::vector<LayerRecord_t> records;
    bool SameGround(const LayerRecording_t& other) const
    {
        return width == other.width && height == other.height && targetsLost == other.targetsLost &&
               clearColour == other.clearColour;
    }
    bool SameLook(const LayerRecording_t& other) const
    {
        return SameGround(other) && records.size() == other.records.size() &&
               std::equal(records.begin(), records.end(), other.records.begin(),
                          [](const LayerRecord_t& a, const LayerRecord_t& b) { return a.SameLook(b); });
    }
    void Clear() { *this = LayerRecording_t{}; }
    bool IsEmpty() const { return width == 0; }
};

// The state of the frame a layer is drawing: made when its draw begins and dropped when it ends.
struct LayerFrame_t {
    LayerRecording_t* recording = nullptr;  // while the frame's draws are recorded
    bool unkeepable = false;                // a draw the recording cannot tell the look of
    SDL_Texture* patchTarget = nullptr;     // while patching
    SDL_Texture* layerTarget = nullptr;     // while the layer is drawn into
    std::vector<SDL_Rect> parts;            // apart from each other, in output pixels
    SDL_Rect partInView{0, 0, 0, 0};        // the one drawn in, from the viewport's corner
    bool patchClipped = false;              // the draws' own clip while patching
    SDL_Rect patchClip{0, 0, 0, 0};
    SDL_Rect patchOutputClip{0, 0, 0, 0};
    bool drawingLive = false;  // on the window, in the live area
    bool liveReached = false;  // the live drawer's turn came
    int runs = 0;              // of the frame's draw so far
};

class TLayerDraws {
public:
    // While a layer records, the primitives add their draw to it and draw nothing; but for a
    // picture drawn into meanwhile (a target set), which is drawn.
    static bool IsRecording();
    // A number no other picture or drawer gets while the game runs, for a picture made, drawn into
    // or loaded, and for a drawer that tells its own look.
    static uint64_t NewLookId();
    // toldOfChanges: a file's picture, or a blank one whose owner tells of its every change.
    static void RecordPicture(uint64_t picture, uint64_t look, SDL_Texture* sdlTexture, bool toldOfChanges,
                              const DrawState_t& state, const LayerArea_t& area);
    static void RecordFill(const SDL_Rect& rect, const Color_t& color);
    static void RecordUnkeepable();  // a draw the recording cannot tell the look of
    // A drawer that keeps its own picture tells its look by values of its own (at most
    // LayerValuesLook_t::kMaxValues), and where it lands.
    static void RecordValues(uint64_t drawer, std::initializer_list<double> values, const LayerArea_t& area);
    // While recording, marks covers (output pixels), which the drawer's draw covers wholly and
    // whose look it changes at every frame, as the layer's live area, recorded by the area alone:
    // the drawer records nothing else.
    // While the live area is drawn again, tells the layer that the drawer's turn has come: the
    // draws before it are left out there, as it covers them. At most one drawer a layer.
    static void MarkLive(uint64_t drawer, const SDL_Rect& covers);

    // While a layer patches parts of itself, in one pass over its draws, a draw is drawn once in
    // each part it touches, cut by it as well as by its own clip; the draws set and read their
    // clip through SetClip and GetClip, which hide the parts from them (a kept scaled copy is found
    // by the clip, say).
    static bool IsPatching();
    // While a layer is drawn into a picture of the window's size, format and view: what is drawn
    // there is what the window would show.
    static bool IsDrawingLayer();
    template <typename Draw> static void DrawInParts(const SDL_Rect& bounds, const Draw& draw)
    {
        if (sFrame.drawingLive && !sFrame.liveReached) return;
        for (const SDL_Rect& part : sFrame.parts)
            if (Meet(bounds, part)) {
                ClipToPart(part);
                draw();
            }
    }
    // Whether a draw over bounds (output pixels) lands anywhere now: while the layer patches, or
    // draws its live area again, only where it meets a part. A drawer that makes its pixels before
    // it copies them skips that work where they would land nowhere.
    static bool LandsAnywhere(const SDL_Rect& bounds);
    // Whether pixels written straight into the window's own over rect (output pixels) land as a
    // plain copy there would now: nothing records, the window is drawn to, and no clip or part
    // would cut the copy. The writer flushes the renderer first.
    static bool LandsWhole(SDL_Renderer* renderer, const SDL_Rect& rect);
    // Copies area of a picture of the output's size to the same place, pixel for pixel, in the
    // parts while the layer patches (a drawer's kept picture, which it records by its own values).
    static void CopyInPlace(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& area);
    // While patching, the part being drawn in, counted from the viewport's corner.
    static bool GetPartInView(SDL_Renderer* renderer, SDL_Rect& part);
    static bool Meet(const SDL_Rect& a, const SDL_Rect& b) { return TLayerPatches::Meet(a, b); }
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
    // The recording's live area, or an empty rect.
    static SDL_Rect FindLive(const LayerRecording_t& recording);

    // The frame being drawn, which the layer makes when its draw begins and drops when it ends.
    static LayerFrame_t& Frame() { return sFrame; }
    static void ResetFrame() { sFrame = LayerFrame_t{}; }

private:
    static LayerRenderState_t ReadRenderState();
    // rect at the scale in force, in output pixels, inside what a draw may touch now: its edges
    // rounded outwards and grown by grow pixels, or where grow is negative rounded inwards and
    // shrunk by as many.
    static SDL_Rect ScaledInDrawable(const SDL_Rect& rect, int grow);
    static void ClipToPart(const SDL_Rect& part);
    static void Add(LayerRecord_t& record);

    static inline LayerFrame_t sFrame;
    static inline std::atomic<uint64_t> sLastLookId{0};
};
