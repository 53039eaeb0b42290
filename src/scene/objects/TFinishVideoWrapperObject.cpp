/*
 * Turns the end of a video pass into event reactions by way of two flags. Activate arms the
 * object, the video's callback trades armed for done, and the next Update spends done by running
 * row 0. OnLoaded makes the link to the video, and both flags are saved.
 */
#include "scene/objects/TFinishVideoWrapperObject.h"

#include "app/TBaseBuffer.h"
#include "scene/objects/TObjectRecordGuard.h"

TFinishVideoWrapperObject::~TFinishVideoWrapperObject()
{
    // The children go after this destructor: the video must not call back into what is left of us.
    if (mVideo && ContainsChild(mVideo)) mVideo->SetVideoListener(nullptr);
}

void TFinishVideoWrapperObject::OnLoaded()
{
    TObject::OnLoaded();
    mVideo = mChildren.empty() ? nullptr : dynamic_cast<TVideoObject*>(mChildren.front().get());
    if (mVideo) mVideo->SetVideoListener(this);
}

void TFinishVideoWrapperObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    mArmed = true;
}

void TFinishVideoWrapperObject::OnVideoLoopEnd(int32_t passes)
{
    // Passes that end while unarmed are ignored, so one activation yields one run however often
    // the video loops.
    if (!mArmed) return;
    mArmed = false;
    mDone = true;
}

bool TFinishVideoWrapperObject::Update(float dt)
{
    TObject::Update(dt);
    if (mDone) {
        // Cleared before the reactions run, so nothing of this object is touched after them.
        mDone = false;
        ApplyEventReactions(0);
    }
    return false;
}

void TFinishVideoWrapperObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteByte(mArmed ? 1 : 0);
    out.WriteByte(mDone ? 1 : 0);
}

bool TFinishVideoWrapperObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    const bool whole = TObject::LoadState(in) && in.GetBytesLeft() >= 2;
    const bool armed = in.ReadByte() != 0;
    const bool done = in.ReadByte() != 0;
    if (!whole) {
        before.Restore();
        return false;
    }
    mArmed = armed;
    mDone = done;
    return true;
}
