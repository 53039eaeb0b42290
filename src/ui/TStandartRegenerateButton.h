// A button that recharges over time: disabled until its charge reaches 1, drawing the charged share
// of its normal frame over the disabled one, and telling a recharge-aware listener once when it is
// charged again. The board's fill button is one.
#pragma once
#include <cstdint>

#include "gfx/IncValue.h"
#include "ui/TMyButton.h"

// A second base of the recharging button; nothing calls it.
class TButtonBackListener {
public:
    virtual ~TButtonBackListener() = default;
    virtual void OnButtonBackReserved1() {}
    virtual void OnButtonBackReserved2() {}
};

class TStandartRegenerateButton : public TMyButton, public TButtonBackListener {
public:
    explicit TStandartRegenerateButton(TMyWindow* parent);

    bool Update(float dt) override;  // the charge, the notice and the disabled flag; never finished
    void DrawSelf() override;
    void SetPaused(bool paused) override { mRecharge.mPaused = paused; }  // pauses the charge only
    void ApplyInfo(TUIMyButton* info) override;  // the charge, not the record, decides the disabled flag

    void SetCharged();     // full at once, without a notice
    void StartRecharge();  // from empty over mRechargeTime seconds, with a notice at the end
    float GetCharge() const { return mRecharge.GetValue(); }

    IncValue_t mRecharge;         // the charge, 0 to 1
    float mRechargeTime = 10.0f;  // seconds; the owner sets it before StartRecharge
    bool mNotifyRecharged = false;
};
