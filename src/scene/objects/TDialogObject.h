// An object that repeats its own click each time its scene is shown again after it was activated,
// so that a dialog linked to it opens again, until its clicks are spent.
#pragma once
#include "scene/TObject.h"

class TDialogObject : public TObject {
public:
    static constexpr int32_t kTypeId = 56;

    int32_t GetType() const override { return kTypeId; }
    bool LoadState(TBaseBuffer& in) override;
    void SaveState(TBaseBuffer& out) override;
    void OnSceneShow() override;
    void Activate(int32_t n, int32_t x, int32_t y) override;

    bool IsArmed() const { return mArmed; }

private:
    bool mArmed = false;  // once set by an activation it stays set
};
