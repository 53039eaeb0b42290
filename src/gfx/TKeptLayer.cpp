#include "gfx/TKeptLayer.h"

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/DrawState.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

TKeptLayer::~TKeptLayer()
{
    Drop();
}

SDL_Texture* TKeptLayer::GetTexture() const
{
    return mTexture ? mTexture->GetSdlTexture() : nullptr;
}

void TKeptLayer::Drop()
{
    mTexture.Reset();
    mLook.clear();
}

bool TKeptLayer::IsRecording()
{
    return sRecording && gRenderer && !SDL_GetRenderTarget(gRenderer->renderer);
}

namespace {
// The viewport in output pixels, which SDL gives at the scale in force.
SDL_Rect GetOutputViewport(SDL_Renderer* renderer)
{
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    return viewport;
}

// The layer's draws into target, cleared first as the window is for the frame (with its own clear
// colour, or clear where given), and drawn at the window's scale; read back into pixels where given.
bool DrawInto(const std::function<void()>& draw, SDL_Renderer* renderer, SDL_Texture* target, const Uint8* clear,
              std::vector<uint32_t>* pixels, int width, int height)
{
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (SDL_SetRenderTarget(renderer, target) != 0) return false;
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    if (clear) SDL_SetRenderDrawColor(renderer, *clear, *clear, *clear, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    draw();
    bool read = true;
    if (pixels) {
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        pixels->resize(static_cast<size_t>(width) * height);
        read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->data(), width * 4) == 0;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    return read;
}
}  // namespace

void TKeptLayer::RecordRenderState()
{
    SDL_Renderer* renderer = gRenderer->renderer;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    const SDL_Rect viewport = GetOutputViewport(renderer);
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    sRecording->insert(sRecording->end(),
                       {scaleX, scaleY, static_cast<double>(viewport.x), static_cast<double>(viewport.y),
                        static_cast<double>(viewport.w), static_cast<double>(viewport.h), clipped ? 1.0 : 0.0,
                        static_cast<double>(clip.x), static_cast<double>(clip.y), static_cast<double>(clip.w),
                        static_cast<double>(clip.h)});
}

void TKeptLayer::RecordPicture(const void* texture, SDL_Texture* sdlTexture, bool toldOfChanges, uint32_t generation,
                               const DrawState_t& state)
{
    // Another blank texture is drawn into behind its owner's back: its look cannot be told.
    if (!toldOfChanges) sUnkeepable = true;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    if (sdlTexture) SDL_GetTextureScaleMode(sdlTexture, &scaleMode);
    std::vector<double>& r = *sRecording;
    r.insert(r.end(), {1.0, static_cast<double>(reinterpret_cast<uintptr_t>(texture)), static_cast<double>(generation),
                       static_cast<double>(scaleMode)});
    for (const auto& row : state.mMatrix.m) r.insert(r.end(), std::begin(row), std::end(row));
    r.insert(r.end(), {state.mCenterX, state.mCenterY, state.mColor.r, state.mColor.g, state.mColor.b, state.mAlpha,
                       state.mSrcX, state.mSrcY, state.mSrcW, state.mSrcH, static_cast<double>(state.mFlags),
                       state.mAngle, static_cast<double>(state.mBlendMode)});
    RecordRenderState();
}

void TKeptLayer::RecordFill(const SDL_Rect& rect, const Color_t& color)
{
    std::vector<double>& r = *sRecording;
    r.insert(r.end(), {2.0, static_cast<double>(rect.x), static_cast<double>(rect.y), static_cast<double>(rect.w),
                       static_cast<double>(rect.h), color.r, color.g, color.b, color.a});
    Uint8 red, green, blue, alpha;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawColor(gRenderer->renderer, &red, &green, &blue, &alpha);
    SDL_GetRenderDrawBlendMode(gRenderer->renderer, &blend);
    r.insert(r.end(), {static_cast<double>(blend)});
    RecordRenderState();
}

void TKeptLayer::RecordValues(const std::vector<double>& values)
{
    sRecording->push_back(3.0);
    sRecording->insert(sRecording->end(), values.begin(), values.end());
    RecordRenderState();
}

void TKeptLayer::RecordUnkeepable()
{
    sUnkeepable = true;
}

bool TKeptLayer::Update(const std::function<void()>& draw)
{
    SDL_Renderer* renderer = gRenderer ? gRenderer->renderer : nullptr;
    if (!renderer || !gRenderer->mIsSoftware || !TTexture::ArePlainCopiesAllowed() || SDL_GetRenderTarget(renderer) ||
        sRecording) {
        Drop();
        return false;
    }
    const Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
    int width = 0, height = 0;
    // The layer is drawn with the target's own view: the window's must be the whole of it, unclipped.
    const SDL_Rect viewport = GetOutputViewport(renderer);
    if ((format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_BGR888) ||
        SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || SDL_RenderIsClipEnabled(renderer) ||
        viewport.x != 0 || viewport.y != 0 || viewport.w != width || viewport.h != height) {
        Drop();
        return false;
    }
    // What the layer stands on: the window's size, its clear colour, and whose targets.
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    mRecording.assign({static_cast<double>(width), static_cast<double>(height),
                       static_cast<double>(gRenderer->GetTargetsLost()), static_cast<double>(r), static_cast<double>(g),
                       static_cast<double>(b), static_cast<double>(a)});
    sRecording = &mRecording;
    sUnkeepable = false;
    draw();
    sRecording = nullptr;
    if (sUnkeepable) {
        mLook.clear();  // the texture stays for the frames after
        return false;
    }
    if (GetTexture() && mRecording == mLook) return true;
    // A layer that changes at every frame is drawn straight until it holds still for a frame: drawn
    // into the layer as well it would cost more than it saves.
    const bool still = mRecording == mPrevious;
    mPrevious = mRecording;
    if (!still) return false;
    if (!Render(draw, renderer, format, width, height)) {
        Drop();
        return false;
    }
    mCover = FindCover(draw, renderer, format, width, height);
    if (mCover.w <= 0 || mCover.h <= 0) {
        Drop();
        return false;
    }
    mLook.swap(mRecording);
    return true;
}

bool TKeptLayer::Render(const std::function<void()>& draw, SDL_Renderer* renderer, Uint32 format, int width, int height)
{
    int w = 0, h = 0;
    Uint32 held = 0;
    if (GetTexture() &&
        (SDL_QueryTexture(GetTexture(), &held, nullptr, &w, &h) != 0 || held != format || w != width || h != height))
        Drop();
    // A lost target may be gone with the device: a new one is made.
    if (GetTexture() && mTextureTargetsLost != gRenderer->GetTargetsLost()) Drop();
    if (!GetTexture()) {
        mTexture = CreateTexture(width, height, 2, format);
        mTextureTargetsLost = gRenderer->GetTargetsLost();
    }
    if (!GetTexture() || !DrawInto(draw, renderer, GetTexture(), nullptr, nullptr, width, height)) return false;
    ++sDrawCount;
    return true;
}

// A pixel that comes out the same on black and on white is the same on anything: every blend is
// monotonic in what lies under it.
SDL_Rect TKeptLayer::FindCover(const std::function<void()>& draw, SDL_Renderer* renderer, Uint32 format, int width,
                               int height)
{
    SDL_Texture* other = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!other) return {0, 0, 0, 0};
    std::vector<uint32_t> onBlack, onWhite;
    const Uint8 black = 0, white = 255;
    const bool read = DrawInto(draw, renderer, other, &black, &onBlack, width, height) &&
                      DrawInto(draw, renderer, other, &white, &onWhite, width, height);
    SDL_DestroyTexture(other);
    if (!read) return {0, 0, 0, 0};
    auto index = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    auto covered = [&](int x, int y) { return ((onBlack[index(x, y)] ^ onWhite[index(x, y)]) & 0xFFFFFFu) == 0; };
    auto untouched = [&](int x, int y) {
        return (onBlack[index(x, y)] & 0xFFFFFFu) == 0 && (onWhite[index(x, y)] & 0xFFFFFFu) == 0xFFFFFFu;
    };
    // From the left edge as far as in the row where that is least, in every row.
    int coverW = width;
    for (int y = 0; y < height && coverW > 0; ++y) {
        int run = 0;
        while (run < coverW && covered(run, y)) ++run;
        coverW = run;
    }
    // What the draws touch beside it would be lost.
    for (int y = 0; y < height && coverW > 0; ++y)
        for (int x = coverW; x < width; ++x)
            if (!untouched(x, y)) return {0, 0, 0, 0};
    return {0, 0, coverW, coverW > 0 ? height : 0};
}

void TKeptLayer::Copy() const
{
    SDL_Renderer* renderer = gRenderer->renderer;
    const SDL_Rect& rect = mCover;
    SDL_Texture* texture = GetTexture();
    if (!texture || rect.w <= 0 || rect.h <= 0) return;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, texture, &rect, &rect);
    ++sCopyCount;
    SDL_RenderSetScale(renderer, scaleX, scaleY);
}
