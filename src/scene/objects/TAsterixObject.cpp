/*
 * Spins the picture by running a tween from 0 to 360 degrees and starting it again each time it
 * finishes. Activate begins the first turn and Update converts the tween's value to radians in
 * mAngle. Beyond the base record only the started flag is saved, so a loaded object begins a fresh
 * turn.
 */
#include "scene/objects/TAsterixObject.h"

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/objects/TObjectRecordGuard.h"

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
}

bool TAsterixObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mTurnTime = GetXmlFloat(element, "rot_time", 3.0f);
    if (!std::isfinite(mTurnTime)) {
        TLog::Instance()->Write("asterix %s: \"rot_time\" %s is no time for a turn, 3 used", mName.c_str(),
                                GetXmlString(element, "rot_time").c_str());
        mTurnTime = 3.0f;
    }
    mClockwise = GetXmlBool(element, "clockwise", true);
    return true;
}

void TAsterixObject::LoadResources()
{
    TObject::LoadResources();
    CenterOrigin();
}

void TAsterixObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    mStarted = true;
    Restart();
}

void TAsterixObject::Restart()
{
    // The sign of the time is dropped: -2 gives a turn of 2 seconds, and the direction comes from
    // mClockwise alone.
    mTurn.Start(0.0f, 360.0f, std::fabs(mTurnTime), true);
}

bool TAsterixObject::Update(float dt)
{
    if (mTurn.mRunning) {
        const bool done = mTurn.Update(dt);
        // The other direction mirrors the tween, so 90 is shown as 270.
        const float degrees = mClockwise ? mTurn.GetValue() : 360.0f - mTurn.GetValue();
        mAngle = degrees * kRadiansPerDegree;
        if (done) Restart();
    }
    return TObject::Update(dt);
}

void TAsterixObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteBool(mStarted);
}

bool TAsterixObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    if (!TObject::LoadState(in) || in.GetBytesLeft() < 1) {
        before.Restore();
        return false;
    }
    mStarted = in.ReadBool();
    // Going through Activate repeats the base activation and starts the tween, which the flag
    // alone would not do.
    if (mStarted) Activate(0, 0, 0);
    return true;
}
