// What ghosts and infrared objects share: the catch condition, and the flight from the catcher to a
// random point near where they started.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/DrawState.h"
#include "gfx/LineMover.h"

struct SceneMouseEvent_t;

namespace GhostFlight {
// How far from its start a fleeing object may land, on both axes.
inline constexpr int32_t kFleeRange = 200;

// The event holds the tool whose current name is the first the object asks for.
bool HoldsCatcher(const SceneMouseEvent_t& event, const std::vector<std::string>& neededTools);
// A point within the flee range of the start that keeps the object on the current screen (twice
// its height above the bottom). A range with nothing in it gives its low end. y is drawn first.
Point_t PickTarget(int32_t startX, int32_t startY, int32_t width, int32_t height);
// Starts a straight flight from (x, y) to the target, 0.002 s per unit divided by the speed; a
// speed that is not above 0 leaves the mover as it is.
void Start(LineMover_t& mover, int32_t x, int32_t y, Point_t target, float speed);
// The scenes manager's speed factor, 1 without a manager or with one that answers nonsense.
float SceneSpeed();
}  // namespace GhostFlight
