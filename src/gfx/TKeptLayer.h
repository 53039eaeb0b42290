// A part of a screen that stays the same for many frames, drawn once into a picture of the
// window's size and format and copied from it while it stays the same. Whether it does is told by
// recording, not drawing, its draws at every frame (every picture's draw with all its state, every
// fill, and the clip, viewport and scale each meets): a recording that differs from the last one
// draws the layer again. Only on SDL's software renderer, into the window's own format, where a draw
// into the layer gives the pixels the same draw gives on the window, and only with the textures'
// shortcuts on (TTexture::SetPlainCopies), so that the tests can compare with straight drawing.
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
    SDL_Texture* GetTexture() const;
    void Drop();
    // Layer drawings and copies since the start, for the tests and benchmarks to see what is kept.
    static uint64_t GetDrawCount() { return sDrawCount; }
    static uint64_t GetCopyCount() { return sCopyCount; }

    // Called by the drawing primitives: while a layer records, they add their draw to it and
    // draw nothing; but for a picture drawn into meanwhile (a target set), which is drawn.
    static bool IsRecording();
    // toldOfChanges: a file's picture, or a blank one whose owner tells of its every change.
    static void RecordPicture(const void* texture, SDL_Texture* sdlTexture, bool toldOfChanges, uint32_t generation,
                              const DrawState_t& state);
    static void RecordFill(const SDL_Rect& rect, const Color_t& color);
    static void RecordUnkeepable();  // a draw the recording cannot tell the look of
    // A drawer that keeps its own picture tells its look by values of its own.
    static void RecordValues(const std::vector<double>& values);

private:
    static void RecordRenderState();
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
    SDL_Rect mCover{0, 0, 0, 0};
    static inline std::vector<double>* sRecording = nullptr;
    static inline bool sUnkeepable = false;
    static inline uint64_t sDrawCount = 0;
    static inline uint64_t sCopyCount = 0;
};
