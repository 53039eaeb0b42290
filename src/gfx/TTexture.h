// The engine's GPU image: one SDL texture loaded from a PNG or JPG (or built from a colour image and
// an alpha image, from an 8-bit indexed image, or created blank), with optional CPU copies of its
// alpha and colours for pixel hit tests. Always held through TexturePtr; the cache hands them out.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/TUncopyable.h"
#include "gfx/DrawState.h"
#include "gfx/TScaledPicture.h"
#include "gfx/TTexturePieces.h"
#include "gfx/TexturePtr.h"

// Read by TTexture::Load; set for a load through TPictureLoadScope. With gKeepAlphaMask the mask is
// built when a hit test first asks for it; with gKeepColorCopy the colours are copied for look-ups.
extern bool gKeepAlphaMask;
extern bool gKeepColorCopy;

struct TextureRgb_t {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

struct LayerArea_t;

class TTexture : public TUncopyable {
public:
    TTexture();
    explicit TTexture(const std::string& name);                                         // TTexture::Load
    TTexture(const std::string& colorName, const std::string& alphaName, bool strict);  // TTexture::LoadPair
    virtual ~TTexture();

    virtual void DrawTriangles(const SDL_Vertex* vertices, int count, const DrawState_t& state);
    virtual void Draw(const DrawState_t& state);
    virtual void SpareHookA(int32_t, int32_t, int32_t, TexturePtr) {}
    virtual bool Lock(void** pixels, int* pitch, int unused = 0);  // pitch in 32-bit pixels
    // Only area's pixels, from its corner (a streaming picture written in part): a new look as Lock.
    bool LockArea(const SDL_Rect& area, void** pixels, int* pitch);
    virtual void Unlock();
    virtual bool IsLocked() const { return mLockedData != nullptr; }
    virtual int GetWidth() const { return mWidth; }
    virtual int GetHeight() const { return mHeight; }
    virtual bool SpareHookB(int) { return false; }
    // The alpha-mask byte (the palette index for an indexed texture); 0 outside the texture.
    virtual uint8_t GetAlphaAt(int x, int y) const;
    virtual bool GetColorAt(int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) const;
    virtual void SpareHookC(int32_t, int32_t, int32_t) {}
    virtual const std::string& GetName() const { return mName; }

    bool Load(const std::string& name);
    bool LoadPair(const std::string& colorName, const std::string& alphaName, bool strict);
    bool LoadIndexed(const std::string& name);
    // Blank texture, of SDL_PIXELFORMAT_ARGB8888 unless asked otherwise; its users write words of
    // its format into it.
    bool CreateBlank(int width, int height, int access, uint32_t format = SDL_PIXELFORMAT_ARGB8888);

