/*
 * Draws a button from a strip of state frames and turns mouse events into notices for its
 * listener. ApplyInfo copies a layout record into the button and sets up its frames, hit area and
 * caption. A press sets mPressed, leaving the button clears it, and a release counts as a click
 * only if it is still set. The listener can also choose the drawn state, veto a click and let a
 * disabled button react to the mouse. Moves run through mMover, whose position Update copies back
 * to the button.
 */
#include "ui/TMyButton.h"

#include <algorithm>

#include "app/TLog.h"
#include "gfx/TGameCursors.h"
#include "gfx/TTexture.h"
#include "ui/TSimpleTextImage.h"
#include "ui/layout/TUIMyButton.h"

TMyButton::TMyButton(TMyWindow* parent)
{
    mVisible = true;
    mHandCursor = true;
    mId = 0;
    if (parent && std::find(parent->mChildren.begin(), parent->mChildren.end(), this) == parent->mChildren.end())
        parent->AddChild(this);
}

TMyButton::~TMyButton() = default;

int32_t TMyButton::GetParentId() const
{
    // A button without a parent reports -1 as the parent's id.
    return mParent ? mParent->mId : -1;
}

void TMyButton::ApplyInfo(TUIMyButton* info)
{
    if (!info) return;
    mImage.SetTexture(info->mImage);
    mVAlign = info->mVAlign;
    mHAlign = info->mHAlign;
    // A strip needs at least one frame to be divided into.
    const int32_t count = std::max(info->mStates, 1);
    // The texture's own size: the image's measures follow the frame drawn last.
    const int32_t stripWidth = mImage.GetTexture() ? mImage.GetTexture()->GetWidth() : 0;
    const int32_t stripHeight = mImage.GetTexture() ? mImage.GetTexture()->GetHeight() : 0;
    // Missing measures come from the texture: a strip 120 high with 4 states gives frames 30 high.
    // They are written back into the record, so the next button made from it finds them set.
    if (info->mW == 0) info->mW = stripWidth;
    if (info->mH == 0) info->mH = stripHeight / count;
    SetupStates(info->mX, info->mY, info->mW, info->mH, count);
    mMover.SetPosition(mX, mY);
    // Only the normal rectangle's width is tested, yet all four are taken over, so a layout that
    // gives this one must give the others too.
    if (info->mNormalRect.w != 0) {
        mStateRects = {info->mNormalRect, info->mOverRect, info->mDownRect, info->mDisabledRect};
    }
    mDisabled = info->mDisabled;
    mCheckBox = info->mCheckbox;
    mId = info->mId;
    mName = info->mName;
    mTextAsHint = info->mTextAsHint;
    mHintX = info->mHintX;
    mHintY = info->mHintY;
    mCaptionOffX = info->mCaptionOffsetX;
    mCaptionOffY = info->mCaptionOffsetY;
    mSoundDown = info->mSoundDown;
    mSoundEnter = info->mSoundEnter;
    mSoundLeave = info->mSoundLeave;
    mTextRect = info->mTextRect;
    mCaptionFlags = info->mFlags;
    mMinAlpha = info->mMinAlpha;
    mHitHeight = info->mVH;
    mHitWidth = info->mVW;
    mVisible = info->mVisible;
    mScale = info->mScale;
    mMouseEnabled = info->mAllowMouseReaction;
    if (info->mTextKey.empty()) return;
    mCaption = std::make_unique<TSimpleTextImage>();
    mCaption->SetFont(info->mFont);
    mCaption->SetTextKey(info->mTextKey);
    // A text rectangle counts only if it has a width; otherwise the caption gets the button's
    // whole size.
    if (mTextRect.w != 0)
        mCaption->SetSize(mTextRect.w, mTextRect.h);
    else
        mCaption->SetSize(mWidth, mHeight);
    mCaption->mTextAlign = mCaptionFlags;
    mCaption->mWrapped = info->mWrapped;
    mCaption->mTextColor = info->mColor;
    mCaption->mOverColor = info->mColor;
    mCaptionPressOffset = info->mDownTextOffset;
}

// Frames lie one below another, and a missing one falls back to the frame before it. With a height
// of 30 and a count of 3 they start at 0, 30, 60 and 60; with a count of 1 all four are the normal
// frame.
void TMyButton::SetupStates(int32_t x, int32_t y, int32_t width, int32_t height, int32_t count)
{
    // The home point is kept as given, before alignment; MoveHome aligns it anew each time.
    mHomeX = x;
    mHomeY = y;
    SetRect(x, y, width, height);
    const Rect_t normal{0, 0, width, height};
    const Rect_t over{0, count >= 2 ? height : 0, width, height};
    const Rect_t down = count >= 3 ? Rect_t{0, 2 * height, width, height} : over;
    const Rect_t disabled = count >= 4 ? Rect_t{0, 3 * height, width, height} : down;
    mStateRects = {normal, over, down, disabled};
}

