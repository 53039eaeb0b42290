// A helper inside a scene object that keeps a part of that object's saved state: the object writes
// and reads it at its own place in the record.
#pragma once

class TBaseBuffer;

class TSaveable {
public:
    virtual ~TSaveable() = default;
    // False when the record ran short; what was there before then stays.
    virtual bool Load(TBaseBuffer& in) { return true; }
    virtual void Save(TBaseBuffer& out) {}
};
