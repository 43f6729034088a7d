// What one player sees of the match at one tick, taken from the match state alone.
#pragma once

#include "computer/vec2.h"

struct MatchState;

namespace computer {

struct RobotSighting {
  Vec2 centre;    // the point the robot turns about
  Vec2 reference; // the point the walls hold, which the robot's position names
  Vec2 heading;   // unit vector to its front
  Vec2 velocity;
  bool alive = true;
};

struct Sighting {
  RobotSighting own;
  RobotSighting other;
  Vec2 ball;
  Vec2 ballVelocity;
  bool ballInPlay = true;   // false while a goal is celebrated and the ball is away
  bool bomberFlying = false;
  Vec2 bombSpot;            // where a bomb dropped now would land
  Vec2 bomberVelocity;
};

// player: 0 for player 1, 1 for player 2.
Sighting See(const MatchState& state, int player);

}  // namespace computer
