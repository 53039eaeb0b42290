// A scene object that shows its children one after another: each for "showtime" seconds, then
// "delaytime" seconds with none shown, for "count" cycles (-1 endless), ending with all hidden.
// It starts at load when "active" is set, or when activated at once (ActivateNow); it keeps no
// saved state of its own.
#pragma once
#include <cstdint>

#include "gfx/IncValue.h"
#include "scene/TObject.h"

class TShowSequenceObject : public TObject {
public:
    enum Phase : int32_t { kStopped = 0, kShowing = 1, kGap = 2 };

    bool Update(float dt) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    // A sequence started at load shows its first child once the children are there.
    void OnLoaded() override;
    void ActivateNow() override;  // nothing while locked; starts again from the first child

    // Plays the object's "sounda" sounds for a child that exists, then hides every other child
    // (-1 hides all).
    void ShowOnly(int32_t index);

    float GetShowTime() const { return mShowTime; }
    float GetDelayTime() const { return mDelayTime; }
    int32_t GetCount() const { return mCount; }
    int32_t GetPhase() const { return mPhase; }
    int32_t GetIndex() const { return mIndex; }
    int32_t GetCycles() const { return mCycles; }

private:
    int32_t ChildCount() const { return static_cast<int32_t>(mChildren.size()); }
    void Show(int32_t index);  // the visibility alone
    void Start();
    void EndShow();
    void EndGap();

    float mShowTime = 1.0f;
    float mDelayTime = 0.5f;
    IncValue_t mTimer;  // 0 to 1 over the phase's time
    int32_t mPhase = kStopped;
    int32_t mIndex = -1;
    int32_t mCount = 1;
    int32_t mCycles = 0;
    bool mStartAtLoad = false;  // "active"
};
