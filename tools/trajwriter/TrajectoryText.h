// The trajectory writer's two halves: reading the small text description of named paths, and writing
// them as a "trajectories.dat" file whose segment lengths are those the game's own spline integration
// gives, so that movers keep their speed along the stored paths.
#pragma once
#include <string>
#include <vector>

#include "gfx/Trajectory.h"

// One trajectory per "trajectory NAME" line, followed by its points, one a line:
//   x y [scale [angle in degrees [angle blend [scale blend]]]]
// '#' starts a comment; blank lines are skipped. A name has 1 to 19 characters without blanks, and a
// path at least two points. False with a message naming the line on the first fault.
bool ParseTrajectoryText(const std::string& text, std::vector<Trajectory_t>& out, std::string& error);

// The file's bytes: count, then per path its point count, its name in 20 bytes and its 28-byte points.
std::string EncodeTrajectoryFile(const std::vector<Trajectory_t>& trajectories);
