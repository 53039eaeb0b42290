// Pictures drawn many times at a few sizes (the cells of a kept board picture), each kept scaled to
// those sizes. With a smoothing filter the software renderer scales a copy that lies wholly inside
// its target and clip by first scaling the source rectangle alone to the copy's whole-pixel size,
// then blending that: the kept result drawn at scale 1 gives the same pixels, for a fraction of the
// cost of a small scaled copy. Copies are made only while a holder's TUse is in force, as a frame is
// prepared, never in a screen's draw.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "common/TUncopyable.h"
#include "gfx/TScaledPicture.h"

class TSizedCopies : public TUncopyable {
public:
    // Sizes of pictures kept at once; past it the copies begin again, as a new zoom's would. Their
    // pixels count with every kept copy's (TKeptPixels): past that bound a copy is drawn straight.
    static constexpr size_t kMaxCopies = 256;

    // The draws while it lives (TTexture::Draw) take their scaled copies from these copies, where
    // they land wholly inside the area open to them: the renderer's viewport and clip as the use
    // began, which its draws leave as they find them. None is open on a renderer that scales, or
    // draws from a moved viewport, or is not the software one.
    class TUse : public TUncopyable {
    public:
        TUse(TSizedCopies& copies, SDL_Renderer* renderer);
        ~TUse() { sInUse = mBefore; }

    private:
        TSizedCopies* mBefore;
    };

    // The source rectangle src of source (known by its look) scaled to w x h, made now where none is
    // kept; null where it cannot be made or kept, which is not tried again.
    SDL_Texture* Get(SDL_Renderer* renderer, SDL_Texture* source, uint64_t look, const SDL_Rect& src, int w, int h,
                     uint32_t targetsLost);
    void Drop() { mCopies.clear(); }
    size_t GetCount() const { return mCopies.size(); }
    // The copies in use and the output pixels open to them; null when none are in use.
    static TSizedCopies* InUse() { return sInUse; }
    const SDL_Rect& GetOpenArea() const { return mOpen; }

private:
    struct Key_t {
        SDL_Texture* source = nullptr;
        uint64_t look = 0;
        int x = 0, y = 0, srcW = 0, srcH = 0, w = 0, h = 0;
        uint32_t targetsLost = 0;
        bool operator==(const Key_t&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key_t& k) const;
    };
    struct Kept_t {
        std::unique_ptr<SDL_Texture, SdlTextureDeleter> texture;
        TKeptPixels counted;
    };
    static void Make(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& src, int w, int h, Kept_t& kept);

    std::unordered_map<Key_t, Kept_t, KeyHash> mCopies;
    SDL_Rect mOpen{0, 0, 0, 0};
    static inline TSizedCopies* sInUse = nullptr;
};
