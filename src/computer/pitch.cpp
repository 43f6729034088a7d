// The walls and the robot's run-up, from the match's numbers.
#include "computer/pitch.h"

#include <algorithm>

namespace computer::pitch {

Vec2 KeepOnField(const RobotSighting& robot, Vec2 p) {
  // The walls limit the reference point, not the centre, so the limits shift by the offset between
  // them: a centre 1 ahead of it in x may go 1 further right.
  const Vec2 pivot = robot.centre - robot.reference;
  return {std::clamp(p.x, rules::kWallLeft + pivot.x, rules::kWallRight + pivot.x),
          std::clamp(p.y, rules::kWallBottom + pivot.y, rules::kWallTop + pivot.y)};
}

Vec2 KeepOffWalls(const RobotSighting& robot, Vec2 p) {
  constexpr float kMargin = 1.5f;
  const Vec2 pivot = robot.centre - robot.reference;
  return {std::clamp(p.x, rules::kWallLeft + kMargin + pivot.x, rules::kWallRight - kMargin + pivot.x),
          std::clamp(p.y, rules::kWallBottom + kMargin + pivot.y, rules::kWallTop - kMargin + pivot.y)};
}

float WallGap(const RobotSighting& robot, Vec2 way) {
  constexpr float kFar = 200.0f;  // further than the field is long
  // The clamp cuts the far point back to the limits, and the dot product measures what is left
  // along way: 12 units of room straight along x give 12.
  return Dot(KeepOnField(robot, robot.centre + way * kFar) - robot.centre, way);
}

Vec2 WallsTouched(const RobotSighting& robot) {
  constexpr float kTouching = 0.1f;
  const Vec2 at = robot.reference;
  // Both axes can add up: a robot in the left top corner gets (-1, 1), which is not a unit vector.
  Vec2 out;
  if (at.x < rules::kWallLeft + kTouching) out.x -= 1.0f;
  if (at.x > rules::kWallRight - kTouching) out.x += 1.0f;
  if (at.y < rules::kWallBottom + kTouching) out.y -= 1.0f;
  if (at.y > rules::kWallTop - kTouching) out.y += 1.0f;
  return out;
}

// A robot rolling backward counts as starting from rest.
RunUp::RunUp(const RobotSighting& robot) : speed_(std::max(Dot(robot.velocity, robot.heading), 0.0f)) {}

void RunUp::Step() {
  speed_ = (speed_ + rules::kThrustStep) * rules::kRobotFriction;
  covered_ += speed_;
}

}  // namespace computer::pitch
