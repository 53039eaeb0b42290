/*
 * Runs a charge from 0 to 1 and derives the disabled flag from it, so a write to mDisabled from
 * elsewhere lasts only until the next Update of a visible button. StartRecharge arms a single
 * notice, which Update sends when the charge ends and SetCharged cancels.
 */
#include "ui/TStandartRegenerateButton.h"

#include "ui/TStandartRegenerateButtonListener.h"

TStandartRegenerateButton::TStandartRegenerateButton(TMyWindow* parent) : TMyButton(parent)
{
    mRecharge.SetValue(0.0f);
    mDisabled = true;
}

void TStandartRegenerateButton::ApplyInfo(TUIMyButton* info)
{
    TMyButton::ApplyInfo(info);
    mDisabled = mRecharge.GetValue() != 1.0f;
}

void TStandartRegenerateButton::SetCharged()
{
    mRecharge.SetValue(1.0f);
    mNotifyRecharged = false;
    mDisabled = false;
}

void TStandartRegenerateButton::StartRecharge()
{
    mRecharge.Start(0.0f, 1.0f, mRechargeTime, true);
    // A restart also lifts a pause left from before.
    mRecharge.mPaused = false;
    mNotifyRecharged = true;
    mDisabled = true;
}

bool TStandartRegenerateButton::Update(float dt)
{
    // A hidden button does not charge: its remaining time stands still until it is shown.
    if (!mVisible) return false;
    TMyButton::Update(dt);
    if (mRecharge.Update(dt) && mNotifyRecharged) {
        // Cleared before the call, so a listener that starts the next recharge from its handler
        // keeps the notice armed for it.
        mNotifyRecharged = false;
        if (mButtonListener && mButtonListener->GetType() == 1)
            if (auto* listener = dynamic_cast<TStandartRegenerateButtonListener*>(mButtonListener))
                listener->OnButtonRecharged(GetParentId(), mParent, mId, this);
    }
    mDisabled = mRecharge.GetValue() != 1.0f;
    return false;
}

void TStandartRegenerateButton::DrawSelf()
{
    if (!mVisible) return;
    DrawState(GetState(), 0);
    if (mDisabled) {
        // A normal frame 80 wide at charge 0.25 shows its first 20 pixels.
        const int32_t width = static_cast<int32_t>(mStateRects[0].w * mRecharge.GetValue());
        if (width > 0) DrawState(kStateNormal, width);  // 0 would mean the whole frame
    }
    // The label goes over the charge bar, so it reads whole in every state.
    DrawCaption();
}
