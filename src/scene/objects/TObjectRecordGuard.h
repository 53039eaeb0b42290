// Keeps a scene object's saved record while a state record is read into it, so that a read refused
// halfway leaves the object and its children as they were: the kept record is read back over what
// the refused read had already applied.
#pragma once
#include "app/TBaseBuffer.h"

class TObject;

class TObjectRecordGuard {
public:
    explicit TObjectRecordGuard(TObject& object);
    void Restore();

private:
    TObject& mObject;
    TBaseBuffer mRecord;  // the object's record as its TObject part writes it, children included
    // The record keeps thousandths; these come back exactly.
    float mX = 0.0f;
    float mY = 0.0f;
    float mAlpha = 1.0f;
};
