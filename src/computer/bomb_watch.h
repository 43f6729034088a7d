// Keeping out from under a flying bomber: a bomb can fall anywhere along the path ahead of it.
#pragma once

#include "computer/sighting.h"
#include "computer/vec2.h"

namespace computer {

// True when the robot stands near the bomber's path; escape is then a point off to the side.
bool UnderBomber(const Sighting& seen, const RobotSighting& own, Vec2& escape);

}  // namespace computer
