// A place of a picture swap puzzle: its content is its own picture, handed out as a tool when taken.
// A picture dropped on it swaps in at once while its old picture flies to the place the other came
// from. It is right when its picture is its "needed_image".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/LineMover.h"
#include "gfx/StaticImage.h"
#include "scene/TObject.h"

class TPlacesHandleObject;

class TPlacesObject : public TObject {
public:
    static constexpr int32_t kTypeId = 33;

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    void LoadResources() override;
    void FreeResources() override;
    // False, with the place as it was, for a record cut short.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;  // the place counts as right
    void Unlock() override;                                   // a set place with "lock_after_set" stays locked
    bool MarkToolUsed(int32_t n, std::vector<ToolEntry_t>& entries) override;
    bool SavesPosition() override { return true; }
    std::string GetWrongToolText(TTool* tool) override { return std::string(); }

    // The take of a place's content, of either kind of place: the take sound, and the tool of the
    // entry, found in the place's scene, carries the content's texture and the place as its source.
    static void HandOut(TObject& place, const std::string& toolName, const std::string& takeSound,
                        const std::string& texture, const TObjectLifeWatch& watch);
    void SwapWith(TPlacesObject* source);
    void FlyHome();
    void MarkSet();
    bool IsRight() const { return mTextureName == mNeededImage || mActivated; }

    void SetHandle(TPlacesHandleObject* handle) { mHandle = handle; }
    bool IsTaken() const { return mTaken; }
    bool IsSet() const { return mSet; }
    bool IsFlying() const { return mFlyMover.mActive; }
    const StaticImage& GetOverlay() const { return mOverlay; }

private:
    bool mTaken = false;
    std::string mNeededImage;
    LineMover_t mFlyMover;
    TPlacesHandleObject* mHandle = nullptr;  // the parent
    bool mActivated = false;
    bool mSet = false;
    bool mLockAfterSet = false;
    StaticImage mOverlay;
    std::string mTakeSound;
};
