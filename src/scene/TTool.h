// An inventory item of the hidden-object scenes that the player takes into the hand and applies to
// scene objects. This holds what an object asks of the tool in its hand; loading, parts, images and
// effects come with the tool list.
#pragma once
#include <cstdint>
#include <string>

#include "gfx/DrawState.h"
#include "gfx/IncValue.h"
#include "scene/ObjectReactions.h"

class TObject;

class TTool {
public:
    static constexpr int32_t kStateTaken = 2;

    TTool();
    virtual ~TTool() = default;

    virtual int32_t GetType() const { return 0; }
    // Room-owned tools always; others once every part is collected.
    virtual bool IsUsable() const;
    // Runs the apply effect and sound and puts the tool down (state 0).
    virtual void ApplyAt(int32_t x, int32_t y, int32_t count);

    // The power runs down from p (or up from 0 to a negative p) over the power time; answers its value.
    float ApplyPower(float power);
    std::string GetCurrentName() const { return mId; }

    const std::string& GetId() const { return mId; }
    void SetId(const std::string& id) { mId = id; }
    int32_t GetState() const { return mState; }
    void SetState(int32_t state) { mState = state; }
    // Added to the pointer while the tool is in the hand.
    Point_t GetPointerOffset() const { return mPointerOffset; }
    void SetPointerOffset(Point_t offset) { mPointerOffset = offset; }
    bool IsOwned() const { return mOwned; }
    void SetOwned(bool owned) { mOwned = owned; }
    void SetParts(int32_t needed, int32_t collected)
    {
        mPartsNeeded = needed;
        mPartsCollected = collected;
    }
    void SetApplySound(const std::string& id) { mApplySound = id; }
    void SetPowerTime(float seconds) { mPowerTime = seconds; }
    float GetPower() const { return mPower.GetValue(); }
    // The object whose content the tool carries (a swap place's), null once that object is gone.
    TObject* GetSourceObject() const { return mSourceWatch.IsAlive() ? mSource : nullptr; }
    void SetSourceObject(TObject* source, const TObjectLifeWatch& watch)
    {
        mSource = source;
        mSourceWatch = watch;
    }

private:
    std::string mId;
    bool mOwned = false;
    Point_t mPointerOffset;
    float mPowerTime = 0.0f;
    IncValue_t mPower;
    int32_t mPartsNeeded = 1;
    int32_t mPartsCollected = 0;
    std::string mApplySound;
    int32_t mState = 0;
    TObject* mSource = nullptr;  // borrowed; read only through its watch
    TObjectLifeWatch mSourceWatch;
};
