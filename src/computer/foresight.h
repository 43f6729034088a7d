// Looking ahead from what was seen a reaction time ago to where things stand now, as a player
// judges it: the ball rolls on, the other robot coasts, and its own robot goes where the keys it has
// pressed since will have taken it. Collisions are not foreseen.
#pragma once

#include <span>

#include "computer/sighting.h"
#include "game/commands.h"

namespace computer {

// One tick of a robot driven by these keys: thrust, turn, move, friction, walls.
void DriveStep(RobotSighting& robot, const PlayerCommands& keys);

// The sighting carried forward by one tick for every key record pressed since it was taken.
Sighting Foresee(const Sighting& seen, std::span<const PlayerCommands> pressedSince);

}  // namespace computer
