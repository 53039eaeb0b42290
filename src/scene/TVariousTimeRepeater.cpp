/*
 * Restarts its effectors when a timer runs out, then draws the next period at random, so the gaps
 * between runs vary.
 */
#include "scene/TVariousTimeRepeater.h"

#include <tinyxml.h>

#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "gfx/RandomFloat.h"

TVariousTimeRepeater::TVariousTimeRepeater(const TiXmlElement* element, TEffector* effector)
{
    mTime = GetXmlFloat(element, "time", 0.0f);
    mOffset = GetXmlFloat(element, "offset", 0.0f);
    mStartTime = GetXmlFloat(element, "stime", 0.0f);
    mStartOffset = GetXmlFloat(element, "soffset", 0.0f);
    AddEffector(effector);
    const float period = RandomFloat(mStartTime - mStartOffset, mStartTime + mStartOffset);
    if (period > 0.0f) mTimer.Start(period);
}

void TVariousTimeRepeater::Update(float dt)
{
    // A timer that is not running falls through to the restart. With time 1 and offset 2 the draw
    // spans -1 to 3, and after a draw of 0 or less the next update restarts again.
    if (mTimer.IsRunning() && !mTimer.Update(dt)) return;
    RestartEffectors();
    const float period = RandomFloat(mTime - mOffset, mTime + mOffset);
    if (period > 0.0f) mTimer.Start(period);
}

void TVariousTimeRepeater::SaveState(TBaseBuffer& out) const
{
    mTimer.Save(&out);
}

bool TVariousTimeRepeater::LoadState(TBaseBuffer& in)
{
    if (in.GetBytesLeft() < 5) return false;  // the period and the running flag
    mTimer.Load(&in);
    return true;
}