    SDL_Texture* GetSdlTexture() const { return mTexture; }
    const std::vector<Color_t>& GetPalette() const { return mPalette; }
    // Built from the file on the first call after a load that kept the mask (gKeepAlphaMask): most
    // pictures are never hit-tested by their pixels, and those pay for it once, when first asked.
    const std::vector<uint8_t>& GetAlphaMask() const;
    // A later holder that tests pixels asks for the mask of a picture first loaded without one.
    void WantAlphaMask() { mMaskWanted = mMaskWanted || (mAlphaMask.empty() && !mSourceName.empty()); }
    const std::string& GetPath() const { return mPath; }
    const std::string& GetAlphaPath() const { return mAlphaPath; }
    // Destroys the SDL texture while handles may still hold this object: the renderer is going away.
    void DestroySdlTexture();
    static void DestroyAllSdlTextures();
    static size_t GetLiveCount();            // textures that exist now, cached or not
    static uint64_t GetLivePicturePixels();  // of the textures that exist now and were read from files
    // A number no other picture's pixels ever had, new at every load, make, lock and told change:
    // what is read from the pixels is known again by it, never by the picture's address.
    uint64_t GetLook() const { return mLook; }
    // Every pixel has full alpha, as loaded; a lock may change the pixels, so it clears this.
    bool IsOpaque() const { return mOpaque; }
    // Loaded as one opaque colour: a straight copy of it is drawn as a fill of that colour.
    bool IsOneColour() const { return mOneColour; }
    // Whether opaque pictures may be copied without blending and see-through areas skipped (on
    // unless the benchmarks or the tests compare with the whole copy).
    static void SetPlainCopies(bool allowed) { sPlainCopies = allowed; }
    static bool ArePlainCopiesAllowed() { return sPlainCopies; }
    // The picture cut by its alpha at load; null when it is drawn whole.
    const TTexturePieces* GetPieces() const { return mPieces.get(); }
    // The owner of a blank texture that it draws into promises to tell of every change to its
    // pixels (OnPixelsChanged, or Lock): a kept layer then keeps what draws it, known by its look,
    // and its scaled copies are kept, as those of a file's picture are.
    void TellOfEveryChange() { mToldOfChanges = true; }
    void OnPixelsChanged()
    {
        mScaled.reset();
        NewLook();
    }

private:
    static uint64_t NewLookId();
    void NewLook() { mLook = NewLookId(); }
    void CopyAlphaMask(SDL_Surface* surface) const;
    void BuildWantedMask() const;  // decodes the file again for its alpha
    void CopyColors(SDL_Surface* surface);
    SDL_Texture* CreateFromColorAndAlpha(SDL_Surface* color, SDL_Surface* alpha);
    SDL_Texture* CreateFromIndexedSurface(SDL_Surface* surface);
    // A plain copy may skip blending; triangles carry their own alphas in their vertices.
    void ApplyState(const DrawState_t& state, bool plainCopy, SDL_Texture* texture = nullptr);
    void QuerySize();
    // A straight copy of a one-colour picture is the same as a fill of its colour, at a fraction of
    // the cost; answers false when the state asks for anything else.
    bool FillInstead(const DrawState_t& state, float dstX, float dstY, float dstW, float dstH);
    // A straight copy drawn as pieces: those the picture was cut into when unscaled, else those of
    // the copy kept at its scaled size.
    bool DrawPiecesInstead(const DrawState_t& state, const ScaledCopy_t& copy);
    // A small scaled copy drawn from the copies in use (TSizedCopies) at scale 1, where that gives
    // SDL's own pixels.
    bool DrawSizedInstead(const DrawState_t& state, const ScaledCopy_t& copy);
    // Where a draw lands, for a kept layer (TKeptLayer) that records or patches.
    LayerArea_t FindLayerArea(const DrawState_t& state, const ScaledCopy_t& copy) const;
    void CutIntoPieces(SDL_Surface* surface);

    std::vector<TextureRgb_t> mColors;
    mutable std::vector<uint8_t> mAlphaMask;
    std::string mSourceName;           // the resource a plain load read, for a mask built later
    mutable bool mMaskWanted = false;  // a mask is to be built on the first request
    std::vector<Color_t> mPalette;
    SDL_Texture* mTexture = nullptr;
    std::string mPath;
    std::string mAlphaPath;
    std::string mName;
    void* mLockedData = nullptr;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    bool mOpaque = false;
    // Loaded as one opaque colour (a full-screen shade): drawn as a filled rectangle, no copy at all.
    bool mOneColour = false;
    SDL_Color mFillColour{0, 0, 0, 255};
    std::unique_ptr<TTexturePieces> mPieces;
    std::unique_ptr<TScaledPicture> mScaled;
    // Its pixels are a file's, or a blank one's whose owner tells of each change (TellOfEveryChange),
    // changed only through Lock or OnPixelsChanged, each a new look: a kept layer may keep it and
    // a scaled copy of it may be kept. Other blank textures are drawn into behind its back.
    bool mToldOfChanges = false;
    // For a kept layer: this picture, told apart from every other one made while the game runs
    // (an address is used again), and its pixels, given a new number at every change.
    const uint64_t mLayerId = NewLookId();
    uint64_t mLook = NewLookId();
    static inline bool sPlainCopies = true;
};

// The resource names a plain texture is looked for under, in order, for a resolution folder and a
// language code (both empty in this game).
std::vector<std::string> TextureCandidates(const std::string& name, const std::string& resolutionFolder,
                                           const std::string& languageCode);
