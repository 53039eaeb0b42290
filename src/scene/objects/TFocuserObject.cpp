/*
 * Fades the object between alpha 0 and its loaded alpha, one direction per activation. Activate
 * starts the fade toward the end mTowardFull names, Update copies each value to the object's
 * alpha, and the direction flips only when a fade finishes.
 */
#include "scene/objects/TFocuserObject.h"

#include <algorithm>
#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "scene/objects/ObjectTimes.h"
#include "scene/objects/TObjectRecordGuard.h"

bool TFocuserObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    // The loaded alpha must be kept before the next line zeroes it; it is the target of every fade
    // in.
    mFullAlpha = mAlpha;
    SetAlpha(0.0f);
    mFade = IncValue_t();
    mFade.mCurrent = 0.0f;
    mFade.mDuration = ReadObjectSeconds(element, "time", 1.0f, mName, false);
    mTowardFull = true;
    return true;
}

void TFocuserObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    // Activating in mid-fade keeps the direction: at 0.3 on the way to 0.8, it starts again from
    // 0.3 toward 0.8.
    mFade.Start(mFade.GetValue(), mTowardFull ? mFullAlpha : 0.0f, mFade.mDuration, true);
}

bool TFocuserObject::Update(float dt)
{
    if (mFade.mRunning) {
        const bool done = mFade.Update(dt);
        SetAlpha(std::clamp(mFade.GetValue(), 0.0f, 1.0f));
        if (done) mTowardFull = !mTowardFull;
    }
    return TObject::Update(dt);
}

void TFocuserObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteInt32(static_cast<int32_t>(std::lround(mFade.GetValue() * 1000.0f)));
    out.WriteByte(mTowardFull ? 1 : 0);
    out.WriteByte(mFade.mRunning ? 1 : 0);
}

bool TFocuserObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    bool whole = TObject::LoadState(in) && in.GetBytesLeft() >= 6;
    const int32_t value = in.ReadInt32();
    const bool towardFull = in.ReadByte() != 0;
    const bool running = in.ReadByte() != 0;
    if (!whole || value < 0 || value > 1000) {
        before.Restore();
        return false;
    }
    // Value and direction go in before ActivateNow, because Activate builds the fade from both.
    mFade.SetValue(static_cast<float>(value) / 1000.0f);
    mTowardFull = towardFull;
    if (running) ActivateNow();
    return true;
}
