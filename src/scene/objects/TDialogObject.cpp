#include "scene/objects/TDialogObject.h"

#include "app/TBaseBuffer.h"

bool TDialogObject::LoadState(TBaseBuffer& in)
{
    if (!TObject::LoadState(in)) return false;
    if (in.GetBytesLeft() < 1) return false;
    mArmed = in.ReadByte() != 0;
    return true;
}

void TDialogObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteBool(mArmed);
}

void TDialogObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    mArmed = true;
}

// The repeated click is a real press at the object's own place, whatever its picture or its
// visibility: it runs the whole click path, so a linked dialog opens again.
void TDialogObject::OnSceneShow()
{
    TObject::OnSceneShow();
    if (!mArmed || IsClicksExhausted()) return;
    mAlphaThreshold = 0;
    SetVisible(true);
    SceneMouseEvent_t press;
    press.mX = SaturateToInt32(mX);
    press.mY = SaturateToInt32(mY);
    press.mButtons = 1;
    const TObjectLifeWatch alive = GetReactions().Watch();
    OnMouseDown(press);
    if (alive.IsAlive()) SetVisible(false);
}
