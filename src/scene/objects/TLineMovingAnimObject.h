// A scripted animation object ("animlinemover") whose script really moves the frame image, along a
// line mover: pause, move, pause, move, through its entries for ever.
#pragma once
#include <cstdint>

#include "gfx/LineMover.h"
#include "scene/objects/TAnimObject.h"

class TLineMovingAnimObject : public TAnimObject {
public:
    static constexpr int32_t kTypeId = 12;

    int32_t GetType() const override { return kTypeId; }
    // False, with the object as it was, for a record cut short.
    bool LoadState(TBaseBuffer& in) override;
    void SaveState(TBaseBuffer& out) override;
    bool SavesPosition() override { return true; }
    void StartLineMove(int32_t startX, int32_t startY, int32_t endX, int32_t endY, float time) override;
    bool UpdateLineMove(float dt) override;

private:
    LineMover_t mLine;
};
