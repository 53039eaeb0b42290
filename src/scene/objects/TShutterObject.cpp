/*
 * Runs two timed moves in sequence with a single line mover: first of the shutter itself, then of
 * its ball. Activate starts the slide, Update applies the mover's position to whichever of the two
 * is moving, and FinishSlide and FinishDrop switch the stage and run the reactions. The ball is
 * looked up when the scene is shown, so code that uses it allows for null.
 */
#include "scene/objects/TShutterObject.h"

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/objects/TCadrObject.h"
#include "scene/objects/TObjectRecordGuard.h"

bool TShutterObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mShutterOffset = GetXmlInt(element, "shutter_offset", 0);
    mBallOffset = GetXmlInt(element, "ball_offset", 0);
    return true;
}

void TShutterObject::OnSceneShow()
{
    TObject::OnSceneShow();
    // A child of that name that is no TCadrObject gives null here, the same as no child at all.
    mBall = dynamic_cast<TCadrObject*>(FindChild("sh_ball"));
}

void TShutterObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    mStage = kSliding;
    // Start and end are whole pixels: from x 100.7 with an offset of 40 the shutter goes from 100
    // to 60.
    const float fromX = std::trunc(GetX());
    const float fromY = std::trunc(GetY());
    mLineMover.MoveTo(fromX, fromY, fromX - static_cast<float>(mShutterOffset), fromY, kSlideSeconds, 0.0f, 0, false);
}

bool TShutterObject::Update(float dt)
{
    TObject::Update(dt);
    if (mStage != kSliding && mStage != kDropping) return false;
    const bool finished = mLineMover.Update(dt);
    const float x = std::trunc(mLineMover.mCurrentX);
    const float y = std::trunc(mLineMover.mCurrentY);
    if (mStage == kSliding) {
        // The shutter slides away from its ball, which stays where it hangs.
        SetPosition(x, y, false);
        // The final position is set before this, so the reactions of row 1 find the shutter at its
        // end.
        if (finished) FinishSlide();
    } else {
        if (mBall) mBall->SetPosition(x, y, true);
        if (finished) FinishDrop();
    }
    return false;
}

void TShutterObject::FinishSlide()
{
    ApplyEventReactions(1);
    mStage = kDropping;
    if (!mBall) {
        // Nothing to drop: the mechanism still comes to its end.
        TLog::Instance()->Write("shutter %s has no frame object \"sh_ball\" to drop", mName.c_str());
        mStage = kFinished;
        ApplyEventReactions(0);
        return;
    }
    mBall->ActivateNow();
    const float fromX = std::trunc(mBall->GetX());
    const float fromY = std::trunc(mBall->GetY());
    // The mover is free again once the slide is over and now carries the ball. Update tells the
    // two uses apart by mStage alone.
    mLineMover.MoveTo(fromX, fromY, fromX, fromY + static_cast<float>(mBallOffset), kDropSeconds, 0.0f, 0, false);
}

void TShutterObject::FinishDrop()
{
    if (mBall) mBall->DeactivateNow();
    // The stage is set before the reactions run, so one that activates the shutter again has its
    // kSliding kept.
    mStage = kFinished;
    ApplyEventReactions(0);
}

void TShutterObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteByte(mStage);
    mLineMover.Save(out);
}

bool TShutterObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    // The stage and the mover are read into locals, and the members change only once the whole
    // record has proved good. The base part is read in place, which is why the guard has to put it
    // back on failure.
    LineMover_t mover;
    int32_t stage = kIdle;
    bool read = TObject::LoadState(in) && in.GetBytesLeft() >= 1;
    if (read) {
        stage = in.ReadByte();
        // A stage above kFinished ends the reading before the mover is tried.
        read = stage <= kFinished && mover.Load(in);
    }
    if (!read) {
        before.Restore();
        return false;
    }
    mStage = stage;
    mLineMover = mover;
    return true;
}
