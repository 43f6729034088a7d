// Where to drive for a shot: behind the ball on its line to the point aimed at, then through it;
// round the ball first when the robot stands on the wrong side of it.
#pragma once

#include "computer/sighting.h"
#include "computer/vec2.h"

namespace computer {

struct Move {
  Vec2 target;
  bool kick = false;
  bool shooting = false;  // lined up behind the ball and driving through it
};

// ball: where the robot is to meet it; ballNow: where it is seen now. slant: radians by which the
// robot's drive through the ball misses the line it lined up on, as a player's hand misses.
Move PlanAttack(const RobotSighting& own, Vec2 ball, Vec2 ballNow, Vec2 aim, float slant);

// The target, or a point beside the other robot when it stands in the way to the target: robots
// that run into each other stop each other dead.
Vec2 PastOther(const RobotSighting& own, const RobotSighting& other, Vec2 target);

// The point to aim at from the ball: the goal, unless the other robot stands in the way close to the
// ball; then off to the side with more room, to get the ball past it.
Vec2 AimPast(Vec2 ball, Vec2 goal, const RobotSighting& other);

}  // namespace computer
