/*
 * Turns mouse positions on a track into a position from 0 to 1 and reports it mapped to
 * mMin..mMax. mValue is the single state behind drawing, hit tests and reports. A press may move
 * it silently, a drag reports each change, and the release reports the final value.
 */
#include "ui/TBaseSlider.h"

#include <algorithm>

#include "gfx/TGameCursors.h"
#include "ui/layout/TUIBaseSlider.h"

namespace {
void SelectDefaultCursor()
{
    if (TGameCursors* cursors = TGameCursors::Existing()) cursors->SelectDefault();
}
}  // namespace

// The search keeps the slider from being listed twice among the parent's children.
TBaseSlider::TBaseSlider(TMyWindow* parent)
{
    if (parent && std::find(parent->mChildren.begin(), parent->mChildren.end(), this) == parent->mChildren.end())
        parent->AddChild(this);
}

// The track picture is set before SetRect because the slider takes its size from it. The record's
// value is a position from 0 to 1, not a value in the range.
void TBaseSlider::ApplyInfo(TUIBaseSlider* info)
{
    if (!info) return;
    mId = info->mId;
    mName = info->mName;
    SetValue(info->mValue);
    mTrackOffsetY = info->mYOffset;
    mMargin = info->mXOffset;
    mThumbOffsetY = info->mThumbYOffset;
    mTrack.SetTexture(info->mImage);
    mThumb.SetTexture(info->mThumb);
    SetRect(info->mX, info->mY, mTrack.GetWidth(), mTrack.GetHeight());
    mThumbWidth = info->mThumbW;
    mThumbHeight = info->mThumbH;
    if (mThumbWidth > 0)
        mThumb.SetSourceRect(0.0f, 0.0f, static_cast<float>(mThumbWidth), static_cast<float>(mThumbHeight));
}

void TBaseSlider::SetValue(float value)
{
    mValue = std::clamp(value, 0.0f, 1.0f);
}

// Not the inverse of SetValue: position 0.5 in a range of 10 to 60 reads as 35, while SetValue(35)
// would clamp to 1.
float TBaseSlider::GetValue() const
{
    if (mMin == mMax) return mValue;
    return mMin + (mMax - mMin) * mValue;
}

int32_t TBaseSlider::GetThumbOffset() const
{
    return static_cast<int32_t>(GetTrackLength() * mValue);
}

// The right edge is excluded so that exactly one thumb width counts: a 15 pixel thumb centred at
// 100 takes 93 to 107.
bool TBaseSlider::IsOnThumb(int32_t localX)
{
    const int32_t width = mThumb.GetWidth();
    const int32_t centre = mMargin + GetThumbOffset();
    return localX >= centre - width / 2 && localX < centre - width / 2 + width;
}

// With a margin of 10 and a length of 200, x = 60 gives 0.25 and x = 5 is clamped to 0. The length
// check prevents a division by zero and leaves *value untouched.
bool TBaseSlider::PositionAt(int32_t localX, float* value) const
{
    const int32_t length = GetTrackLength();
    if (length <= 0) return false;
    *value = std::clamp(static_cast<float>(localX - mMargin) / static_cast<float>(length), 0.0f, 1.0f);
    return true;
}

void TBaseSlider::DrawSelf()
{
    const float x = static_cast<float>(mX + mDrawOffsetX);
    const float y = static_cast<float>(mY + mDrawOffsetY);
    const float alpha = GetDrawAlpha();
    mTrack.SetPosition(x, y + static_cast<float>(mTrackOffsetY));
    mTrack.Draw(alpha);
    // The same centre and half width as in IsOnThumb; change both together or the thumb is grabbed
    // beside its picture.
    mThumb.SetPosition(x + static_cast<float>(mMargin + GetThumbOffset() - mThumb.GetWidth() / 2),
                       y + static_cast<float>(mThumbOffsetY));
    mThumb.Draw(alpha);
}

void TBaseSlider::OnMouseDown(MouseEvent_t* event)
{
    if (IsOnThumb(event->mX)) {
        mDragging = true;
        return;
    }
    float value = 0.0f;
    // The jump gives no notice here; OnMouseUp reports it.
    if (PositionAt(event->mX, &value)) SetValue(value);
}

void TBaseSlider::OnMouseDrag(MouseEvent_t* event)
{
    float value = 0.0f;
    // An unchanged position, such as a drag past the end of the track, sends no notice.
    if (!PositionAt(event->mX, &value) || value == mValue) return;
    mValue = value;
    if (mSliderListener) mSliderListener->OnSliderChanging(mId, GetValue(), this);
}

void TBaseSlider::OnMouseUp(MouseEvent_t* event)
{
    SelectDefaultCursor();
    mDragging = false;
    // Sent even without a drag, so a listener that handles only OnSliderChanging also learns of a
    // jump.
    if (mSliderListener) mSliderListener->OnSliderChanging(mId, GetValue(), this);
    if (mSliderListener) mSliderListener->OnSliderChanged(mId, GetValue(), this);
}

void TBaseSlider::OnMouseMove(MouseEvent_t* event)
{
    TGameCursors* cursors = TGameCursors::Existing();
    if (!cursors) return;
    if (IsOnThumb(event->mX))
        cursors->Select("drag");
    else
        cursors->SelectDefault();
}

void TBaseSlider::OnMouseLeave()
{
    mIsHovered = false;
    // During a drag the cursor stays as it is when the pointer leaves; OnMouseUp resets it.
    if (!mDragging) SelectDefaultCursor();
}

// The slider comes without a listener; the caller sets mSliderListener.
TBaseSlider* CreateBaseSlider(TUIBaseSlider* info, TMyWindow* parent)
{
    TBaseSlider* slider = new TBaseSlider(parent);
    slider->ApplyInfo(info);
    return slider;
}
