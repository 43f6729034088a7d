// Ball prediction: the robots are left out; the long edges, the goal lines beside the mouths and
// friction kept, so a shot that misses is seen coming back.
#include "computer/ball_path.h"

#include <cmath>

#include "computer/pitch.h"

namespace computer {
namespace {

constexpr int kLookAhead = 60;
constexpr float kCourseChange = 0.02f;  // more than friction changes a ball's velocity: it was hit...
constexpr float kHitReach = pitch::kContactDistance + 1.5f;  // ...by a robot this near

}  // namespace

void BallPath::Step() {
  at_ = at_ + velocity_;
  const float line = pitch::kGoalEnd - rules::kGoalLineInset - rules::kBallRadius;
  const bool inMouth = std::abs(at_.y - pitch::kCentreY) < rules::kMouthHalfWidth + rules::kBallRadius;
  if (!inMouth && std::abs(at_.x) > line && std::abs(at_.x) < line + rules::kGoalLineDepth) {
    at_.x = at_.x > 0.0f ? line : -line;
    velocity_.x = -velocity_.x;
  }
  if (at_.y < pitch::kBallBottom) {
    at_.y = pitch::kBallBottom;
    velocity_.y = -velocity_.y;
  } else if (at_.y > pitch::kBallTop) {
    at_.y = pitch::kBallTop;
    velocity_.y = -velocity_.y;
  }
  velocity_ = velocity_ * rules::kBallFriction;
}

bool HitBy(const RobotSighting& robot, Vec2 ball, Vec2 velocityBefore, Vec2 velocityAfter) {
  return Distance(robot.centre, ball) < kHitReach &&
         Distance(velocityBefore * rules::kBallFriction, velocityAfter) > kCourseChange;
}

Vec2 MeetingPoint(const RobotSighting& robot, Vec2 ball, Vec2 ballVelocity) {
  BallPath path(ball, ballVelocity);
  pitch::RunUp runUp(robot);
  for (int t = 0; t < kLookAhead; ++t) {
    if (Distance(robot.centre, path.At()) - pitch::kContactDistance <= runUp.Covered()) break;
    path.Step();
    runUp.Step();
  }
  return path.At();
}

}  // namespace computer
