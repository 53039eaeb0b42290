// The interactive window: draws itself and its children, takes mouse, key and text input, and can
// be paused. Screens, dialogs and widgets derive from it. It owns its children.
#pragma once
#include "ui/MouseEvent.h"
#include "ui/TMyWindowContainer.h"

class TMyWindow : public TMyWindowContainer {
public:
    ~TMyWindow() override;
    virtual void Draw();
    virtual void DrawSelf() {}
    virtual void DrawOverlay() {}
    virtual void OnMouseDown(MouseEvent_t* event) {}
    virtual void OnMouseMove(MouseEvent_t* event) {}
    virtual void OnMouseUp(MouseEvent_t* event) {}
    virtual void OnMouseDrag(MouseEvent_t* event) {}
    virtual void OnMouseWheel(MouseEvent_t* event) {}
    virtual void OnDoubleClick(MouseEvent_t* event) {}
    virtual void OnMouseEnter() { mIsHovered = true; }
    virtual void OnMouseLeave() { mIsHovered = false; }
    virtual void OnShow();
    virtual void Show() { OnShow(); }
    virtual void Hide() { mIsHovered = false; }
    virtual bool OnKeyDown(KeyEvent_t* event) { return false; }
    virtual bool OnKeyUp(KeyEvent_t* event) { return false; }
    virtual bool OnTextInput(int32_t text) { return false; }
    virtual void SetPaused(bool paused) { mPaused = paused; }
    virtual bool IsPaused() const { return mPaused; }

    void AddChild(TMyWindow* child);
    // The deepest visible, mouse-enabled descendant under a point given in the parent's coordinates.
    TMyWindow* HitTest(int32_t x, int32_t y, int32_t* localX, int32_t* localY);

    bool mHandCursor = false;
    bool mPaused = false;
    bool mMouseEnabled = true;
};
