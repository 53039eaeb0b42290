#include "scene/objects/TCloudsObject.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/TTexture.h"

namespace {
std::string InFolder(const std::string& name, const std::string& folder)
{
    if (name.empty()) return name;
    return (folder.empty() ? std::string("textures/") : folder) + name;
}
}  // namespace

TCloudsObject::~TCloudsObject() = default;

bool TCloudsObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mLoadedRect = Rect_t{};
    const std::string rect = GetXmlString(element, "rect");
    if (!rect.empty() &&
        std::sscanf(rect.c_str(), "%d,%d,%d,%d", &mLoadedRect.x, &mLoadedRect.y, &mLoadedRect.w, &mLoadedRect.h) != 4)
        TLog::Instance()->Write("cloud object %s: \"rect\" %s is not four numbers", mName.c_str(), rect.c_str());
    if (mLoadedRect.w <= 0 || mLoadedRect.h <= 0)
        TLog::Instance()->Write("cloud object %s has an empty rectangle (\"rect\"): nothing is drawn", mName.c_str());
    mBackName = InFolder(GetXmlString(element, "imgback"), folder);
    mLayerNames[0] = InFolder(GetXmlString(element, "imgclouds"), folder);
    mLayerNames[1] = InFolder(GetXmlString(element, "imgclouds2"), folder);
    mLoadedSpeeds[0] = GetXmlFloat(element, "speed", 0.0f);
    mLoadedSpeeds[1] = GetXmlFloat(element, "speed2", 0.0f);
    mLoadedUp = GetXmlBool(element, "up", false);
    mSetClipRect = GetXmlBool(element, "setcliprect", true);
    for (float& speed : mLoadedSpeeds)
        if (!std::isfinite(speed)) speed = 0.0f;
    mRect = mLoadedRect;
    mSpeeds = mLoadedSpeeds;
    mUp = mLoadedUp;
    mOffsets = {};
    return true;
}

void TCloudsObject::LoadResources()
{
    if (!mBackName.empty()) mBack.SetTexture(mBackName);
    mBack.SetPosition(static_cast<float>(mRect.x), static_cast<float>(mRect.y), false);
    const bool keepMask = gKeepAlphaMask;
    const bool keepColors = gKeepColorCopy;
    if (mCacheRgb) gKeepColorCopy = true;
    if (mCheckOnlyBounds) gKeepAlphaMask = false;
    for (int i = 0; i < kLayerCount; ++i) {
        if (mLayerNames[i].empty()) continue;
        mLayers[i].SetTexture(mLayerNames[i]);
        if (TileSide(i) <= 0)
            TLog::Instance()->Write("cloud object %s: layer %s is missing or empty, it is not drawn", mName.c_str(),
                                    mLayerNames[i].c_str());
    }
    gKeepAlphaMask = keepMask;
    gKeepColorCopy = keepColors;
}

void TCloudsObject::FreeResources()
{
    mBack.FreeTexture();
    for (StaticImage& layer : mLayers) layer.FreeTexture();
}

int32_t TCloudsObject::TileSide(int layer)
{
    StaticImage& image = mLayers[layer];
    if (!image.GetTexture()) return 0;
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    if (width <= 0 || height <= 0) return 0;
    return mUp ? height : width;
}

// One wrap per frame keeps the copies' start near the strip; a frame long enough to pass a whole
// tile more is folded back at once, so the offset never grows without bound.
void TCloudsObject::WrapOffset(int layer, float tile)
{
    float& offset = mOffsets[layer];
    const float limit = mUp ? tile : static_cast<float>(mRect.w);
    if (mSpeeds[layer] > 0.0f) {
        if (offset > limit) offset -= tile;
        if (offset > limit) offset = std::fmod(offset, tile);
    } else {
        if (offset < 0.0f) offset += tile;
        if (offset < 0.0f) offset = std::fmod(offset, tile) + tile;
    }
}

bool TCloudsObject::Update(float dt)
{
    if (!mVisible) return false;
    for (int i = 0; i < kLayerCount; ++i) {
        const int32_t tile = TileSide(i);
        if (tile <= 0) continue;
        mOffsets[i] += mSpeeds[i] * dt;
        WrapOffset(i, static_cast<float>(tile));
    }
    return false;
}

void TCloudsObject::DrawLayer(int layer, float alphaFactor)
{
    const int32_t tile = TileSide(layer);
    if (tile <= 0) return;
    StaticImage& image = mLayers[layer];
    image.mAlpha = mAlpha;
    image.SetBlendMode(mBlendMode);
    const float side = static_cast<float>(tile);
    const float start = static_cast<float>(mUp ? mRect.y : mRect.x) + mOffsets[layer];
    for (float c = start; c > -side; c -= side) {
        if (mUp)
            image.SetPosition(static_cast<float>(mRect.x), c);
        else
            image.SetPosition(c, static_cast<float>(mRect.y));
        image.Draw(alphaFactor);
    }
}

void TCloudsObject::Draw(float alphaFactor)
{
    if (!mVisible || mRect.w <= 0 || mRect.h <= 0) return;
    SDL_Renderer* renderer = gRenderer ? gRenderer->renderer : nullptr;
    const bool clip = mSetClipRect && renderer;
    // The clip in force before (the scene's, say) comes back at the end.
    const bool outerClipped = clip && SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_Rect outer{0, 0, 0, 0};
    if (outerClipped) SDL_RenderGetClipRect(renderer, &outer);
    if (clip) {
        const SDL_Rect rect{mRect.x, mRect.y, mRect.w, mRect.h};
        SDL_RenderSetClipRect(renderer, &rect);
    }
    mBack.Draw(1.0f);
    for (int i = 0; i < kLayerCount; ++i) DrawLayer(i, alphaFactor);
    if (clip) SDL_RenderSetClipRect(renderer, outerClipped ? &outer : nullptr);
}
