/*
 * Hands a finish code to the target's parent, if both exist, then to the listener regardless.
 */
#include "scene/TParentSignalEffector.h"

#include "scene/TEffectorListener.h"
#include "scene/TObject.h"

void TParentSignalEffector::OnFinished(int code)
{
    if (TObject* object = GetTargetObject())
        if (TObject* parent = object->GetParent()) parent->OnEffectorSignal(code);
    if (mListener) mListener->OnEffectorFinished(this, code);
}