bool TMyButton::Update(float dt)
{
    if (!mMover.mActive) return false;
    const bool arrived = mMover.Update(dt);
    ApplyMoverPosition();
    // Sent after the position is applied, so the listener sees the button at its target.
    if (arrived && mButtonListener) mButtonListener->OnButtonMoveDone(this);
    return false;
}

void TMyButton::MoveTo(int32_t x, int32_t y, float time)
{
    int32_t tx = 0, ty = 0;
    AlignPosition(x, y, &tx, &ty);
    // The move starts at the current corner, so a new target can be given while a move is still
    // running.
    mMover.MoveTo(static_cast<float>(mX), static_cast<float>(mY), static_cast<float>(tx), static_cast<float>(ty), time,
                  0.0f, 0, false);
    if (mButtonListener) mButtonListener->OnButtonMoveStart(this);
}

void TMyButton::MoveHome(float time)
{
    int32_t tx = 0, ty = 0;
    AlignPosition(mHomeX, mHomeY, &tx, &ty);
    // Unlike MoveTo, this does not announce its start, though Update still reports the arrival.
    mMover.MoveTo(static_cast<float>(mX), static_cast<float>(mY), static_cast<float>(tx), static_cast<float>(ty), time,
                  0.0f, 0, false);
}

void TMyButton::ApplyMoverPosition()
{
    // The mover works in corners: the anchors were applied when the move began.
    mX = static_cast<int32_t>(mMover.mCurrentX);
    mY = static_cast<int32_t>(mMover.mCurrentY);
}

int32_t TMyButton::GetState()
{
    int32_t state = kStateNormal;
    if (mButtonListener && mButtonListener->GetButtonState(this, &state)) return state;
    // Tested before mDisabled, so a checked button that is disabled shows the down frame.
    if (mChecked || mDown || IsPressedInside()) return kStateDown;
    if (mDisabled) return kStateDisabled;
    return mIsHovered || mPressed ? kStateOver : kStateNormal;
}

void TMyButton::DrawState(int32_t state, int32_t width)
{
    if (!mImage.GetTexture()) return;
    // The listener may have supplied any number as the state, so it is held within the four
    // rectangles.
    Rect_t rect = mStateRects[static_cast<size_t>(std::clamp(state, 0, 3))];
    if (rect.y >= mImage.GetTexture()->GetHeight()) rect = mStateRects[0];  // the strip has no such band
    // A width other than 0 cuts the frame off on its right side; DrawSelf passes 0 for the whole
    // frame.
    if (width != 0) rect.w = width;
    mImage.SetSourceRect(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                         static_cast<float>(rect.h));
    mImage.SetScale(mScale);
    mImage.SetPosition(static_cast<float>(mX + mDrawOffsetX), static_cast<float>(mY + mDrawOffsetY));
    mImage.mAlpha = 1.0f;
    mImage.Draw(GetDrawAlpha());
}

void TMyButton::DrawCaption()
{
    if (!mCaption) return;
    int32_t x = mX + mDrawOffsetX;
    int32_t y = mY + mDrawOffsetY;
    if (mTextAsHint) {
        // A hint is shown only while the mouse is over the button.
        if (!mIsHovered) return;
        x += mHintX;
        y += mHintY;
    } else {
        if (mPressed) {
            x += mCaptionPressOffset;
            y += mCaptionPressOffset;
        }
        // The text rectangle takes precedence over the caption offset. With the button at 100, a
        // rectangle at 8 and a press offset of 2, a pressed caption starts at 110.
        x += mTextRect.w != 0 ? mTextRect.x : mCaptionOffX;
        y += mTextRect.w != 0 ? mTextRect.y : mCaptionOffY;
    }
    // The caption is no child of the button: it fades with it through its own opacity.
    mCaption->mX = x;
    mCaption->mY = y;
    mCaption->mAlpha = GetDrawAlpha();
    mCaption->Draw();
}

void TMyButton::DrawSelf()
{
    if (!mVisible) return;
    DrawState(GetState(), 0);
    DrawCaption();
}

void TMyButton::OnMouseDown(MouseEvent_t* event)
{
    // Sent before any test, so the listener hears it from hidden and disabled buttons too.
    if (mButtonListener) mButtonListener->OnButtonMouseDown(this);
    if (!mVisible) return;
    if (mDisabled) {
        // Remembered without any press behaviour, so the release can report a click on it.
        mPressed = true;
        mIsHovered = true;
        return;
    }
    TMyWindow::OnMouseDown(event);
    mPressed = true;
    mIsHovered = true;
    if (mButtonListener) mButtonListener->OnButtonDown(GetParentId(), mParent, mId, this);
}

