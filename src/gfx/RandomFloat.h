// A value drawn from a up to but not including b with the C library's generator, which the game
// never seeds itself: effects, repeaters and animation pauses share its one sequence.
#pragma once
#include <cstdlib>

inline float RandomFloat(float a, float b)
{
    return a + static_cast<float>(rand() % 32767) / 32767.0f * (b - a);
}
