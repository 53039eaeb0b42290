// A place of an item swap puzzle: its children are the item pictures it can show, and only child
// "index" is visible. An item dropped on it from another place trades indexes at once. It is right
// when its index is "correctindex".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/LineMover.h"
#include "gfx/StaticImage.h"
#include "scene/TObject.h"

class TPlacesItemsHandleObject;

class TPlacesItemsObject : public TObject {
public:
    static constexpr int32_t kTypeId = 33;

    void Draw(float alphaFactor) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    void LoadResources() override;
    void FreeResources() override;
    // False, with the place as it was, for a record cut short.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void OnSceneShow() override;
    void Activate(int32_t n, int32_t x, int32_t y) override;  // the place counts as right
    void Unlock() override;                                   // a set place with "lock_after_set" stays locked
    bool MarkToolUsed(int32_t n, std::vector<ToolEntry_t>& entries) override;
    bool SavesPosition() override { return true; }
    std::string GetWrongToolText(TTool* tool) override { return std::string(); }

    // Shows child n alone and takes its rectangle; an index naming no child shows none.
    void SetIndex(int32_t n);
    void MarkSet();
    bool IsRight() const { return mIndex == mCorrectIndex || mActivated; }

    void SetHandle(TPlacesItemsHandleObject* handle) { mHandle = handle; }
    int32_t GetIndex() const { return mIndex; }
    bool IsTaken() const { return mTaken; }
    bool IsSet() const { return mSet; }
    const StaticImage& GetOverlay() const { return mOverlay; }

private:
    bool mTaken = false;
    LineMover_t mFlyMover;                        // kept with the picture places' fields; items never fly
    TPlacesItemsHandleObject* mHandle = nullptr;  // the parent
    bool mActivated = false;
    bool mSet = false;
    bool mLockAfterSet = false;
    StaticImage mOverlay;
    int32_t mIndex = 0;
    int32_t mCorrectIndex = 0;
    std::string mTakeSound;
};
