// A picture as SDL draws scaled copies of it, the few it is drawn as again and again kept at the
// size they show on the output and cut into pieces by their alpha, so that a scaled draw that stays
// the same frame after frame becomes copies at scale 1 of its visible pieces: a stretched opaque
// background a plain copy, a framed picture with a see-through middle its border, the buttons that
// share one picture each their own. With a smoothing filter SDL scales a copy by first scaling the
// picture alone (sampled as the copy's place, the viewport and the clip decide), then blending the
// result: drawing the kept result gives the same pixels. Without one it blends as it scales, so
// those draws stay whole.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/TUncopyable.h"
#include "gfx/TTexturePieces.h"

// The arguments of one scaled copy of a picture, as given to RenderCopyExFloat.
struct ScaledCopy_t {
    float srcX = 0.0f, srcY = 0.0f, srcW = 0.0f, srcH = 0.0f;
    float dstX = 0.0f, dstY = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float centerX = 0.0f, centerY = 0.0f;
    bool operator==(const ScaledCopy_t&) const = default;
};

struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

// The pixels of kept copies, counted for the whole game: a copy is kept only while all of them
// together stay within TScaledPicture::kMaxKeptPixels. Given back when the copy goes.
class TKeptPixels {
public:
    TKeptPixels() = default;
    TKeptPixels(TKeptPixels&& other) noexcept : mPixels(other.mPixels) { other.mPixels = 0; }
    TKeptPixels& operator=(TKeptPixels&& other) noexcept
    {
        if (this != &other) {
            Release();
            mPixels = other.mPixels;
            other.mPixels = 0;
        }
        return *this;
    }
    ~TKeptPixels() { Release(); }
    bool Take(uint64_t pixels);  // false, taking none, past the bound
    void Release();
    static uint64_t GetInAll() { return sInAll; }

private:
    uint64_t mPixels = 0;
    static inline uint64_t sInAll = 0;
};

// One kept copy: its texture and pieces, to be copied at the corner of its bounds at render scale 1.
struct KeptCopy_t {
    std::unique_ptr<SDL_Texture, SdlTextureDeleter> texture;
    std::unique_ptr<TTexturePieces> pieces;  // null when keeping it did not pay
    // The same pixels in the window's format for the opaque pieces (TTexturePieces::Draw); null
    // when the window's format is the picture's or there are no opaque pieces.
    std::unique_ptr<SDL_Texture, SdlTextureDeleter> opaqueTwin;
    SDL_Rect bounds{0, 0, 0, 0};  // of the copy's visible pixels on the output
    TKeptPixels counted;          // the texture's and the twin's
};

class TScaledPicture : public TUncopyable {
public:
    TScaledPicture() = default;
    ~TScaledPicture();

    // The kept copy for this copy of source, drawn as the window shows it now (render scale,
    // viewport, clip); null until there is one. A draw makes none: a copy asked for again in a
    // later frame, among the last few copies asked for, is made before the next frame's draws
    // (PrepareFrame), unless it cannot be kept (no smoothing, not the software renderer, a target or
    // a moved viewport in use, SDL fails) or would not pay. An opaque source is kept as one plain
    // copy; another is cut by its alpha, or blended whole where cutting does not pay.
    const KeptCopy_t* Ask(SDL_Renderer* renderer, SDL_Texture* source, bool opaque, const ScaledCopy_t& copy,
                          uint32_t targetsLost);
    // Once a frame before its draws (the window manager's prepare step): makes the copies asked for
    // again in the frame before, and begins the next frame of asks.
    static void PrepareFrame(SDL_Renderer* renderer);
    // The copy kept for this copy as the window shows it now, without asking for it; null when none.
    const KeptCopy_t* Find(SDL_Renderer* renderer, SDL_Texture* source, const ScaledCopy_t& copy,
                           uint32_t targetsLost) const;

    // The format SDL scales a picture of that format in before it blends, given alpha where it has
    // none, so that what is read back from a scratch picture holds every pixel the copy covers.
    static Uint32 ScratchFormatFor(Uint32 pictureFormat)
    {
        return SDL_ISPIXELFORMAT_ALPHA(pictureFormat) ? pictureFormat : Uint32{SDL_PIXELFORMAT_ARGB8888};
    }

    // Copies that cover fewer output pixels than this are drawn straight: their stretch costs less
    // than keeping them would.
    static constexpr int kMinArea = 64 * 64;
    // Copies kept at once, and asks remembered: a picture drawn in more places a frame (the letters
    // of a font) is never kept.
    static constexpr size_t kMaxKept = 8;
    // The pixels all kept copies of every picture may hold together (64 MB): twice the shipped
    // screens' at full HD. Past it a copy is drawn straight, to the same pixels.
    static constexpr uint64_t kMaxKeptPixels = uint64_t{16} << 20;

private:
    // Everything SDL's scaled copy depends on.
    struct Key_t {
        ScaledCopy_t copy;
        float renderScaleX = 1.0f, renderScaleY = 1.0f;
        std::array<int, 4> viewport{};  // x, y, w, h in output pixels
        std::array<int, 4> clip{};
        bool clipped = false;
        int outputW = 0, outputH = 0;
        SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
        uint32_t targetsLost = 0;
        bool operator==(const Key_t&) const = default;
    };
    struct Entry_t {
        Key_t key;
        KeptCopy_t kept;
    };
    static bool ReadKey(SDL_Renderer* renderer, SDL_Texture* source, const ScaledCopy_t& copy, uint32_t targetsLost,
                        Key_t& key);
    static bool CanKeep(SDL_Renderer* renderer, const Key_t& key);
    // Asked for in an earlier frame among the last asks: a copy that changes at every frame (a
    // picture sliding or zooming) would be kept anew each time. A frame's draw may run several
    // times (a kept layer's runs): those asks count once.
    bool AskedBefore(const Key_t& key);
    static bool Build(SDL_Renderer* renderer, SDL_Texture* source, bool opaque, const Key_t& key, KeptCopy_t& kept);
    static void MakeOpaqueTwin(SDL_Renderer* renderer, const uint32_t* argb, int pitch, Uint32 format,
                               KeptCopy_t& kept);
    static bool KeepVisiblePart(SDL_Renderer* renderer, const std::vector<uint32_t>& pixels, const SDL_Rect& area,
                                Uint32 format, bool opaque, KeptCopy_t& kept);

    struct Ask_t {
        Key_t key;
        uint64_t frame = 0;
    };
    // A copy to make before the next frame's draws.
    struct Wanted_t {
        TScaledPicture* picture = nullptr;
        SDL_Texture* source = nullptr;
        bool opaque = false;
        Key_t key;
    };

    std::vector<Entry_t> mEntries;  // the most recently drawn first
    std::vector<Ask_t> mAsked;      // the last asks not kept, the latest first
    static inline std::vector<Wanted_t> sWanted;
    static inline uint64_t sFrame = 0;
};
