// A button listener that also wants to hear when a recharging button is charged again.
#pragma once
#include "ui/TMyButtonListener.h"

class TStandartRegenerateButtonListener : public TMyButtonListener {
public:
    int32_t GetType() const override { return 1; }
    virtual void OnButtonRecharged(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) {}
};
