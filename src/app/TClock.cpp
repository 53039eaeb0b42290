#include "app/TClock.h"

#include <SDL.h>

uint32_t TClock::GetTicks()
{
    if (sVirtual) return static_cast<uint32_t>(static_cast<uint64_t>(sVirtualTicks));
    return SDL_GetTicks();
}

void TClock::SetVirtual(bool on, uint32_t startTicks)
{
    sVirtual = on;
    sVirtualTicks = startTicks;
}

void TClock::Advance(double milliseconds)
{
    sVirtualTicks += milliseconds;
    // The real counter wraps at 2^32; so does ours, which lets tests cross the wrap.
    if (sVirtualTicks >= 4294967296.0) sVirtualTicks -= 4294967296.0;
}
