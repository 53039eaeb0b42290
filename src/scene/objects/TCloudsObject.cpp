/*
 * Scrolls up to two tiled cloud layers over a still back image. Load reads the settings and copies
 * them into the working members that the other methods use; LoadResources sets the textures and
 * works out which stretches of each layer hold something visible. Update moves and wraps the
 * offsets, and Draw repeats each tile backwards from its offset, copying only those stretches. The
 * spans describe the current texture, so they have to be rebuilt or cleared whenever it changes.
 */
#include "scene/objects/TCloudsObject.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/TClipScope.h"
#include "gfx/TTexture.h"

namespace {
// Clear stretches narrower than this are copied along: a copy's own cost outweighs them.
constexpr int32_t kSpanGapToSkip = 24;

// An empty name stays empty, because LoadResources takes that as "no picture". The folder is
// joined as it stands and must bring its own trailing slash.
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
    // Cleared first because sscanf fills only what it can read: "10,20" sets x and y and leaves
    // the sides 0, so the rectangle counts as empty and Draw does nothing.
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
    // An infinite or NaN speed would spoil the offset for good, since no later addition or wrap
    // could make it finite again.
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
    const TPictureLoadScope load = PictureLoad();
    for (int i = 0; i < kLayerCount; ++i) {
        if (mLayerNames[i].empty()) continue;
        mLayers[i].SetTexture(mLayerNames[i]);
        // Has to follow SetTexture, as the spans are read from the texture just set.
        FindSpans(i);
        if (TileSide(i) <= 0)
            TLog::Instance()->Write("cloud object %s: layer %s is missing or empty, it is not drawn", mName.c_str(),
                                    mLayerNames[i].c_str());
    }
}

void TCloudsObject::FreeResources()
{
    mBack.FreeTexture();
    for (StaticImage& layer : mLayers) layer.FreeTexture();
    // The spans go with the textures they were measured on.
    for (auto& spans : mSpans) spans.clear();
}

// A cloud strip is mostly clear sky; blending its clear texels costs as much as its clouds, so only
// the stretches across the motion that hold a visible texel are copied.
void TCloudsObject::FindSpans(int layer)
{
    std::vector<std::pair<int32_t, int32_t>>& spans = mSpans[layer];
    spans.clear();
    const TexturePtr texture = mLayers[layer].GetTexture();
    const int32_t tile = TileSide(layer);
    if (tile <= 0) return;
    const int32_t width = texture->GetWidth();
    const int32_t height = texture->GetHeight();
    const std::vector<uint8_t>& mask = texture->GetAlphaMask();
    // The mask is indexed by texel below, so one of any other size, an empty one included, is not
    // read; the whole tile becomes a single stretch instead.
    if (mask.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        spans.emplace_back(0, tile);
        return;
    }
    const int32_t across = mUp ? width : height;
    auto seen = [&](int32_t along) {
        for (int32_t k = 0; k < across; ++k) {
            // The mask is stored row by row, and "along" is a row when moving vertically, a column
            // otherwise. In a texture 4 wide, along 2 and k 1 give index 9 vertically and 6
            // sideways.
            const size_t at = mUp ? static_cast<size_t>(along) * width + k : static_cast<size_t>(k) * width + along;
            if (mask[at] != 0) return true;
        }
        return false;
    };
    for (int32_t along = 0; along < tile; ++along) {
        if (!seen(along)) continue;
        if (!spans.empty() && along - spans.back().second < kSpanGapToSkip)
            spans.back().second = along + 1;
        else
            spans.emplace_back(along, along + 1);
    }
}

int32_t TCloudsObject::TileSide(int layer)
{
    const TexturePtr texture = mLayers[layer].GetTexture();
    // Zero stands for "do not use this layer": callers test it before they read the texture or
    // divide by the tile.
    if (!texture) return 0;
    // The texture's own size: the image's answers the stretch last copied.
    const int32_t width = texture->GetWidth();
    const int32_t height = texture->GetHeight();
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
        // With a limit of 800 and a tile of 300, offset 810 becomes 510. A jump to 1450 is still
        // 1150 after one step, so fmod folds it to 250.
        if (offset > limit) offset -= tile;
        if (offset > limit) offset = std::fmod(offset, tile);
    } else {
        // Backwards, with a tile of 300, -10 becomes 290. From -700 one step leaves -400; fmod
        // keeps the sign and gives -100, so a tile is added to reach 200.
        if (offset < 0.0f) offset += tile;
        if (offset < 0.0f) offset = std::fmod(offset, tile) + tile;
    }
}

bool TCloudsObject::Update(float dt)
{
    // A hidden object keeps its offsets, so the clouds go on from where they stood when it is
    // shown again.
    if (!mVisible) return false;
    for (int i = 0; i < kLayerCount; ++i) {
        const int32_t tile = TileSide(i);
        // A tile of 0 must not reach WrapOffset, where fmod by zero gives NaN.
        if (tile <= 0) continue;
        mOffsets[i] += mSpeeds[i] * dt;
        WrapOffset(i, static_cast<float>(tile));
    }
    return false;
}

void TCloudsObject::DrawTile(int layer, float c, float alphaFactor)
{
    StaticImage& image = mLayers[layer];
    const TexturePtr texture = image.GetTexture();
    const float across = static_cast<float>(mUp ? texture->GetWidth() : texture->GetHeight());
    // Stretches wholly outside the clip rectangle would be clipped away to nothing.
    const float lowest = static_cast<float>(mUp ? mRect.y : mRect.x);
    const float highest = lowest + static_cast<float>(mUp ? mRect.h : mRect.w);
    for (const auto& [from, to] : mSpans[layer]) {
        const float start = c + static_cast<float>(from);
        const float end = c + static_cast<float>(to);
        // Skipped only when clipping is on; without it, stretches outside the rectangle are meant
        // to show.
        if (mSetClipRect && (end <= lowest || start >= highest)) continue;
        const float length = static_cast<float>(to - from);
        if (mUp) {
            image.SetSourceRect(0.0f, static_cast<float>(from), across, length);
            image.SetPosition(static_cast<float>(mRect.x), start);
        } else {
            image.SetSourceRect(static_cast<float>(from), 0.0f, length, across);
            image.SetPosition(start, static_cast<float>(mRect.y));
        }
        image.Draw(alphaFactor);
    }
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
    // Steps back one tile at a time until a copy would end at or before coordinate 0. Starting at
    // 350 with a tile of 300, copies go to 350, 50 and -250; the next, at -550, is left out.
    for (float c = start; c > -side; c -= side) DrawTile(layer, c, alphaFactor);
}

void TCloudsObject::Draw(float alphaFactor)
{
    if (!mVisible || mRect.w <= 0 || mRect.h <= 0) return;
    // The renderer stays null when "setcliprect" is off, so the scope below gets none to clip.
    SDL_Renderer* renderer = gRenderer && mSetClipRect ? gRenderer->renderer : nullptr;
    const TClipScope clip(renderer, SDL_Rect{mRect.x, mRect.y, mRect.w, mRect.h});
    // The back image is drawn first and at full factor; alphaFactor fades the layers alone, the
    // second lying over the first.
    mBack.Draw(1.0f);
    for (int i = 0; i < kLayerCount; ++i) DrawLayer(i, alphaFactor);
}
