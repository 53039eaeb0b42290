// A DrawObject that draws one texture through its own draw state. Its position is its top-left
// corner, or its centre when placed centred; it hit-tests against the texture's alpha mask.
#pragma once
#include <string>

#include "gfx/DrawObject.h"
#include "gfx/DrawState.h"
#include "gfx/TexturePtr.h"

class StaticImage : public DrawObject {
public:
    StaticImage() = default;
    StaticImage(const StaticImage& other) = default;
    StaticImage& operator=(const StaticImage& other) = default;
    ~StaticImage() override { FreeTexture(); }

    void Draw(float parentAlpha) override;
    void SetPosition(float x, float y, bool centered = false) override;
    // A centred image answers its centre: the point it is placed at, rotates about and hit-tests around.
    float GetX() override { return mX; }
    float GetY() override { return mY; }
    int GetWidth() override;  // the source rectangle's width when set, else the texture's; 0 without one
    int GetHeight() override;

    // A colour JPG with an alpha PNG of the same name forms the image when both exist, else the one file.
    void SetTexture(const std::string& name);
    void SetStreamingTexture(const std::string& name);  // an indexed picture
    void FreeTexture() { mTexture.Reset(); }            // the name stays
    void ShareTexture(const StaticImage& other) { mTexture = other.mTexture; }
    TexturePtr GetTexture() const { return mTexture; }
    const std::string& GetTextureName() const { return mTextureName; }

    void SetSourceRect(float x, float y, float w, float h) { mDrawState.SetSourceRect(x, y, w, h); }
    void ClearSourceRect() { mDrawState.mFlags &= ~kDrawSourceRect; }
    // A rotation centre in texture pixels (source-rectangle origin included) that the image keeps.
    void SetCustomCenter(float x, float y)
    {
        mDrawState.SetCenter(x, y);
        mCustomCenter = true;
    }
    void SetBlendMode(int32_t mode) { mDrawState.mBlendMode = mode; }

    bool IsOpaqueAt(int x, int y, int threshold);
    // With a custom centre (x, y) is in the owner's coordinates and the rotation is undone; otherwise it
    // is relative to the image's top-left corner. Scale is undone in both cases.
    bool HitTest(int x, int y);
    void UpdateDrawState();

    bool mCentered = false;
    std::string mTextureName;
    TexturePtr mTexture;
    DrawState_t mDrawState{0.0f, 0.0f, 1.0f, 1.0f, 0};
    bool mCustomCenter = false;
};
