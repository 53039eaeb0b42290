/*
 * Runs a countdown alongside the base frame animation. Activation refills mRemaining from the
 * loaded time and each update drains it; a zero there stops the frames, the drawing and the
 * ticking sound together, so no separate state flag exists. A saved record is the base part
 * followed by the time left, read back in the same order.
 */
#include "scene/objects/TDoubleHOCadrObject.h"

#include <algorithm>
#include <cmath>

#include "app/TBufferBin.h"
#include "gfx/TCadrImage.h"
#include "media/TSoundManager.h"
#include "scene/objects/ObjectTimes.h"
#include "scene/objects/TObjectRecordGuard.h"

bool TDoubleHOCadrObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TCadrObject::Load(element, folder)) return false;
    mTime = ReadObjectSeconds(element, "time", 0.0f, mName, false);
    mRemaining = 0.0f;
    return true;
}

void TDoubleHOCadrObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TCadrObject::Activate(n, x, y);
    mRemaining = mTime;
}

void TDoubleHOCadrObject::Deactivate(int32_t n, int32_t x, int32_t y)
{
    TCadrObject::Deactivate(n, x, y);
    mRemaining = 0.0f;
    StopTicking();
}

void TDoubleHOCadrObject::StopTicking()
{
    if (TSoundManager* sounds = GetExistingSoundManager()) sounds->StopSound(kTickingSound);
}

bool TDoubleHOCadrObject::Update(float dt)
{
    if (mRemaining == 0.0f) return false;
    TCadrObject::Update(dt);
    // The clamp makes the last step land on exactly 0, which the equality tests here and in Draw
    // depend on: 0.02 left and a dt of 0.05 give 0, not -0.03.
    mRemaining = std::max(0.0f, mRemaining - dt);
    // The clock ticks while the bonus lasts and no longer.
    if (mRemaining == 0.0f) {
        StopTicking();
        return false;
    }
    TSoundManager* sounds = GetSoundManager();
    if (!sounds->IsSoundPlaying(kTickingSound)) sounds->PlaySound(kTickingSound);
    return false;
}

void TDoubleHOCadrObject::Draw(float alphaFactor)
{
    if (mRemaining != 0.0f) TCadrObject::Draw(alphaFactor);
}

void TDoubleHOCadrObject::SaveState(TBaseBuffer& out)
{
    TCadrObject::SaveState(out);
    // Whole milliseconds, so 1.2346 is stored as 1235. The clamp keeps the value inside what the
    // cast can hold.
    out.WriteInt32(static_cast<int32_t>(std::clamp(std::round(double(mRemaining) * 1000.0), 0.0, 2147483647.0)));
}

bool TDoubleHOCadrObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    const float remaining = mRemaining;
    // The frame image's state is copied separately, so a failed load can put it back after the
    // guard restores the object.
    TBufferBin frames;
    GetFrameImage()->SaveState(frames);
    if (TCadrObject::LoadState(in) && in.GetBytesLeft() >= 4) {
        const int32_t left = in.ReadInt32();
        if (left >= 0) {
            mRemaining = static_cast<float>(left) / 1000.0f;
            return true;
        }
    }
    before.Restore();
    GetFrameImage()->LoadState(frames);
    mRemaining = remaining;
    return false;
}
