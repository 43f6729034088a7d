// Keeping out from under a flying bomber: a bomb can fall anywhere along the path ahead of it.
#pragma once

#include "computer/sighting.h"
#include "computer/vec2.h"

namespace computer {

// True when the robot stands near the bomber's path, would roll into it, or would cross it on its
// way to target; escape is then a point off to the side of the path, the target's side when the robot
// stands right on it.
bool UnderBomber(const Sighting& seen, const RobotSighting& own, Vec2 target, Vec2& escape);

}  // namespace computer
