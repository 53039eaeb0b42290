// The millisecond tick source of the whole engine. The game runs on SDL's tick counter; tests and
// the autoplay driver switch to a virtual clock that only moves when they advance it, so timed
// behaviour is stepped exactly and fast.
#pragma once
#include <cstdint>

class TClock {
public:
    static uint32_t GetTicks();
    static void SetVirtual(bool on, uint32_t startTicks = 0);
    static bool IsVirtual() { return sVirtual; }
    static void Advance(double milliseconds);  // fractions accumulate, so 1/60 s frames do not drift

private:
    static inline bool sVirtual = false;
    static inline double sVirtualTicks = 0.0;
};
