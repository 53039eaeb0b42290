/*
 * Copies the base part's record and the exact position and alpha at construction; Restore reads
 * the record back first, then overwrites those three.
 */
#include "scene/objects/TObjectRecordGuard.h"

#include "scene/TObject.h"

TObjectRecordGuard::TObjectRecordGuard(TObject& object) : mObject(object)
{
    mObject.TObject::SaveState(mRecord);
    mX = mObject.mX;
    mY = mObject.mY;
    mAlpha = mObject.mAlpha;
}

void TObjectRecordGuard::Restore()
{
    mObject.TObject::LoadState(mRecord);
    mObject.mX = mX;
    mObject.mY = mY;
    mObject.mAlpha = mAlpha;
}
