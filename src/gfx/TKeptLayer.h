// A part of a screen that stays the same for many frames, drawn once into a picture of the
// window's size and format and copied from it while it stays the same. Whether it does is told by
// recording, not drawing, its draws at every frame: a recording that differs from the last one
// draws the layer again, or patches it where only some draws changed. Only on SDL's software
// renderer, into the window's own format, where a draw into the layer gives the pixels the same draw
// gives on the window, and only with the textures' shortcuts on (TTexture::SetPlainCopies), so that
// the tests can compare with straight drawing. How the drawing primitives take part is in
// TLayerDraws.h; a screen only calls Draw.
//
// What a screen's draw must keep to:
// - It may run up to five times in one frame (recorded, drawn on black and on white to find what it
//   covers, patched or drawn into the layer, and drawn again in its live area), so it reads no
//   clock and changes no state: it moves nothing, counts nothing, loads and renders nothing; what
//   the frame shows is decided before it (the update, or the window's Prepare).
// - Every draw it makes goes through a recording primitive (TTexture::Draw, FillRect and
//   DrawRectFrame of gfx/DrawState.h, or TLayerDraws::RecordValues for a drawer that keeps its own
//   picture). A call that reaches SDL's renderer while a layer records is never seen by the layer;
//   the tests fail on one.
// - A picture is known by its look (TTexture::GetLook), never by its address: one made again,
//   swapped or reloaded in the same place is a change.
// A drawer whose look changes at every frame over an area it covers wholly (the board's picture
// while it zooms) marks that area live (TLayerDraws::MarkLive): the layer is kept around it, and at
// every frame only the live area is drawn again over the layer's copy, by every draw that meets it,
// cut by it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "common/TUncopyable.h"

// Layer drawings, copies, patches and live areas drawn again since the start.
struct KeptLayerCounts_t {
    uint64_t draws = 0, copies = 0, patches = 0, lives = 0;
};

class TKeptLayer : public TUncopyable {
public:
    TKeptLayer();
    ~TKeptLayer();

    // Draws draw through the layer where it can be kept, else straight.
    void Draw(const std::function<void()>& draw);
    void Drop();  // the layer is drawn anew at its next frame
    struct SDL_Texture* GetTexture() const;

    // Layer drawings, copies, patches and live areas drawn again since the start, for the tests and
    // benchmarks to see what is kept.
    static uint64_t GetDrawCount() { return sCounts.draws; }
    static uint64_t GetCopyCount() { return sCounts.copies; }
    static uint64_t GetPatchCount() { return sCounts.patches; }
    static uint64_t GetLiveCount() { return sCounts.lives; }
    // For the tests: called between the runs of one frame's draw (false) and once after its last
    // run (true), so that a test can move its clock between them and back, and see that no draw
    // reads it. Off in the game.
    static void SetBetweenRuns(std::function<void(bool lastRun)> hook) { sBetweenRuns = std::move(hook); }

private:
    struct Held_t;  // what the layer holds from frame to frame
    // Records draw; when the recording differs from the last one's, or the window's size, scale or
    // targets changed, draws it into the layer, on the window's clear colour, or patches it. False
    // when no layer can be kept and draw must be drawn straight.
    bool Update(const std::function<void()>& draw);
    // Copies the layer to the window at scale 1: the part its draws cover wholly, but its live area.
    void Copy() const;
    // The live area drawn on the window, after Copy.
    void DrawLive(const std::function<void()>& draw) const;
    // One run of the frame's draw.
    static void Run(const std::function<void()>& draw);

    std::unique_ptr<Held_t> mHeld;
    static inline KeptLayerCounts_t sCounts;
    static inline std::function<void(bool)> sBetweenRuns;
};
