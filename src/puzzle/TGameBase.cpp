/*
 * Runs the attach and detach sequence of a board: listener first, activation only if inactive,
 * then layout.
 */
#include "puzzle/TGameBase.h"


void TGameBase::Activate()
{
    if (mActivationCount == 0) OnFirstActivation();
    ++mActivationCount;
}

void TGameBase::Attach(TGameBaseListener* host)
{
    mListener = host;
    if (!mActive) {
        mActive = 1;
        Activate();
    }
    Layout();
}

void TGameBase::Detach()
{
    mActive = 0;
    Deactivate();
}
