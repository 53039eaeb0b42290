// The push button: a strip of state frames (normal, over, down, disabled) cut from one texture, an
// optional caption, optional check-box behaviour, a hit box that can be larger than the picture or
// limited to its opaque parts, and a mover that slides it to a point. It reports to its button
// listener, by default the window that created it.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "gfx/DrawState.h"
#include "gfx/LineMover.h"
#include "gfx/StaticImage.h"
#include "ui/TMyButtonListener.h"
#include "ui/TMyWindow.h"

class TSimpleTextImage;
class TUIMyButton;

class TMyButton : public TMyWindow {
public:
    enum ButtonState : int32_t { kStateNormal = 0, kStateOver = 1, kStateDown = 2, kStateDisabled = 3 };

    explicit TMyButton(TMyWindow* parent);  // appended to the parent's children
    ~TMyButton() override;

    int32_t GetType() const override { return kButton; }
    bool Update(float dt) override;  // steps the mover; never finished
    void ReleaseTextures() override { mImage.FreeTexture(); }
    void DrawSelf() override;
    void OnMouseDown(MouseEvent_t* event) override;
    void OnMouseMove(MouseEvent_t* event) override;
    void OnMouseUp(MouseEvent_t* event) override;  // the click, when the press began here
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool ContainsPoint(int32_t x, int32_t y) const override;  // the hit box, in the parent's coordinates
    bool HitTestLocal(int32_t x, int32_t y) override;         // opaque enough at "minalpha"

    virtual void DrawState(int32_t state, int32_t width);  // a width other than 0 cuts the frame from the left
    virtual bool IsPressedInside() const { return mPressed && mIsHovered && !mDisabled; }
    virtual void SetDown(bool down) { mDown = down; }
    virtual bool IsDown() const { return mDown; }
    // Slides to the point, given as SetPosition takes it, over time seconds.
    virtual void MoveTo(int32_t x, int32_t y, float time);
    virtual void MoveHome(float time);  // back to where the layout placed it
    virtual void ApplyMoverPosition();
    virtual int32_t GetState();
    virtual void DrawCaption();

    virtual void ApplyInfo(TUIMyButton* info);  // a null record changes nothing
    // The home point, the rectangle and the four frames as horizontal bands of the strip.
    void SetupStates(int32_t x, int32_t y, int32_t width, int32_t height, int32_t count);
    int32_t GetParentId() const;

    StaticImage mImage;  // the state strip
    bool mPressed = false;
    bool mDown = false;  // drawn down whatever the pointer does
    bool mCheckBox = false;
    bool mChecked = false;
    int32_t mHitHeight = 0;  // the hit box is at least this high and wide; 0 uses the rectangle
    int32_t mHitWidth = 0;
    std::array<Rect_t, 4> mStateRects{};           // normal, over, down, disabled
    TMyButtonListener* mButtonListener = nullptr;  // not owned
    std::unique_ptr<TSimpleTextImage> mCaption;    // null without a "text" key
    int32_t mCaptionPressOffset = 0;               // right and down while pressed
    int32_t mHomeX = 0;
    int32_t mHomeY = 0;
    bool mTextAsHint = false;  // the caption shows only while hovered, at the hint point
    int32_t mHintX = 0;
    int32_t mHintY = 0;
    int32_t mCaptionOffX = 0;  // used when there is no text rectangle
    int32_t mCaptionOffY = 0;
    Rect_t mTextRect;  // relative to the button; a width of 0 means none
    int32_t mCaptionFlags = 0;
    LineMover_t mMover;  // in top-left corners
    float mMinAlpha = 0.0f;
    float mScale = 1.0f;
};

// A button for the record in the parent; null for a null record.
TMyButton* CreateMyButton(TUIMyButton* info, TMyWindow* parent);

// The direct child button of that name; a window whose layout lacks it logs one line naming the
// layout and goes on without the button.
TMyButton* FindChildButton(const TMyWindow* window, const char* name, const char* layout);
