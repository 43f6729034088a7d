// The field and the robots as the computer player plans with them: the match's numbers, and what
// follows from them for a robot driven by the five commands.
#pragma once

#include "base/angles.h"
#include "computer/sighting.h"
#include "computer/vec2.h"
#include "rules/match_rules.h"

namespace computer::pitch {

constexpr float kGoalEnd = rules::kFieldHalfLength;  // the ball scores past x = -this or +this
constexpr float kCentreY = rules::kFieldCentreY;
constexpr float kBallTop = kCentreY + rules::kFieldHalfDepth - rules::kBallRadius;
constexpr float kBallBottom = kCentreY - rules::kFieldHalfDepth + rules::kBallRadius;
// How far ahead of its centre a robot's front edge lies with the kicker in (the robot's model).
constexpr float kFrontReach = 4.1f;
// A robot's centre when its front touches the ball lies this far from the ball's.
constexpr float kContactDistance = kFrontReach + rules::kBallRadius;
// A turning robot's centre runs on a circle of this radius whatever its speed: it turns
// kTurnDegreesPerSpeed degrees for every unit it travels.
constexpr float kTurnRadius = 1.0f / (rules::kTurnDegreesPerSpeed * kDegreesToRadians);

// The point nearest to p where the walls let this robot's centre go.
Vec2 KeepOnField(const RobotSighting& robot, Vec2 p);
// The same, a little way in from the walls: a robot driven at a point on a wall ends up leaning on
// it, and a wall takes all the speed of a robot that leans on it.
Vec2 KeepOffWalls(const RobotSighting& robot, Vec2 p);

// How far the robot's centre can go along the unit vector way before a wall stops it.
float WallGap(const RobotSighting& robot, Vec2 way);
// The outward directions of the walls the robot stands against, added up; zero when it touches none.
Vec2 WallsTouched(const RobotSighting& robot);

// A robot driving flat out from its speed now, a tick at a time: how far it has got.
class RunUp {
 public:
  explicit RunUp(const RobotSighting& robot);
  void Step();
  float Covered() const { return covered_; }

 private:
  float speed_;
  float covered_ = 0.0f;
};

}  // namespace computer::pitch
