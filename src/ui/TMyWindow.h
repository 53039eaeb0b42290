// The interactive window: draws itself and its children, takes mouse, key and text input, plays
// its enter, leave and press sounds, shows the hand cursor, anchors its position and can be
// paused. Screens, dialogs and widgets derive from it. It owns its children.
#pragma once
#include <cstdint>
#include <string>

#include "gfx/DrawState.h"
#include "ui/MouseEvent.h"
#include "ui/TMyWindowContainer.h"
#include "ui/TMyWindowListener.h"

class TMyWindow : public TMyWindowContainer {
public:
    TMyWindow() = default;
    TMyWindow(const TMyWindow&) = default;  // member by member: shares the parent and the children
    TMyWindow& operator=(const TMyWindow&) = default;
    ~TMyWindow() override;  // deletes the children

    virtual void SetListener(TMyWindowListener* listener) { mListener = listener; }
    // When visible: DrawSelf, the auto-drawn children at this window's drawn position, DrawOverlay.
    virtual void Draw();
    // Whether Draw makes the frame's owed clear of the window itself (Renderer_t::SettleClear) before
    // it draws there, or waives it where it writes every pixel (a kept layer's copy); the window
    // manager makes it before any other screen's draw.
    virtual bool TakesFrameClear() const { return false; }
    // Once a frame before Draw, which may run several times a frame (a kept layer's runs) and so
    // only reads: whatever the frame's look needs made (pictures rendered, files loaded) is made
    // here. When visible: PrepareSelf, then the children's Prepare.
    virtual void Prepare();
    virtual void PrepareSelf() {}
    virtual void DrawSelf() {}
    virtual void DrawOverlay() {}
    // Mouse records carry the point in this window's own coordinates.
    virtual void OnMouseDown(MouseEvent_t* event);
    virtual void OnMouseMove(MouseEvent_t* event);
    virtual void OnMouseUp(MouseEvent_t* event);
    virtual void OnMouseDrag(MouseEvent_t* event) {}
    virtual void OnMouseWheel(MouseEvent_t* event) {}
    virtual void OnDoubleClick(MouseEvent_t* event) {}
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    virtual void SetHandCursor(bool hand);
    virtual void OnShow();  // every child's OnShow
    virtual void OnHide();  // every child's OnHide
    virtual void Show();
    virtual void Hide();
    // Offered to the children in order until one takes it.
    virtual bool OnKeyDown(KeyEvent_t* event);
    virtual bool OnKeyUp(KeyEvent_t* event);
    virtual void OnTextInput(int32_t text);                  // one code point, to every child
    virtual bool ContainsPoint(int32_t x, int32_t y) const;  // in the parent's coordinates
    virtual bool HitTestLocal(int32_t x, int32_t y) { return true; }
    virtual bool HitTest(int32_t x, int32_t y);
    virtual void SetPosition(int32_t x, int32_t y);
    virtual void SetSize(int32_t width, int32_t height);
    virtual int32_t GetX() const { return mX; }
    virtual int32_t GetY() const { return mY; }
    virtual int32_t GetCenterX() const { return mX + mWidth / 2; }
    virtual int32_t GetCenterY() const { return mY + mHeight / 2; }
    virtual int32_t GetWidth() const { return mWidth; }
    virtual int32_t GetHeight() const { return mHeight; }
    virtual void SetHeight(int32_t height) { mHeight = height; }
    virtual void SetWidth(int32_t width) { mWidth = width; }
    virtual void SetPaused(bool paused) { mPaused = paused; }
    virtual bool IsPaused() const { return mPaused; }
    virtual void MoveBy(int32_t dx, int32_t dy);
    virtual void PlaceAt(int32_t x, int32_t y) { SetPosition(x, y); }
    virtual void SetRect(const Rect_t& rect) { SetRect(rect.x, rect.y, rect.w, rect.h); }
    // The size first, then the anchored position (AlignPosition).
    virtual void SetRect(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual void Refresh() {}
    // Children that are hovered but no longer under the point (in the parent's coordinates) lose it.
    virtual void UnhoverChildrenOutside(int32_t x, int32_t y);
    virtual void BringToFront();  // to the end of the parent's children: drawn last, hit first
    virtual bool AcceptsInput() const { return mMouseEnabled && mVisible && mAlpha > 0.0f; }
    // The top-left corner for a point given by the anchors (0 centre, 1 bottom or right edge).
    virtual void AlignPosition(int32_t x, int32_t y, int32_t* outX, int32_t* outY) const;

    void AddChild(TMyWindow* child);  // takes ownership
    // The deepest, last-added window under a point given in the parent's coordinates, and that
    // point in the found window's own coordinates; null when none.
    TMyWindow* FindWindowAt(int32_t x, int32_t y, int32_t* localX = nullptr, int32_t* localY = nullptr);
    float GetDrawAlpha() const { return mAlpha * GetInheritedAlpha(); }  // the effective opacity

    bool mHandCursor = false;  // the "hand" cursor while hovered
    bool mPaused = false;      // the window manager skips its Update
    bool mMouseEnabled = true;
    TMyWindowListener* mListener = nullptr;  // not owned
    // Mouse records passed on to the parent after this window handled them.
    enum PropagateBits : int32_t { kPropagateMove = 1, kPropagateDown = 2, kPropagateUp = 4 };
    int32_t mPropagateMask = 0;
    std::string mSoundEnter;  // sound ids; empty plays nothing
    std::string mSoundLeave;
    std::string mSoundDown;
    int32_t mVAlign = -1;  // 0: the y given is the centre, 1: the bottom edge, other: the top edge
    int32_t mHAlign = -1;  // 0: the x given is the centre, 1: the right edge, other: the left edge
};
