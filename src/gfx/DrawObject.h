// The root of everything that is drawn and stepped by the frame loop: position, size, scale, angle
// (radians), alpha, visibility, a name, a tag and a texture offset. Copyable member by member.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Saturate.h"

class DrawObject {
public:
    virtual ~DrawObject() = default;
    virtual void SetTag(float tag) { mTag = tag; }
    virtual void Draw(float parentAlpha) {}
    virtual void SpareHookA() {}
    virtual bool Update(float dt) { return false; }  // true when finished
    virtual bool IsFinished() { return mFinished; }
    virtual void SetPosition(float x, float y, bool centered = false)
    {
        mX = mDrawX = x;
        mY = mDrawY = y;
    }
    virtual void Reset() {}
    virtual void SetVisible(bool visible) { mVisible = visible; }
    virtual bool IsVisible() { return mVisible; }
    virtual void SpareHookB() {}
    virtual float GetX() { return mX; }
    virtual float GetY() { return mY; }
    virtual void SetScale(float s) { SetScale(s, s); }
    virtual void SetScale(float sx, float sy)
    {
        mScaleX = sx;
        mScaleY = sy;
    }
    virtual float GetScaleX() { return mScaleX; }
    virtual float GetScaleY() { return mScaleY; }
    virtual void Restart() {}
    virtual void SetAngle(float angle) { mAngle = angle; }
    virtual float GetAngle() { return mAngle; }
    virtual void SetWidth(int width) { mWidth = static_cast<float>(width); }
    virtual int GetWidth() { return SaturateToInt32(mWidth); }
    virtual void SetHeight(int height) { mHeight = static_cast<float>(height); }
    virtual int GetHeight() { return SaturateToInt32(mHeight); }

    float mDrawX = 0.0f;  // last position given to SetPosition
    float mDrawY = 0.0f;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
    bool mFinished = false;
    int32_t mId = 0;
    std::string mName;
    bool mVisible = true;
    float mX = 0.0f;
    float mY = 0.0f;
    float mOffsetX = 0.0f;  // added to the position when an image draws
    float mOffsetY = 0.0f;
    float mAlpha = 1.0f;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mAngle = 0.0f;
    float mTag = 0.0f;  // the owner's number: scene data gives fractions ("tag", a weight's mass)
    int32_t mTcx = 0;   // texture offset: where a scene object's picture sits against its position
    int32_t mTcy = 0;
};

// Steps every drawable in order and drops those that have finished; the rest keep their order.
template <class T> void UpdateAndDropFinished(std::vector<std::unique_ptr<T>>& items, float dt)
{
    for (size_t i = 0; i < items.size();) {
        items[i]->Update(dt);
        if (items[i]->IsFinished())
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}
