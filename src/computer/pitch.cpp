// The walls and the robot's run-up, from the match's numbers.
#include "computer/pitch.h"

#include <algorithm>

namespace computer::pitch {

Vec2 KeepOnField(const RobotSighting& robot, Vec2 p) {
  const Vec2 pivot = robot.centre - robot.reference;
  return {std::clamp(p.x, rules::kWallLeft + pivot.x, rules::kWallRight + pivot.x),
          std::clamp(p.y, rules::kWallBottom + pivot.y, rules::kWallTop + pivot.y)};
}

Vec2 WallsTouched(const RobotSighting& robot) {
  constexpr float kTouching = 0.1f;
  const Vec2 at = robot.reference;
  Vec2 out;
  if (at.x < rules::kWallLeft + kTouching) out.x -= 1.0f;
  if (at.x > rules::kWallRight - kTouching) out.x += 1.0f;
  if (at.y < rules::kWallBottom + kTouching) out.y -= 1.0f;
  if (at.y > rules::kWallTop - kTouching) out.y += 1.0f;
  return out;
}

RunUp::RunUp(const RobotSighting& robot) : speed_(std::max(Dot(robot.velocity, robot.heading), 0.0f)) {}

void RunUp::Step() {
  speed_ = (speed_ + rules::kThrustStep) * rules::kRobotFriction;
  covered_ += speed_;
}

}  // namespace computer::pitch
