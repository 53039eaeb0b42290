/*
 * Moves an object along an ellipse by the clock. ArcMover_t holds the geometry and the time: Step
 * turns elapsed time into an angle, and PlacePoint turns the angle into a pixel around the centre.
 * TArcMoverObject fills it from the scene file, steps it while it is active, copies the point to
 * its own position and runs event row 0 after the last pass. The centre has to be known before
 * PlacePoint is called, and Load does both before it may activate the object.
 */
#include "scene/objects/TArcMoverObject.h"

#include <algorithm>
#include <cmath>

#include "app/AppGlobals.h"
#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "media/TSoundManager.h"
#include "scene/objects/ObjectTimes.h"
#include "scene/objects/TObjectRecordGuard.h"

namespace {
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// Brings an angle into the range from 0 up to but not including 360: -90 gives 270 and 720 gives
// 0. A tiny negative angle plus 360 can round to exactly 360 in a float, which the last line turns
// into 0.
float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

float ArcMover_t::Radius(float degrees) const
{
    if (!HasEllipse()) return 0.0f;
    const double a = std::max(mW, mH) / 2.0;
    const double b = std::min(mW, mH) / 2.0;
    // A 200 by 100 rectangle has a = 100, b = 50 and e2 = 0.75, so the radius is 50 / sqrt(0.25) =
    // 100 at 0 degrees and 50 at 90. With equal sides e2 is 0 and the radius is the same
    // everywhere.
    const double e2 = 1.0 - (b * b) / (a * a);
    const double c = std::cos(degrees * kRadiansPerDegree);
    return static_cast<float>(b / std::sqrt(1.0 - e2 * c * c));
}

void ArcMover_t::PlacePoint()
{
    if (!HasEllipse()) return;
    const double r = Radius(mAngle);
    const double radians = mAngle * kRadiansPerDegree;
    // Rounded, not cut: cos 90 and sin 180 are a hair off 0, which would cost a whole pixel.
    mPointX = static_cast<int32_t>(std::lround(mCentreX - std::cos(radians) * r));
    mPointY = static_cast<int32_t>(std::lround(mCentreY - std::sin(radians) * r));
}

bool ArcMover_t::Step(float dt)
{
    if (mElapsed < mTime && mActive) {
        // The last step of a pass goes no further than its end, so a pass ends on its end angle.
        const float step = std::min(dt, mTime - mElapsed);
        // The span is measured in the direction of travel: clockwise from 350 to 10 gives -340,
        // which becomes 20. Equal angles give 0, so the object stands still for the whole time.
        float span = mClockwise ? mEndAngle - mStartAngle : mStartAngle - mEndAngle;
        if (span < 0.0f) span += 360.0f;
        // mElapsed starts at 0 and is below mTime here, so the divisor is positive. A span of 180
        // over 2 seconds turns 45 degrees in a step of half a second.
        const float turn = span * step / mTime;
        mAngle = WrapDegrees(mClockwise ? mAngle + turn : mAngle - turn);
        PlacePoint();
        mElapsed += dt;
        if (mElapsed < mTime) return false;
        ++mPasses;
        // Another pass restarts the clock but not the angle, so it goes on from where this one
        // ended: three passes of 90 degrees cover 270. mDone stays false, so the event reactions
        // wait for the last pass.
        if (mLoops == -1 || mPasses < mLoops) {
            mActive = true;
            mDone = false;
            mElapsed = 0.0f;
            return true;
        }
    }
    // An active arc whose time is 0 comes straight here on its first step and is done without
    // turning.
    mActive = false;
    mDone = true;
    return true;
}

void ArcMover_t::Save(TBaseBuffer& out) const
{
    out.WriteFloat(mAngle);
    out.WriteFloat(mElapsed);
    out.WriteBool(mActive);
    out.WriteBool(mDone);
}

bool ArcMover_t::Load(TBaseBuffer& in)
{
    // Two floats and two flags, in the order Save writes them.
    if (in.GetBytesLeft() < 10) return false;
    const float angle = in.ReadFloat();
    const float elapsed = in.ReadFloat();
    const bool active = in.ReadBool();
    const bool done = in.ReadBool();
    // Written as a negated comparison so that a NaN fails it too. The values are still in locals
    // here, so a refusal leaves the arc as it was.
    if (!std::isfinite(angle) || !(elapsed >= 0.0f) || !std::isfinite(elapsed)) return false;
    mAngle = WrapDegrees(angle);
    mElapsed = elapsed;
    mActive = active;
    mDone = done;
    // The point is not part of the record and has to be worked out again from the angle.
    PlacePoint();
    return true;
}

bool TArcMoverObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mArc = ArcMover_t();
    mArc.mX = GetXmlInt(element, "rectX", 0);
    mArc.mY = GetXmlInt(element, "rectY", 0);
    mArc.mW = GetXmlInt(element, "rectW", 0);
    mArc.mH = GetXmlInt(element, "rectH", 0);
    // Added in 64 bits, so a large "rectX" plus half the width cannot overflow the sum. The half
    // is a whole number: 100 and a width of 51 give 125.
    mArc.mCentreX = static_cast<int32_t>(mArc.mX + int64_t(mArc.mW) / 2);
    mArc.mCentreY = static_cast<int32_t>(mArc.mY + int64_t(mArc.mH) / 2);
    // The two angles stay as written: their difference is the span, so a sweep of 360 goes round
    // once and one past 360 further still.
    mArc.mStartAngle = GetXmlFloat(element, "startAngle", 0.0f);
    mArc.mEndAngle = GetXmlFloat(element, "sweepAngle", 0.0f);
    mArc.mAngle = WrapDegrees(mArc.mStartAngle);
    mArc.mTime = ReadObjectSeconds(element, "time", 0.0f, mName, false);
    mArc.mClockwise = GetXmlBool(element, "clockwise", true);
    mArc.mLoops = GetXmlInt(element, "loop", 1);
    if (mArc.mLoops == 0 || mArc.mLoops < -1) {
        TLog::Instance()->Write("arc mover %s: \"loop\" %d is no number of passes, 1 used", mName.c_str(), mArc.mLoops);
        mArc.mLoops = 1;
    }
    if (!mArc.HasEllipse())
        TLog::Instance()->Write("arc mover %s: its rectangle %dx%d has no ellipse, so it stays where it is",
                                mName.c_str(), mArc.mW, mArc.mH);
    mArc.PlacePoint();
    GetXmlString(mPlaySound, element, "play_sound");
    // Named by class so that loading runs this activation and not an override. It comes last
    // because it needs the sound name read just above.
    if (GetXmlBool(element, "play", false)) TArcMoverObject::Activate(0, 0, 0);
    return true;
}

