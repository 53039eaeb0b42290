// A scene object whose children are its frames: once activated it shows one child at a time, the
// next one every "speed" seconds, for "count" cycles through them (-1 endless), and then runs its
// event reactions of row 0 with the last child left showing.
#pragma once
#include <cstdint>

#include "gfx/IncValue.h"
#include "scene/TObject.h"

class TCadrItemsObject : public TObject {
public:
    static constexpr int32_t kTypeId = 19;

    bool Update(float dt) override;  // nothing at all while not active
    int32_t GetType() const override { return kTypeId; }
    // False, with the object and its children as they were, for a record cut short or naming a
    // child that is not there.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    // Activates an active object, else shows its child of the moment; its children get no after-load
    // step of their own.
    void OnAfterLoad() override;
    void Activate(int32_t n, int32_t x, int32_t y) override;  // goes on from the child shown
    void Deactivate(int32_t n, int32_t x, int32_t y) override;

    void ShowOnly(int32_t index);  // every other child hidden; -1 hides all

    float GetSpeed() const { return mSpeed; }
    int32_t GetCount() const { return mCount; }
    int32_t GetIndex() const { return mIndex; }
    int32_t GetCycles() const { return mCycles; }

private:
    int32_t ChildCount() const { return static_cast<int32_t>(mChildren.size()); }
    // A child's place, or 0 for an object without children.
    bool IsFrameIndex(int32_t index) const { return index >= 0 && index < (ChildCount() > 0 ? ChildCount() : 1); }

    IncValue_t mFrameTimer;  // 0 to 1 over the time of one child
    float mSpeed = 0.0f;     // seconds per child
    int32_t mCount = 1;      // cycles; -1 endless, and so is any other count that cycles never reach
    int32_t mIndex = 0;
    int32_t mCycles = 0;
    bool mDoVisibleOnFirstEnter = true;
};
