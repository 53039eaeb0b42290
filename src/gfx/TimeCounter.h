// The play-time counter lives with the profiles that hold it; drawing code keeps this name.
#pragma once
#include "app/TimeCounter.h"