bool TArcMoverObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mArc.mActive) return false;
    mArc.Step(dt);
    if (mArc.HasEllipse()) SetPosition(static_cast<float>(mArc.mPointX), static_cast<float>(mArc.mPointY), true);
    // Runs after the move, so reactions find the object at the end of its arc, and once per
    // activation, since a finished arc is turned away at the top. Without an ellipse the object
    // keeps its place, but the time still runs out and the reactions still follow.
    if (mArc.mDone) ApplyEventReactions(0);
    return false;
}

void TArcMoverObject::Activate(int32_t n, int32_t x, int32_t y)
{
    // The angle stays: a new activation goes on from where the last one ended.
    mArc.mActive = true;
    mArc.mDone = false;
    mArc.mPasses = 0;
    mArc.mElapsed = 0.0f;
    PlaySceneSound(mPlaySound);
}

void TArcMoverObject::Deactivate(int32_t n, int32_t x, int32_t y)
{
    TObject::Deactivate(n, x, y);
    if (mPlaySound.empty()) return;
    if (TSoundManager* sounds = GetExistingSoundManager()) sounds->StopSound(mPlaySound);
}

void TArcMoverObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    mArc.Save(out);
}

bool TArcMoverObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    // mArc.Load changes nothing when it fails, so only the object's own record needs putting back.
    if (TObject::LoadState(in) && mArc.Load(in)) return true;
    before.Restore();
    return false;
}