void TMyButton::OnMouseMove(MouseEvent_t* event)
{
    if (mButtonListener) mButtonListener->OnButtonMouseMove(this);
    if (!mVisible) return;
    // A disabled button ignores the move unless its listener answers false.
    if (mDisabled && (!mButtonListener || mButtonListener->OnDisabledButtonMove(GetParentId(), mParent, mId, this)))
        return;
    // A release clears mIsHovered, so the next move over the button enters it again.
    if (!mIsHovered) OnMouseEnter();
    TMyWindow::OnMouseMove(event);
}

void TMyButton::OnMouseUp(MouseEvent_t* event)
{
    if (mButtonListener) mButtonListener->OnButtonMouseUp(this);
    if (!mVisible || !mPressed) return;
    TMyWindow::OnMouseUp(event);
    const bool over = mIsHovered;
    // Cleared before the notices: a listener may take the button's window away.
    mPressed = false;
    mIsHovered = false;
    if (!over) return;
    TMyButtonListener* listener = mButtonListener;
    // Read before the notices, together with the listener, so the calls below do not depend on the
    // members staying unchanged.
    const int32_t parentId = GetParentId();
    if (mDisabled) {
        if (listener) listener->OnDisabledButtonClick(parentId, mParent, mId, this);
        return;
    }
    bool allow = true;
    // The button is still used after this notice, so the listener must not delete it here.
    if (listener) listener->OnButtonBeforeClick(parentId, mParent, mId, this, &allow);
    if (!allow) return;
    // Switched before the click is reported, so the listener reads the new state; a vetoed click
    // leaves it as it was.
    if (mCheckBox) mChecked = !mChecked;
    if (listener) listener->OnButtonClick(parentId, mParent, mId, this);
}

void TMyButton::OnMouseEnter()
{
    TMyWindow::OnMouseEnter();
    if (mButtonListener) mButtonListener->OnButtonEnter(GetParentId(), mParent, mId, this);
    if (TGameCursors* cursors = TGameCursors::Existing()) cursors->Select("handspot");
}

void TMyButton::OnMouseLeave()
{
    if (TGameCursors* cursors = TGameCursors::Existing()) cursors->SelectDefault();
    TMyWindow::OnMouseLeave();
    // Dragging off the button drops the press, so a release elsewhere is no click.
    mPressed = false;
    mIsHovered = false;
    if (mButtonListener) mButtonListener->OnButtonLeave(GetParentId(), mParent, mId, this);
}

bool TMyButton::ContainsPoint(int32_t x, int32_t y) const
{
    int32_t left = mX, top = mY, width = mWidth, height = mHeight;
    if (mHitWidth != 0 || mHitHeight != 0) {
        // The hit size can only enlarge the area, evenly on both sides: a width of 40 with a hit
        // width of 60 adds 10 left and right. A smaller hit size adds nothing.
        const int32_t dx = std::max(mHitWidth - mWidth, 0) / 2;
        const int32_t dy = std::max(mHitHeight - mHeight, 0) / 2;
        left -= dx;
        top -= dy;
        width += 2 * dx;
        height += 2 * dy;
    }
    // The scale applies to the enlarged size and works from the top left corner, which stays in
    // place.
    const int32_t scaledWidth = static_cast<int32_t>(width * mScale);
    const int32_t scaledHeight = static_cast<int32_t>(height * mScale);
    return x >= left && x < left + scaledWidth && y >= top && y < top + scaledHeight;
}

bool TMyButton::HitTestLocal(int32_t x, int32_t y)
{
    // Without a minimum opacity the whole rectangle can be hit.
    if (mMinAlpha == 0.0f) return true;
    if (mScale == 0.0f) return false;
    // The normal frame under the point, with the drawing scale undone.
    const int32_t tx = mStateRects[0].x + static_cast<int32_t>(x / mScale);
    const int32_t ty = mStateRects[0].y + static_cast<int32_t>(y / mScale);
    // The limit is turned into a byte value: 0.5 becomes 127.
    return mImage.IsOpaqueAt(tx, ty, static_cast<int32_t>(mMinAlpha * 255.0f));
}

TMyButton* CreateMyButton(TUIMyButton* info, TMyWindow* parent)
{
    if (!info) return nullptr;
    TMyButton* button = new TMyButton(parent);
    button->ApplyInfo(info);
    return button;
}

TMyButton* FindChildButton(const TMyWindow* window, const char* name, const char* layout)
{
    auto* button = dynamic_cast<TMyButton*>(window->FindChild(name));
    // A child of that name that is no button is logged the same way, and the caller gets null in
    // both cases.
    if (!button) TLog::Instance()->Write("%s: no button \"%s\"", layout, name);
    return button;
}
