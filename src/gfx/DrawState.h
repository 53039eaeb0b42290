// The small records of every draw: colours, rectangles, points, the 3 x 3 transform and the draw
// state a texture is drawn with, plus the renderer helpers that work in the virtual screen.
// Angles are radians; colour and alpha components are floats in 0..1.
#pragma once
#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "common/Color.h"  // Color_t: the XML readers below gfx fill it too

// 0xAARRGGBB; only the low eight bits of each component are used.
struct Color32_t {
    Color32_t() = default;
    Color32_t(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
        : mValue(((alpha & 0xFF) << 24) | ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF))
    {}
    uint32_t mValue = 0;
};

struct Rect_t {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

struct Point_t {
    Point_t() = default;
    Point_t(int32_t px, int32_t py) : x(px), y(py) {}
    int32_t x = 0;
    int32_t y = 0;
};

// Row-major. Rows 0 and 1 are the x and y axes (their lengths are the scales), row 2 the translation.
struct Matrix3_t {
    float m[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    static Matrix3_t Identity() { return Matrix3_t(); }
    static Matrix3_t Diagonal(float sx, float sy)
    {
        Matrix3_t d;
        d.m[0][0] = sx;
        d.m[1][1] = sy;
        return d;
    }
    void Scale(float sx, float sy);
    void SetTranslation(float x, float y)
    {
        m[2][0] = x;
        m[2][1] = y;
        m[2][2] = 1.0f;
    }
};

// The 2 x 2 product of the axes; the translation row is a's.
Matrix3_t MultiplyMatrix3(const Matrix3_t& a, const Matrix3_t& b);

enum DrawStateFlags : int32_t {
    kDrawFlipX = 1 << 0,
    kDrawFlipY = 1 << 1,
    kDrawSourceRect = 1 << 2,
    kDrawCenter = 1 << 3,
};

enum DrawBlendMode : int32_t {
    kBlendNone = 0,
    kBlendAlpha = 1,
    kBlendAdd = 2,
    kBlendMod = 3,
};

struct DrawState_t {
    DrawState_t() = default;
    DrawState_t(float x, float y, float alpha, float scale, int32_t flags);

    Matrix3_t mMatrix;
    float mCenterX = 0.0f;  // in texture pixels, source-rectangle origin included
    float mCenterY = 0.0f;
    Color_t mColor{1.0f, 1.0f, 1.0f, 1.0f};  // its alpha is not used by the draw
    float mAlpha = 1.0f;
    float mSrcX = 0.0f;
    float mSrcY = 0.0f;
    float mSrcW = 0.0f;
    float mSrcH = 0.0f;
    int32_t mFlags = 0;
    float mAngle = 0.0f;
    int32_t mBlendMode = kBlendAlpha;

    void SetSourceRect(float x, float y, float w, float h)
    {
        mSrcX = x;
        mSrcY = y;
        mSrcW = w;
        mSrcH = h;
        mFlags |= kDrawSourceRect;
    }
    void SetCenter(float x, float y)
    {
        mCenterX = x;
        mCenterY = y;
        mFlags |= kDrawCenter;
    }
};

inline float SqrtF(float value)
{
    return std::sqrt(value);
}

inline float DegToRad(float degrees)
{
    return degrees * 0.017453292f;
}

// Moves the viewport origin to (x, y) and scales the renderer by the screen scale times (sx, sy),
// so that the board and the rooms draw in a local frame.
void SetRenderOffsetScale(float x, float y, float sx, float sy);
void ResetRenderOffsetScale();

// The colour forms of the renderer's flat drawing helpers.
void FillRect(const SDL_Rect& rect, const Color_t& color);
void DrawRectFrame(int x, int y, int width, int height, const Color_t& color);
