// Numbers read from files may lie far outside the int range, or be no number at all; a plain
// conversion of such a float is undefined. These saturate at the ends of the range, and NaN is 0.
#pragma once
#include <cstdint>

inline int32_t SaturateToInt32(float value)
{
    if (!(value == value)) return 0;
    if (value >= 2147483520.0f) return INT32_MAX;  // the largest float below 2^31
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// A sum or product of ints taken in 64 bits, brought back into the int range.
inline int32_t ClampToInt32(int64_t value)
{
    return value > INT32_MAX ? INT32_MAX : (value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value));
}
