// One row of a selectable text list: a text image that knows a normal, a hover and a selected
// text colour, fills its rectangle while selected and can draw a frame around itself.
#pragma once
#include "common/Color.h"
#include "ui/TSimpleTextImage.h"

class TUITextSelected;

class TSimpleTextSelected : public TSimpleTextImage {
public:
    TSimpleTextSelected() = default;
    ~TSimpleTextSelected() override = default;

    void DrawSelf() override;
    // A row is always drawn in its current colour, which its enter and leave set.
    bool ShowsHover() const override { return false; }
    // Only the colour changes, and only while not selected: no sound, notice or cursor.
    void OnMouseEnter() override;
    void OnMouseLeave() override;

    void ApplyInfo(const TUITextSelected* info);
    void SetSelected(bool selected);
    bool IsSelected() const { return mSelected; }

    Color_t mBackColor;
    Color_t mFrameColor;
    Color_t mSelectedColor;
    Color_t mNormalColor;
    bool mSelected = false;
};

// A row for the record, appended to the parent's children once when there is a parent.
TSimpleTextSelected* CreateSimpleTextSelected(const TUITextSelected* info, TMyWindow* parent);
