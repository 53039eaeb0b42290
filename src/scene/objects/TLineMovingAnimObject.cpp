/*
 * Carries out the moves of the animation script: StartLineMove sets up the line, UpdateLineMove
 * steps it and places the frame image, and the end of a line calls for the next entry. The line is
 * saved after the base state, and LoadState must read them in that order.
 */
#include "scene/objects/TLineMovingAnimObject.h"

#include "app/TBaseBuffer.h"
#include "common/Saturate.h"
#include "scene/objects/TObjectRecordGuard.h"

void TLineMovingAnimObject::StartLineMove(int32_t startX, int32_t startY, int32_t endX, int32_t endY, float time)
{
    mLine.MoveTo(static_cast<float>(startX), static_cast<float>(startY), static_cast<float>(endX),
                 static_cast<float>(endY), time, 0.0f, 0, false);
}

bool TLineMovingAnimObject::UpdateLineMove(float dt)
{
    const bool finished = mLine.Update(dt);
    // Placed before the finish test, so the image takes its last position before the next entry
    // begins.
    SetAnimationPos(SaturateToInt32(mLine.mCurrentX), SaturateToInt32(mLine.mCurrentY));
    if (!finished) return true;
    NextMoveEntry();
    return false;
}

void TLineMovingAnimObject::SaveState(TBaseBuffer& out)
{
    TAnimObject::SaveState(out);
    mLine.Save(out);
}

bool TLineMovingAnimObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    const AnimState_t kept = CaptureAnimState();
    // Read into a copy, so a record that breaks off leaves mLine untouched.
    LineMover_t line = mLine;
    if (ReadAnimState(in) && line.Load(in)) {
        mLine = line;
        // The frame image stands where the saved move had brought it.
        if (mIndex >= 0) SetAnimationPos(SaturateToInt32(mLine.mCurrentX), SaturateToInt32(mLine.mCurrentY));
        return true;
    }
    before.Restore();
    ApplyAnimState(kept);
    return false;
}
