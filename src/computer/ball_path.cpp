// Ball prediction: the goal lines and the robots are left out, the long edges and friction kept.
#include "computer/ball_path.h"

#include "computer/pitch.h"

namespace computer {
namespace {

constexpr int kLookAhead = 60;

}  // namespace

void BallPath::Step() {
  at_ = at_ + velocity_;
  if (at_.y < pitch::kBallBottom) {
    at_.y = pitch::kBallBottom;
    velocity_.y = -velocity_.y;
  } else if (at_.y > pitch::kBallTop) {
    at_.y = pitch::kBallTop;
    velocity_.y = -velocity_.y;
  }
  velocity_ = velocity_ * rules::kBallFriction;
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
