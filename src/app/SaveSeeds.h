// The CRC seeds of the checksummed files the game writes. A file is readable only with the seed it
// was written with, so changing a value here makes every file saved before it unreadable.
// (The seed of the CRC behind each nested stream is TBaseBuffer::kNestedSeed.)
#pragma once
#include <cstdint>

// "user:settings.dat" and every profile "user:user%d" share one seed.
inline constexpr uint32_t kUserDataSeed = 0x564F524Cu;
