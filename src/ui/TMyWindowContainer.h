// The root of every window: a named, numbered rectangle with a parent, children, visibility,
// opacity, a show delay and the finished flag through which it asks to be removed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TMyWindow;

class TMyWindowContainer {
public:
    virtual int32_t GetType() const { return 0; }
    virtual ~TMyWindowContainer() = default;
    virtual bool Update(float dt);  // steps the children; answers mFinished
    virtual void SetChildVisible(const std::string& name, bool visible);
    virtual void SetAlpha(float alpha) { mAlpha = alpha; }
    virtual float GetInheritedAlpha() const;
    virtual bool IsDelayOver() const { return mShowDelay == 0.0f; }
    virtual bool UpdateDelay(float dt);

    int32_t GetX() const { return mX; }
    int32_t GetY() const { return mY; }
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    void GetAbsolutePosition(int32_t& x, int32_t& y) const;
    TMyWindow* FindChild(const std::string& name) const;

    std::string mName;
    int32_t mId = -1;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mDrawOffsetX = 0;
    int32_t mDrawOffsetY = 0;
    TMyWindowContainer* mParent = nullptr;
    std::vector<TMyWindow*> mChildren;
    bool mVisible = true;
    bool mDisabled = false;
    bool mAutoDelete = false;
    bool mFinished = false;
    float mShowDelay = 0.0f;
    float mAlpha = 1.0f;
    bool mAutoDraw = true;
    bool mIsHovered = false;
};
