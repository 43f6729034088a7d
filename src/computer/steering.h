// Driving a robot to a point with the five commands, as a player at the keys would.
#pragma once

#include "computer/sighting.h"
#include "computer/vec2.h"
#include "game/commands.h"

namespace computer {

// Forward, turning towards the target. A robot turns only while it moves, on a circle of fixed
// size, so a target inside that circle is first driven past; moving backward turns the other way.
PlayerCommands SteerTowards(const RobotSighting& robot, Vec2 target);

// Backing up to the target, turning so that the robot's back points at it.
PlayerCommands BackTowards(const RobotSighting& robot, Vec2 target);

}  // namespace computer
