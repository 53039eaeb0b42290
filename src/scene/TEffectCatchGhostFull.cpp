/*
 * Builds six sparks, offsets 10, 30 and 50 for each bend sign, then steps and draws them together.
 * Finished sparks leave the list, and an empty list ends the burst.
 */
#include "scene/TEffectCatchGhostFull.h"

TEffectCatchGhostFull::TEffectCatchGhostFull(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    for (int32_t sign : {1, -1})
        for (int32_t offset : {10, 30, 50})
            mSparks.push_back(std::make_unique<TEffectCatchGhost>(sign, x1, y1 + offset, x2, y2 + offset));
}

TEffectCatchGhostFull::~TEffectCatchGhostFull() = default;

bool TEffectCatchGhostFull::Update(float dt)
{
    UpdateAndDropFinished(mSparks, dt);
    mFinished = mSparks.empty();
    return mFinished;
}

void TEffectCatchGhostFull::Draw()
{
    for (const auto& spark : mSparks) spark->Draw();
}
