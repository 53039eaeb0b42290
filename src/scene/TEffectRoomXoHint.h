// The sparkle field over an object's rectangle: it keeps about one sparkle per 667 square units
// alive, adding one per frame at a random point. It never finishes; its owner deletes it.
#pragma once
#include <cstdint>

#include "gfx/DelayedDrawList.h"
#include "gfx/DrawObject.h"

class TEffectRoomXoHint : public DrawObject {
public:
    // Left, top, right, bottom.
    TEffectRoomXoHint(int32_t left, int32_t top, int32_t right, int32_t bottom);

    bool Update(float dt) override;
    void Draw(float parentAlpha) override { Draw(); }
    virtual void Draw();

    int32_t GetMaxSparkles() const { return mMaxSparkles; }
    size_t GetSparkleCount() const { return mSparkles.GetCount(); }

private:
    DelayedDrawList mSparkles;
    int32_t mLeft = 0;
    int32_t mTop = 0;
    int32_t mRight = 0;
    int32_t mBottom = 0;
    int32_t mMaxSparkles = 0;
};
