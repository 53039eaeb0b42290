// The sparkle burst of a catch: six sparks that fall from just below the point of the catch to
// the same points lower down, three bowing to each side; finished when all six have faded.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/DrawObject.h"
#include "scene/TEffectCatchGhost.h"

class TEffectCatchGhostFull : public DrawObject {
public:
    // The sparks start 10, 30 and 50 units below (x1, y1) and end as far below (x2, y2).
    TEffectCatchGhostFull(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    ~TEffectCatchGhostFull() override;

    using DrawObject::Draw;
    bool Update(float dt) override;  // answers finished: no spark left
    virtual void Draw();

    const std::vector<std::unique_ptr<TEffectCatchGhost>>& GetSparks() const { return mSparks; }

private:
    std::vector<std::unique_ptr<TEffectCatchGhost>> mSparks;
};
