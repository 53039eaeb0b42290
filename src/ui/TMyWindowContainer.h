// The root of every window: a named, numbered rectangle with a parent, an ordered list of
// children, visibility, opacity, a show delay and the finished flag through which a window asks
// the window manager to remove it. It does not own its children; TMyWindow does.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TMyWindow;

class TMyWindowContainer {
public:
    // What GetType answers.
    enum WindowType : int32_t {
        kPlainWindow = 0,  // also sliders, edit boxes and page dots
        kButton = 1,
        kClassicWindow = 2,
        kTextImage = 4,
        kFlyWindow = 6,
        kImage = 7,
    };

    TMyWindowContainer() = default;
    TMyWindowContainer(const TMyWindowContainer&) = default;  // shares the parent and the children
    TMyWindowContainer& operator=(const TMyWindowContainer&) = default;

    virtual int32_t GetType() const { return kPlainWindow; }
    virtual ~TMyWindowContainer() = default;
    virtual bool Update(float dt);  // steps the children; answers mFinished
    virtual void SetChildVisible(const std::string& name, bool visible);
    virtual void SetAlpha(float alpha) { mAlpha = alpha; }
    // The product of the parents' alphas, without the window's own.
    virtual float GetInheritedAlpha() const;
    virtual bool IsDelayOver() const { return mShowDelay == 0.0f; }
    virtual bool UpdateDelay(float dt);  // counts the show delay down to 0; answers IsDelayOver
    virtual void RestoreTextures();
    virtual void ReleaseTextures();

    TMyWindow* FindChild(const std::string& name) const;  // direct children only, exact name
    TMyWindow* FindChildById(int32_t id) const;
    // Detaches every child (clearing its parent), optionally its own children first and optionally
    // deleting it.
    void ClearChildren(bool deleteChildren, bool recurse);
    void GetAbsolutePosition(int32_t& x, int32_t& y) const;      // own position plus the parents'
    void SetChildrenDisabled(bool disabled);                     // every descendant, not the window itself
    bool HasDescendant(const TMyWindowContainer* window) const;  // anywhere below, never itself

    std::string mName;
    int32_t mId = -1;
    int32_t mX = 0;  // relative to the parent; to the virtual screen for top-level windows
    int32_t mY = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mDrawOffsetX = 0;  // set by the parent only while it draws this child
    int32_t mDrawOffsetY = 0;
    TMyWindowContainer* mParent = nullptr;
    std::vector<TMyWindow*> mChildren;  // in drawing order; hit tests go from the last
    bool mVisible = true;
    bool mDisabled = false;    // no enter and leave sounds; a disabled popup takes no input
    bool mAutoDelete = false;  // the window manager deletes it when it finishes or is replaced
    bool mFinished = false;
    float mShowDelay = 0.0f;  // seconds before a delayed popup is shown
    float mAlpha = 1.0f;
    bool mAutoDraw = true;  // cleared for a child that its parent draws itself
    bool mIsHovered = false;
};
